/*
 * Builds the battle's screen and controls how its parts come and go. The constructor lays out a
 * margin box with the party panel at the left and the foe panel at the right; _ready then fills
 * them, starts the entrance and builds the queue and plates in their saved state. The foes and
 * facings must therefore be set before the interface enters the tree. Whether the queue or the
 * plates are shown is held in their alpha, which toggling reads and fades. Key presses and
 * BattleGlob requests end in the same two toggle methods, which save the choice and announce it.
 */
#include "main/battle/interface/battle_interface.h"

#include <algorithm>

#include "engine/core/canvas_layer.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/margin_container.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_party.h"
#include "main/battle/interface/battle_team_panel.h"
#include "main/battle/interface/inititative_queue/initiative_queue.h"
#include "main/battle/interface/unit_plate/unit_plate_manager.h"
#include "main/save/settings/settings_serializer.h"
#include "main/ui/nine_patch/nine_patch_panel.h"
#include "main/ui/ui_build.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_root.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

double side_margin(const eng::MarginContainer& margin, const char* side) {
    return margin.get_theme_constant(side);
}

// Both sides get the same margin, cut to whole pixels. A negative value makes the row wider than
// the screen, which pushes the two panels out past opposite edges.
void set_side_margins(eng::MarginContainer& margin, double value) {
    margin.add_theme_constant_override("margin_left", static_cast<int>(value));
    margin.add_theme_constant_override("margin_right", static_cast<int>(value));
    // Overrides alone do not lay the box out again.
    margin.update_minimum_size();
    margin.queue_sort();
}

// Changes the alpha alone, so a tint already on the item survives a fade.
void set_alpha(eng::CanvasItem& item, double alpha) {
    eng::Color c = item.get_modulate();
    c.a = alpha;
    item.set_modulate(c);
}

}  // namespace

BattleInterface::BattleInterface() {
    set_name("BattleInterface");
    set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::IGNORE);
    big_margin_ = add_unique<eng::MarginContainer>(*this, *this, "BigMargin");
    big_margin_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    big_margin_->set_margins(SideMargin, 20, SideMargin, 20);
    big_margin_->set_mouse_filter(eng::MouseFilter::IGNORE);
    auto* row = big_margin_->create_child<eng::HBoxContainer>();
    row->set_mouse_filter(eng::MouseFilter::IGNORE);
    // The hub's Menu button stays up at the top left in battle: the party's title starts past it.
    auto* menu_clearance = row->create_child<eng::Control>();
    menu_clearance->set_custom_minimum_size({MenuButtonClearance, 0});
    menu_clearance->set_mouse_filter(eng::MouseFilter::IGNORE);
    party_panel_ = add_unique<BattleTeamPanel>(*this, *row, "PartyPanel", "PARTY");
    party_panel_->set_v_size_flags(eng::SizeFlags::SHRINK_BEGIN);
    // The gap takes all the spare width, which keeps the foe panel against the right margin.
    auto* gap = row->create_child<eng::Control>();
    gap->set_h_size_flags(eng::SizeFlags::EXPAND | eng::SizeFlags::FILL);
    gap->set_mouse_filter(eng::MouseFilter::IGNORE);
    foe_panel_ = add_unique<BattleTeamPanel>(*this, *row, "FoePanel", "FOES");
    foe_panel_->set_v_size_flags(eng::SizeFlags::SHRINK_BEGIN);
}

BattleInterface::~BattleInterface() = default;

// Leaves out foes whose object is gone. A defeated foe whose object still exists stays in the
// list, since health is not looked at.
std::vector<UnitRoot*> BattleInterface::live_foes() const {
    std::vector<UnitRoot*> foes;
    for (const auto& ref : battle_foes) {
        if (ref) foes.push_back(ref.get());
    }
    return foes;
}

// Heroes come before foes, and both the queue and the plates are set up from this order. A unit
// without unit_data is kept, because only a known COMPANION type is filtered out.
std::vector<UnitRoot*> BattleInterface::queue_units() const {
    std::vector<UnitRoot*> units = party_heroes_for_battle();
    for (UnitRoot* foe : live_foes()) units.push_back(foe);
    std::erase_if(units, [](UnitRoot* unit) {
        return !unit || (unit->unit_data && unit->unit_data->unit_type == UnitType::COMPANION);
    });
    return units;
}

