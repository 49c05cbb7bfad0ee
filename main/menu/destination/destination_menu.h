#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "main/menu/destination/destinations_scene.h"

namespace quib {

class NinePatchButton;
class NinePatchPanel;
class QuibTextLabel;

// The travel map shown in place of a map: hover a place to read about it, press it and confirm to
// travel there; Exit goes back to the map the party came from.
class DestinationMenu : public eng::Control {
public:
    static constexpr const char* FoesHeader = "[color='B72E2A']Foes:[/color]\n";
    static constexpr const char* TravelFormat = "Travel to %s?";

    DestinationMenu();
    ~DestinationMenu() override;
    std::string get_class_name() const override { return "DestinationMenu"; }

    // The blank option for Exit.
    eng::Signal<const DestinationOptionPtr&> destination_chosen;
    eng::Signal<> closing;

    // Set before the menu enters the tree; "tutorial" is the only travel map.
    std::string destination_option = "tutorial";
    std::string current_location;
    bool is_back_button_disabled = false;

    void show_option(const DestinationOptionPtr& option);
    void choose(const DestinationOptionPtr& option);
    void go();
    void back();
    void exit();

    DestinationsScene* travel_map() const { return map_; }
    const DestinationOptionPtr& selected_dest() const { return selected_; }
    QuibTextLabel* name_label() const { return name_; }
    QuibTextLabel* title_label() const { return title_; }
    QuibTextLabel* desc_label() const { return desc_; }
    QuibTextLabel* sub_desc_label() const { return sub_desc_; }
    QuibTextLabel* foes_label() const { return foes_; }
    QuibTextLabel* foes_header() const { return foes_header_; }
    NinePatchPanel* confirm_popup() const { return popup_; }
    QuibTextLabel* confirm_label() const { return confirm_; }
    NinePatchButton* back_button() const { return back_; }
    NinePatchButton* go_button() const { return go_; }
    NinePatchButton* exit_button() const { return exit_; }

protected:
    void _ready() override;

private:
    void hide_popup();
    eng::Task<void> leave(DestinationOptionPtr option);

    eng::Control* map_host_ = nullptr;
    DestinationsScene* map_ = nullptr;
    QuibTextLabel* title_ = nullptr;
    QuibTextLabel* name_ = nullptr;
    QuibTextLabel* desc_ = nullptr;
    QuibTextLabel* sub_desc_ = nullptr;
    QuibTextLabel* foes_header_ = nullptr;
    QuibTextLabel* foes_ = nullptr;
    NinePatchPanel* popup_ = nullptr;
    QuibTextLabel* confirm_ = nullptr;
    NinePatchButton* back_ = nullptr;
    NinePatchButton* go_ = nullptr;
    NinePatchButton* exit_ = nullptr;
    DestinationOptionPtr selected_;
    bool leaving_ = false;
};

}  // namespace quib
