#pragma once

#include <array>
#include <string>

#include "engine/core/object.h"
#include "main/ui/modal_popup.h"
#include "main/unit/unit_enums.h"

namespace quib {

class NinePatchButton;
class OutpostMapNode;
class QuibTextLabel;

// The outpost's counter: the party's purse and one button per service the cell's outpost sells.
// Every button calls the outpost node; a service bought out or out of reach is greyed.
class OutpostMenu : public ModalPopup {
    ENG_CLASS(OutpostMenu)
public:
    enum class Service { BANNER, AREA, HEAL, TRAIN_STRENGTH, TRAIN_AGILITY, TRAIN_CUNNING, GEAR, COUNT };
    static constexpr int ServiceCount = static_cast<int>(Service::COUNT);
    static constexpr const char* BannerKey = "banner";
    static constexpr int BannerCost = 2;  // ECON
    static constexpr const char* AreaKey = "jailyard_gate";
    static constexpr int AreaCost = 1;  // FAME
    // A whetstone sharpens the party once: +1 strength for the act.
    static constexpr const char* GearKey = "whetstone";
    static constexpr int GearCost = 1;  // GEAR

    explicit OutpostMenu(OutpostMapNode& outpost);
    std::string get_class_name() const override { return "OutpostMenu"; }

    void buy(Service service);
    // Captions, the purse and which buttons can be pressed, after every purchase.
    void refresh();

    NinePatchButton* button(Service service) const { return buttons_[static_cast<size_t>(service)]; }
    NinePatchButton* close_button() const { return close_; }
    QuibTextLabel* purse_label() const { return purse_; }

protected:
    void _ready() override;

private:
    bool can_buy(Service service) const;
    std::string caption(Service service) const;

    eng::WeakRef<OutpostMapNode> outpost_;
    QuibTextLabel* purse_ = nullptr;
    std::array<NinePatchButton*, ServiceCount> buttons_{};
    NinePatchButton* close_ = nullptr;
};

}  // namespace quib
