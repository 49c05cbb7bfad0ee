/*
 * Serves the interface through one shared object, while the palette, the theme and the newest save
 * indicator live in the UiSystem node found through Glob. Palette readers fall back to defaults
 * when that node is absent, and palette changes go through owner and do nothing without it. The
 * show_ calls attach new nodes to a layer of the root scene, to the map overlay or to a given
 * parent, so the tree owns what they return. The static factories instead hand the caller a node
 * that is not yet in the tree. A palette change is announced only after the new colours are in
 * place, so listeners can ask for them at once.
 */
#include "main/ui/ui_glob.h"

#include "engine/core/canvas_layer.h"
#include "engine/core/log.h"
#include "engine/scene/resource_loader.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/nine_patch_rect.h"
#include "main/ui/damage_number/damage_number.h"
#include "main/ui/effect_popup/effect_popup.h"
#include "main/ui/glyph/input_key.h"
#include "main/ui/glyph/input_mouse.h"
#include "main/ui/glyph/key_control_node.h"
#include "main/ui/map_wiki_window.h"
#include "main/ui/nine_patch/nine_patch_button.h"
#include "main/ui/nine_patch/nine_patch_line_edit.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/save_indicator.h"
#include "main/ui/transition.h"
#include "main/ui/ui_system.h"
#include "main/ui/widget/on_off_indicator/on_off_ui_indicator.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_system.h"