void BattleInterface::_ready() {
    show();
    // The entrance tween starts from the current alpha, so the screen has to be transparent before
    // play_entrance runs.
    set_alpha(*this, 0.0);
    party_panel_->setup(party_heroes_for_battle(), party_facing);
    foe_panel_->setup(live_foes(), foe_facing);
    foe_panel_->flip_heat_clock_left();
    BattleGlob& glob = BattleGlob::get();
    glob.initiative_queue_toggle_requested.connect(this, &BattleInterface::toggle_initiative_queue);
    glob.unit_plates_toggle_requested.connect(this, &BattleInterface::toggle_unit_plates);
    play_entrance();
    const SettingsSerializer::UiSettings saved = SettingsSerializer::load_ui_settings();
    const std::vector<UnitRoot*> units = queue_units();
    build_initiative_queue(units, saved.show_initiative_queue);
    build_unit_plates(units, saved.show_unit_plates);
}

void BattleInterface::_exit_tree() {
    // The plates live on the map overlay, so they do not leave with the interface on their own.
    if (UnitPlateManager* plates = unit_plate_manager.get()) plates->queue_free();
    unit_plate_manager.reset();
    eng::Control::_exit_tree();
}

// Runs three effects at once: the whole screen and both panel frames fade in over 1.0 s while the
// margins slide for 0.6 s. Each start value is set directly before its tween is made, so the first
// frame does not flash the finished layout.
void BattleInterface::play_entrance() {
    auto tween = create_tween();
    tween->set_parallel(true);
    tween->tween_property<double>(
        this, [this] { return get_modulate().a; }, [this](const double& a) { set_alpha(*this, a); }, 1.0,
        EntranceTime);
    for (BattleTeamPanel* team : {party_panel_, foe_panel_}) {
        NinePatchPanel* panel = team->panel();
        // The frame may be translucent by design, so its own alpha is noted before it is zeroed
        // and serves as the fade's target instead of 1.0.
        const double scene_alpha = panel->get_color().a;
        eng::Color start = panel->get_color();
        start.a = 0.0;
        panel->set_color(start);
        tween->tween_property<double>(
            panel, [panel] { return panel->get_color().a; },
            [panel](const double& a) {
                eng::Color c = panel->get_color();
                c.a = a;
                panel->set_color(c);
            },
            scene_alpha, EntranceTime);
    }
    // The resting margin has to be read before it is moved. With SideMargin 48 and SlideDistance
    // 320 the slide starts at -272 and ends at 48.
    const double left = side_margin(*big_margin_, "margin_left");
    set_side_margins(*big_margin_, left - SlideDistance);
    eng::MarginContainer* margin = big_margin_;
    // Reading the left margin is enough, as the setter writes both sides. QUAD with ease-in starts
    // the slide slowly and speeds it up.
    tween
        ->tween_property<double>(
            margin, [margin] { return side_margin(*margin, "margin_left"); },
            [margin](const double& v) { set_side_margins(*margin, v); }, left, SlideTime)
        .set_trans(eng::TransitionType::QUAD)
        .set_ease(eng::EaseType::IN);
}

void BattleInterface::build_initiative_queue(const std::vector<UnitRoot*>& units, bool shown) {
    auto* queue = create_child<InitiativeQueue>();
    // A strip across the top, under the team panels; the queue centres its slots in it.
    queue->set_anchor(eng::Side::LEFT, 0.0);
    queue->set_anchor(eng::Side::RIGHT, 1.0);
    queue->set_offset(eng::Side::LEFT, 0.0);
    queue->set_offset(eng::Side::RIGHT, 0.0);
    queue->set_offset(eng::Side::TOP, QueueTop);
    queue->set_offset(eng::Side::BOTTOM, QueueTop);
    initiative_queue = eng::WeakRef<InitiativeQueue>(queue);
    queue->setup(units);
    // A hidden queue is only transparent: it stays in the tree and goes on sorting, so it is up to
    // date when faded in again.
    set_alpha(*queue, shown ? 1.0 : 0.0);
    BattleGlob::get().initiative_queue_visibility_changed.emit(shown);
}

