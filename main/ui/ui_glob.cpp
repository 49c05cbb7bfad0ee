#include "main/ui/ui_glob.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "main/ui/transition.h"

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

std::string UiGlob::font_size_wrap(const std::string& text, int font_size) {
    return "[font_size='" + std::to_string(font_size) + "']" + text + "[/font_size]";
}

std::string UiGlob::color_wrap(const std::string& text, const std::string& color_code) {
    return "[color='" + color_code + "'][outline_color='" + color_code + "']" + text +
           "[/outline_color][/color]";
}

}  // namespace quib
