#include "main/ui/ui_glob.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/ui/damage_number/damage_number.h"
#include "main/ui/effect_popup/effect_popup.h"
#include "main/ui/transition.h"
#include "main/unit/unit_root.h"

namespace quib {

UiGlob& UiGlob::get() {
    static UiGlob glob;
    return glob;
}

namespace {

eng::Node* root_layer(std::string_view name) {
    eng::Node* root = Glob::get().root_scene();
    eng::Node* layer = root ? root->get_node_or_null(name) : nullptr;
    if (!layer) UiGlob::Log.error(eng::strf("the root scene has no %s", std::string(name).c_str()));
    return layer;
}

Transition* add_transition(bool is_short) {
    eng::Node* layer = root_layer(Glob::XMaxLayerName);
    if (!layer) return nullptr;
    auto transition = std::make_unique<Transition>();
    transition->is_short = is_short;
    return static_cast<Transition*>(layer->add_child(std::move(transition)));
}

}  // namespace

Transition* UiGlob::show_transition() { return add_transition(false); }

Transition* UiGlob::show_short_transition() { return add_transition(true); }

void UiGlob::show_save_indicator() {
    if (eng::Node* layer = root_layer(Glob::MaxLayerName)) layer->create_child<SaveIndicator>();
}

std::unique_ptr<DamageNumber> UiGlob::get_damage_number(int damage_amount, double text_y_offset) {
    auto number = std::make_unique<DamageNumber>();
    number->damage_amount = damage_amount;
    number->text_y_offset = text_y_offset;
    return number;
}

std::unique_ptr<EffectPopup> UiGlob::get_effect_popup(const std::string& unique_key, UnitRoot* unit_root) {
    auto popup = std::make_unique<EffectPopup>();
    popup->unique_key = unique_key;
    popup->unit_root = unit_root;
    return popup;
}

std::string UiGlob::font_size_wrap(const std::string& text, int font_size) {
    return "[font_size='" + std::to_string(font_size) + "']" + text + "[/font_size]";
}

std::string UiGlob::color_wrap(const std::string& text, const std::string& color_code) {
    return "[color='" + color_code + "'][outline_color='" + color_code + "']" + text +
           "[/outline_color][/color]";
}

}  // namespace quib
