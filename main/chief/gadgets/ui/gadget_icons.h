#pragma once

#include <memory>
#include <string>

#include "engine/anim/skeletal_sprite.h"

namespace quib {

// A gadget's icon on the chief's figure sheet: live (looping) in the diamonds and in flight, still in
// the slot picker.
class GadgetIcon : public eng::SkeletalSprite {
public:
    static constexpr const char* FigurePath = "data/figures/chief/chief_gadget.figure.json";

    GadgetIcon(std::string skin, bool animated);
    std::string get_class_name() const override { return "GadgetIcon"; }

    bool is_animated = true;

    // The icon of a gadget kind, or none for kinds without one.
    static std::unique_ptr<GadgetIcon> make(int gadget_type, bool animated);

protected:
    void _ready() override;
    virtual void start_loops() {}

private:
    std::string skin_;
};

class PoisonGadgetUi : public GadgetIcon {
public:
    static constexpr const char* Scene = "main/chief/gadgets/ui/poison/poison_gadget_ui";
    explicit PoisonGadgetUi(bool animated) : GadgetIcon("poison", animated) {}
    std::string get_class_name() const override { return "PoisonGadgetUi"; }
};

class MedsGadgetUi : public GadgetIcon {
public:
    static constexpr const char* Scene = "main/chief/gadgets/ui/meds/meds_gadget_ui";
    explicit MedsGadgetUi(bool animated) : GadgetIcon("meds", animated) {}
    std::string get_class_name() const override { return "MedsGadgetUi"; }
    double on_map_scale = 1.0;

protected:
    void start_loops() override;
};

class FairyGadgetUi : public GadgetIcon {
public:
    static constexpr const char* Scene = "main/chief/gadgets/ui/fairy/fairy_gadget_ui";
    explicit FairyGadgetUi(bool animated) : GadgetIcon("fairy", animated) {}
    std::string get_class_name() const override { return "FairyGadgetUi"; }

protected:
    void start_loops() override;
};

}  // namespace quib