namespace quib {

UiGlob& UiGlob::get() {
    static UiGlob glob;
    return glob;
}

UiSystem* UiGlob::system() const { return Glob::get().system<UiSystem>(); }

UiSystem* UiGlob::owner(const char* call) const { return Glob::get().owner<UiSystem>(Log, call); }

eng::Color UiGlob::get_color_from_enum(UiColor slot) const {
    const UiSystem* ui = system();
    return ui ? ui->palette.color(slot) : Palette::default_color(slot);
}

eng::Color UiGlob::get_font_color_from_enum(FontColor slot) const {
    const UiSystem* ui = system();
    return ui ? ui->palette.font_color(slot) : Palette::default_font_color(slot);
}

ThemePreset UiGlob::get_active_preset() const {
    const UiSystem* ui = system();
    return ui ? ui->palette.active_preset() : ThemePreset::DEFAULT;
}

const UiColorMap& UiGlob::get_custom_overrides() const {
    // The function returns a reference, so the empty answer has to be an object that outlives the
    // call.
    static const UiColorMap none;
    const UiSystem* ui = system();
    return ui ? ui->palette.custom_overrides() : none;
}

const UiColorMap& UiGlob::get_active_ui_color_map() const {
    const UiSystem* ui = system();
    return ui ? ui->palette.active_ui_colors() : ThemeGlob::DefaultUiColorMap();
}

void UiGlob::set_active_preset(ThemePreset preset, const UiColorMap& customs) {
    UiSystem* ui = owner("set_active_preset");
    if (!ui) return;
    ui->palette.set_active_preset(preset, customs);
    palette_changed.emit();
}

void UiGlob::set_custom_color(UiColor slot, eng::Color colour) {
    UiSystem* ui = owner("set_custom_color");
    if (ui && ui->palette.set_custom_color(slot, colour)) palette_changed.emit();
}

void UiGlob::set_active_preset_from_settings(int64_t preset_number,
                                             const std::map<int64_t, eng::Color>& customs) {
    ThemePreset preset = ThemePreset::DEFAULT;
    // The range is checked before the cast, since the enum type itself would accept a number that
    // names no preset. Both -1 and ThemePresetCount fall through to the warning.
    if (preset_number >= 0 && preset_number < ThemePresetCount) {
        preset = static_cast<ThemePreset>(preset_number);
    } else {
        Log.warning(eng::strf("theme preset %lld is not a preset; using the default theme",
                              static_cast<long long>(preset_number)));
    }
    UiColorMap valid;
    // Keys are judged one by one, so a single bad entry does not cost the player the other custom
    // colours.
    for (const auto& [key, colour] : customs) {
        if (key >= 0 && key < UiColorCount) {
            valid[static_cast<UiColor>(key)] = colour;
        } else {
            Log.warning(eng::strf("custom colour for slot %lld dropped: the palette has no such slot",
                                  static_cast<long long>(key)));
        }
    }
    set_active_preset(preset, valid);
}

eng::ThemeRef UiGlob::main_theme() {
    // Widgets built outside a running game (a gallery, the tests) share the packaged theme as loaded.
    if (UiSystem* ui = system()) return ui->palette.main_theme();
    return ThemeGlob::make_main_theme();
}

namespace {

// Gives nullptr both without a root scene and without the named layer, and logs the error itself,
// so callers just return.
eng::Node* root_layer(std::string_view name) {
    eng::Node* root = Glob::get().root_scene();
    eng::Node* layer = root ? root->get_node_or_null(name) : nullptr;
    if (!layer) UiGlob::Log.error(eng::strf("the root scene has no %s", std::string(name).c_str()));
    return layer;
}

// The layer owns the transition, which frees itself when done, so callers must not use the
// returned pointer beyond that. is_short is set before add_child because joining the tree can run
// _ready at once.
Transition* add_transition(bool is_short) {
    eng::Node* layer = root_layer(Glob::XMaxLayerName);
    if (!layer) return nullptr;
    auto transition = std::make_unique<Transition>();
    transition->is_short = is_short;
    return static_cast<Transition*>(layer->add_child(std::move(transition)));
}

// The zone system's layer above the map, which is emptied at every map change and reset.
eng::Node* map_overlay_layer() {
    ZoneSystem* zone = Glob::get().system<ZoneSystem>();
    return zone ? zone->map_overlay_canvas : nullptr;
}

}  // namespace

std::unique_ptr<NinePatchButton> UiGlob::NinePatchButtonScene() {
    return std::make_unique<NinePatchButton>();
}

std::unique_ptr<InputKey> UiGlob::get_input_key(const std::string& key_skin_name) {
    auto key = std::make_unique<InputKey>();
    key->key_skin_name = key_skin_name;
    return key;
}

std::unique_ptr<InputMouse> UiGlob::get_input_mouse(int mouse_to_use) {
    auto mouse = std::make_unique<InputMouse>();
    mouse->mouse_to_use = static_cast<InputMouse::Mice>(mouse_to_use);
    return mouse;
}

std::unique_ptr<KeyControlNode> UiGlob::wrap_input_key_with_holder(std::unique_ptr<InputKey> key_inst) {
    auto holder = std::make_unique<KeyControlNode>();
    holder->set_key(std::move(key_inst));
    return holder;
}

std::unique_ptr<NinePatchPanel> UiGlob::NinePatchPanelScene() { return std::make_unique<NinePatchPanel>(); }

std::unique_ptr<OnOffUiIndicator> UiGlob::OnOffIndicatorScene() {
    return std::make_unique<OnOffUiIndicator>();
}

Transition* UiGlob::show_transition() { return add_transition(false); }

Transition* UiGlob::show_short_transition() { return add_transition(true); }

void UiGlob::show_save_indicator() {
    eng::Node* layer = root_layer(Glob::MaxLayerName);
    if (!layer) return;
    auto* indicator = layer->create_child<SaveIndicator>();
    // The indicator appears even without a UiSystem; nothing remembers it then, and a later
    // failure gets an indicator of its own.
    if (UiSystem* ui = owner("show_save_indicator")) ui->last_save_indicator = indicator;
}

void UiGlob::show_save_failed() {
    UiSystem* ui = owner("show_save_failed");
    SaveIndicator* indicator = ui ? ui->last_save_indicator.get() : nullptr;
    // A new indicator is made when the remembered one is gone, is about to be deleted or already
    // reports a failure. Two failures in a row therefore give two notices: the first marks the
    // indicator on screen, and the second finds it failed and adds another, which becomes the
    // remembered one.
    if (!indicator || indicator->is_queued_for_deletion() || indicator->is_failed()) {
        eng::Node* layer = root_layer(Glob::MaxLayerName);
        if (!layer) return;
        indicator = layer->create_child<SaveIndicator>();
        if (ui) ui->last_save_indicator = indicator;
    }
    indicator->show_failed();
}

void UiGlob::show_text_info_box(const std::string& text_to_use) {
    eng::Node* layer = map_overlay_layer();
    // map_overlay_layer returns nullptr without a word, unlike root_layer, so the error is logged
    // here.
    if (!layer) {
        Log.error("show_text_info_box: no map overlay layer");
        return;
    }
    auto box = std::make_unique<TextInfoBox>();
    box->set_text_to_use(text_to_use);
    layer->add_child(std::move(box));
}

TopInfoBox* UiGlob::show_top_info(eng::Node& parent_node, TopInfoBox::Preset preset_id,
                                  TopInfoBox::Align align_id) {
    auto box = std::make_unique<TopInfoBox>();
    box->selected_preset = preset_id;
    box->selected_align = align_id;
    return static_cast<TopInfoBox*>(parent_node.add_child(std::move(box)));
}

eng::Node* UiGlob::show_map_wiki(const std::string& wiki_key, eng::Node* parent) {
    if (!parent) parent = root_layer(Glob::MaxLayerName);
    if (!parent) return nullptr;
    // One window per owner: a further page turns the open window to it.
    auto* open = dynamic_cast<MapWikiWindow*>(parent->get_node_or_null(MapWikiWindow::NodeName));
    // A window queued for deletion can still be found by its name, but a page opened in it would
    // vanish with it, so a new window is built instead.
    if (open && !open->is_queued_for_deletion()) {
        open->open(wiki_key);
        return open;
    }
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::exists(MapWikiWindow::ScenePath)
                                                  ? eng::ResourceLoader::load_scene(MapWikiWindow::ScenePath)
                                                  : nullptr;
    std::unique_ptr<eng::Node> built = scene ? scene->instantiate() : nullptr;
    // The type is checked before the node joins the tree. A scene that failed to load or has
    // another root type ends here, and whatever was built is destroyed with `built`. The check
    // also makes the static_cast below valid.
    if (!dynamic_cast<MapWikiWindow*>(built.get())) {
        Log.error(eng::strf("show_map_wiki: %s builds no wiki window", MapWikiWindow::ScenePath));
        return nullptr;
    }
    auto* window = static_cast<MapWikiWindow*>(parent->add_child(std::move(built)));
    // This is the name that the lookup above searches for, so the next call under the same parent
    // finds this window.
    window->set_name(std::string(MapWikiWindow::NodeName));
    window->open(wiki_key);
    // A window made for a page that does not exist closes at once.
    return window->is_queued_for_deletion() ? nullptr : window;
}

// The first member owns the container and the second is a plain pointer to its child, valid only
// as long as the container lives. Moving the unique_ptr does not move the node, so `inner` stays
// correct.
std::pair<std::unique_ptr<eng::CenterContainer>, eng::Control*> UiGlob::get_centered_control(
    eng::Vector2 size_to_use) {
    auto center = std::make_unique<eng::CenterContainer>();
    center->set_custom_minimum_size(size_to_use);
    center->set_size(size_to_use);
    eng::Control* inner = center->create_child<eng::Control>();
    return {std::move(center), inner};
}

// Sets fixed values and does not restore earlier ones: a button that had another mouse filter or
// focus mode before disable_button comes back with STOP and ALL.
void UiGlob::enable_button(eng::BaseButton& button, bool should_set_visibility) {
    button.set_disabled(false);
    button.set_mouse_filter(eng::MouseFilter::STOP);
    button.set_focus_mode(eng::FocusMode::ALL);
    if (should_set_visibility) button.show();
}

// Besides being disabled, the button leaves pointer handling and focus, so keyboard or gamepad
// navigation does not stop on it. It stays visible unless the caller asks otherwise.
void UiGlob::disable_button(eng::BaseButton& button, bool should_set_visibility) {
    button.set_disabled(true);
    button.set_mouse_filter(eng::MouseFilter::IGNORE);
    button.set_focus_mode(eng::FocusMode::NONE);
    if (should_set_visibility) button.hide();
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

// The text is inserted as it stands, so markup already in it ends up nested inside the size tag
// and wraps can be combined.
std::string UiGlob::font_size_wrap(const std::string& text, int font_size) {
    return "[font_size='" + std::to_string(font_size) + "']" + text + "[/font_size]";
}

// Text and outline get the same colour, and the tags close in the reverse of the order in which
// they open.
std::string UiGlob::color_wrap(const std::string& text, const std::string& color_code) {
    return "[color='" + color_code + "'][outline_color='" + color_code + "']" + text +
           "[/outline_color][/color]";
}

}  // namespace quib