// Without a zone or its overlay the weak reference stays empty and no visibility signal is sent;
// toggle_unit_plates then returns early for the rest of the battle.
void BattleInterface::build_unit_plates(const std::vector<UnitRoot*>& units, bool shown) {
    ZoneSystem* zone = ZoneGlob::get().system();
    eng::CanvasLayer* overlay = zone ? zone->map_overlay_canvas : nullptr;
    if (!overlay) {
        BattleGlob::Log.warning("the battle interface found no map overlay; the unit plates are not shown");
        return;
    }
    auto plates = std::make_unique<UnitPlateManager>();
    // Set before add_child and setup, so the side is already known when the plates are made.
    plates->party_on_right = party_on_right;
    // The overlay takes ownership here. The interface keeps only a weak reference, which is why
    // _exit_tree has to free the plates itself.
    auto* manager = static_cast<UnitPlateManager*>(overlay->add_child(std::move(plates)));
    unit_plate_manager = eng::WeakRef<UnitPlateManager>(manager);
    manager->setup(units);
    set_alpha(*manager, shown ? 1.0 : 0.0);
    BattleGlob::get().unit_plates_visibility_changed.emit(shown);
}

// Hands over the full list of foes, not just the newcomers, so add_unit also gets foes it has seen
// before.
void BattleInterface::refresh() {
    foe_panel_->refresh_units(live_foes());
    if (UnitPlateManager* plates = unit_plate_manager.get()) {
        for (UnitRoot* foe : live_foes()) plates->add_unit(foe);
    }
}

// Halfway counts as hidden, the same split that toggle uses. A null element counts as hidden too.
bool BattleInterface::is_shown(const eng::CanvasItem* element) {
    return element && element->get_modulate().a > 0.5;
}

// The element must not be null. The direction comes from the current alpha, also in the middle of
// a fade: at 0.3 the element fades up to 1, at 0.8 it fades down to 0.
bool BattleInterface::toggle(eng::CanvasItem* element, std::shared_ptr<eng::Tween>& tween) {
    const bool now_shown = element->get_modulate().a <= 0.5;
    // Two live tweens would both write the alpha. The new one picks up from wherever the old one
    // stopped, so there is no jump.
    if (tween && tween->is_valid()) tween->kill();
    tween = create_tween();
    tween
        ->tween_property<double>(
            element, [element] { return element->get_modulate().a; },
            [element](const double& a) { set_alpha(*element, a); }, now_shown ? 1.0 : 0.0, ToggleTime)
        .set_trans(eng::TransitionType::CUBIC)
        .set_ease(eng::EaseType::OUT);
    return now_shown;
}

void BattleInterface::toggle_initiative_queue() {
    InitiativeQueue* queue = initiative_queue.get();
    if (!queue) return;
    const bool shown = toggle(queue, queue_tween_);
    // The queue's state is taken from toggle's answer, because its alpha has hardly moved yet and
    // is_shown would still give the old state. Both flags are written together, so the plates'
    // flag is read from their alpha.
    SettingsSerializer::save_ui_settings(
        {.show_initiative_queue = shown, .show_unit_plates = is_shown(unit_plate_manager.get())});
    BattleGlob::get().initiative_queue_visibility_changed.emit(shown);
}

void BattleInterface::toggle_unit_plates() {
    UnitPlateManager* plates = unit_plate_manager.get();
    if (!plates) return;
    const bool shown = toggle(plates, plates_tween_);
    SettingsSerializer::save_ui_settings(
        {.show_initiative_queue = is_shown(initiative_queue.get()), .show_unit_plates = shown});
    BattleGlob::get().unit_plates_visibility_changed.emit(shown);
}

void BattleInterface::_unhandled_input(eng::InputEvent& event) {
    // Key repeats are dropped, so holding the key down toggles once instead of flickering.
    if (event.is_echo()) return;
    if (event.is_action_pressed("toggle_initiative_queue")) {
        toggle_initiative_queue();
    } else if (event.is_action_pressed("toggle_unit_plates")) {
        toggle_unit_plates();
    } else {
        // Other events leave here unmarked, so they stay available to the rest of the tree.
        return;
    }
    if (eng::SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

}  // namespace quib
