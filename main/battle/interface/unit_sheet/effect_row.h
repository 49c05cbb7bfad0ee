/*
 * Declares a list row that is built empty, filled by bind and kept current through
 * refresh_duration. It refers to its unit weakly and reports wiki requests by signal, so it needs
 * no knowledge of the popup that holds it.
 */
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace eng {
class Control;
}

namespace quib {

class NinePatchButton;
class QuibTextLabel;
class UnitRoot;

// One effect of the inspected unit: its icon, name with stacks, time left and a wiki button.
class UnitInspectEffectRow : public eng::HBoxContainer {
public:
    static constexpr const char* Scene = "main/battle/interface/unit_sheet/effect_row";
    static constexpr double IconScale = 0.8;
    // Takes the place of the time for effects that stack or have no end.
    static constexpr const char* NoTime = "\xe2\x80\x94";

    UnitInspectEffectRow();
    std::string get_class_name() const override { return "UnitInspectEffectRow"; }

    std::string unique_key;
    eng::WeakRef<UnitRoot> unit_root;
    std::string wiki_key;
    // Carries wiki_key, and is emitted only if bind found a page for it.
    eng::Signal<std::string> wiki_requested;

    void bind(const std::string& unique_key_, UnitRoot* unit_root_);
    // Does nothing before bind, when there is no effect to read.
    void refresh_duration();

    eng::Control* icon_holder() const { return icon_holder_; }
    QuibTextLabel* name_label() const { return name_label_; }
    QuibTextLabel* duration_label() const { return duration_label_; }
    NinePatchButton* wiki_button() const { return wiki_button_; }

private:
    void write_texts();

    eng::Control* icon_holder_ = nullptr;
    QuibTextLabel* name_label_ = nullptr;
    QuibTextLabel* duration_label_ = nullptr;
    NinePatchButton* wiki_button_ = nullptr;
    bool bound_ = false;
};

}  // namespace quib
