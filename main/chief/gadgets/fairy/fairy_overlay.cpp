/*
 * Lays a layer over the battle with a button on each living unit, through which a SoulPopup for
 * that unit is opened. Opening pauses a running battle, and dismiss undoes this along with the
 * buttons and the anchor node. While a popup is up, the layer's contents are hidden and the
 * buttons are not moved; closing it brings them back. The map buttons_ finds a unit's button,
 * while order_ keeps the units in the order found, with a mark for foes, for placing and choosing
 * focus.
 */
#include "main/chief/gadgets/fairy/fairy_overlay.h"

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_events.h"
#include "engine/ui/color_rect.h"
#include "main/battle/battle_formation/battle_formation.h"
#include "main/battle/battle_glob.h"
#include "main/battle/battle_system.h"
#include "main/chief/chief_glob.h"
#include "main/chief/gadgets/fairy/soul_popup.h"
#include "main/glob.h"
#include "main/main.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/map/encounter_nodes.h"
#include "main/zone/zone_glob.h"

namespace quib {

namespace {

// A null unit or one without info counts as not living, so callers need no null check of their
// own.
bool living(const UnitRoot* unit) {
    UnitInfo* info = unit ? unit->get_unit_info() : nullptr;
    return info && !info->is_dead;
}

void mark_handled(eng::Node& node) {
    if (eng::SceneTree* tree = node.get_tree()) tree->set_input_as_handled();
}

}  // namespace

SoulButton::SoulButton() {
    set_name("SoulButton");
    set_button_text("SOUL");
    set_custom_minimum_size(Size);
    set_size(Size);
}

// Units are given in world coordinates but the button lives on an overlay layer, so the canvas
// transform converts the point first. Taking off half the size then centres the button on it.
void SoulButton::place_at_world(eng::Vector2 world_pos) {
    const eng::Vector2 screen = eng::Input::get().get_canvas_transform().xform(world_pos);
    set_position(screen - get_size() * 0.5);
}

FairyOverlay::FairyOverlay() {
    set_name("FairyOverlay");
    set_layer(Main::POPUP);
    root_ = create_child<eng::Control>();
    root_->set_name("Root");
    root_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    // The full-size root and the button container ignore the mouse, so that a click beside the
    // buttons gets through to the backdrop, which closes the overlay.
    root_->set_mouse_filter(eng::MouseFilter::IGNORE);
    backdrop_ = root_->create_child<eng::ColorRect>();
    backdrop_->set_name("Backdrop");
    backdrop_->set_color(eng::Color(0.05, 0.1, 0.16, 0.35));
    backdrop_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    buttons_container_ = root_->create_child<eng::Control>();
    buttons_container_->set_name("ButtonsContainer");
    buttons_container_->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
    buttons_container_->set_mouse_filter(eng::MouseFilter::IGNORE);
    // There is nothing to place until open has made the buttons, so per-frame work stays off.
    set_process(false);
}

FairyOverlay::~FairyOverlay() = default;

void FairyOverlay::_ready() {
    set_layer(Main::POPUP);
    backdrop_->gui_input.connect(this, &FairyOverlay::on_backdrop_input);
    set_process_input(true);
    set_process_unhandled_input(true);
}

void FairyOverlay::open() {
    BattleGlob& battle = BattleGlob::get();
    // Pauses only a battle that is still running and remembers having done so. If something else
    // had paused it, dismiss must not resume it.
    if (battle.is_active() && !battle.is_battle_paused()) {
        battle.pause_battle();
        was_paused_by_us_ = true;
    }
    BattleSystem* system = battle.system();
    Map* map = ZoneGlob::get().get_map();
    // Without a battle or a map, or when the active encounter is of another node type, this is
    // null and no anchor is made.
    auto* encounter = battle.is_active() && map
                          ? dynamic_cast<EncounterMapNode*>(map->get_encounter(battle.active_encounter_id()))
                          : nullptr;
    if (encounter && encounter->get_party_pos() && encounter->get_foe_pos()) {
        auto* node = encounter->create_child<eng::Node2D>();
        node->set_name(AnchorName);
        node->add_to_group(ChiefGlob::FairyAnchorGroup);
        // Halfway between the two sides: a party at (100, 200) and foes at (300, 240) put the
        // anchor at (200, 220).
        node->set_global_position((encounter->get_party_pos()->get_global_position() +
                                   encounter->get_foe_pos()->get_global_position()) *
                                  0.5);
        // The encounter owns the node and may be freed first, so only a weak reference is kept.
        anchor = eng::WeakRef<eng::Node2D>(node);
    }
    if (battle.is_active() && system) {
        for (const auto& formation_ref : system->formations) {
            BattleFormation* formation = formation_ref.get();
            if (!formation) continue;
            for (const auto& [unit_ref, holder] : formation->unit_position_dict) {
                UnitRoot* unit = unit_ref.get();
                // Skips dead units, and also units that already have a button, so a unit listed
                // twice gets just one.
                if (!living(unit) || buttons_.contains(unit)) continue;
                auto* button = buttons_container_->create_child<SoulButton>();
                button->unit_root = eng::WeakRef<UnitRoot>(unit);
                button->soul_pressed.connect(this, &FairyOverlay::on_soul_pressed);
                // Turns the plain press into a signal that carries the unit. The button is its own
                // receiver here, and the weak reference gives null if the unit has gone.
                button->pressed.connect(button,
                                        [button] { button->soul_pressed.emit(button->unit_root.get()); });
                buttons_[unit] = eng::WeakRef<SoulButton>(button);
                order_.emplace_back(eng::WeakRef<UnitRoot>(unit), formation->team == UnitTeam::FOE);
            }
        }
        // Places the buttons right away, so they need not wait at their default position for the
        // first _process.
        place_buttons();
    }
    set_process(true);
    if (UnitRoot* unit = preferred_unit()) {
        if (SoulButton* button = button_for(unit)) button->grab_focus();
    }
}

SoulPopup* FairyOverlay::active_popup() const { return active_popup_.get(); }

// The raw pointer serves only as a key and is not followed, so null or a unit without a button
// simply gives null.
SoulButton* FairyOverlay::button_for(const UnitRoot* unit) const {
    auto it = buttons_.find(unit);
    return it == buttons_.end() ? nullptr : it->second.get();
}

// Units and the view can move while the overlay is open, so the buttons follow every frame. Under
// a popup they are hidden and this is skipped.
void FairyOverlay::_process(double) {
    if (!active_popup_) place_buttons();
}

void FairyOverlay::place_buttons() {
    BattleSystem* system = BattleGlob::get().system();
    if (!system) return;
    for (const auto& [unit_ref, foe] : order_) {
        UnitRoot* unit = unit_ref.get();
        SoulButton* button = button_for(unit);
        if (!unit || !button) continue;
        for (const auto& formation_ref : system->formations) {
            BattleFormation* formation = formation_ref.get();
            if (formation && formation->has_slot_for(unit)) {
                button->place_at_world(formation->get_position_for(unit));
                // The first formation that has a slot for the unit decides the position.
                break;
            }
        }
    }
}

// Picks the unit whose button gets focus: first the one inspected last, if it is alive and has a
// button, then the first living foe. Failing both, the first unit with a button will do, even if
// it has died since. Null means there are no buttons.
UnitRoot* FairyOverlay::preferred_unit() const {
    UnitRoot* last = ChiefGlob::get().last_inspected_unit();
    if (last && button_for(last) && living(last)) return last;
    for (const auto& [unit_ref, foe] : order_) {
        if (foe && living(unit_ref.get()) && button_for(unit_ref.get())) return unit_ref.get();
    }
    for (const auto& [unit_ref, foe] : order_) {
        if (button_for(unit_ref.get())) return unit_ref.get();
    }
    return nullptr;
}

void FairyOverlay::on_soul_pressed(UnitRoot* unit) {
    // Allows one popup at a time.
    if (active_popup_ || !unit) return;
    ChiefGlob::get().set_last_inspected_unit(unit);
    root_->set_visible(false);
    eng::Node* main = Glob::get().root_scene();
    if (!main) return;
    auto* popup = main->create_child<SoulPopup>();
    active_popup_ = eng::WeakRef<SoulPopup>(popup);
    // The unit may be freed while the popup is open, so the callback holds a weak reference. It
    // then passes null on, and on_popup_closed merely skips the focus.
    eng::WeakRef<UnitRoot> pressed(unit);
    // Connected before open is called, so a close that happens at once is not missed.
    popup->closed.connect(
        this, [this, pressed] { on_popup_closed(pressed.get()); }, eng::ConnectFlags::ONE_SHOT);
    popup->open(unit);
}

void FairyOverlay::on_popup_closed(UnitRoot* unit) {
    // Clearing the reference lets _process place the buttons again and ui_cancel work on the
    // overlay itself.
    active_popup_.reset();
    root_->set_visible(true);
    if (SoulButton* button = button_for(unit)) button->grab_focus();
}

void FairyOverlay::on_backdrop_input(eng::InputEvent& event) {
    auto* press = dynamic_cast<eng::InputEventMouseButton*>(&event);
    if (press && press->is_pressed() && press->button_index == eng::MouseButton::LEFT) dismiss();
}

// Unlike ui_cancel below, this key also works while a popup is open, and dismiss then closes both.
void FairyOverlay::_input(eng::InputEvent& event) {
    // The key that opened the fairy closes it, before the controls could use the gadget again.
    if (!event.is_action_pressed("use_gadget")) return;
    mark_handled(*this);
    dismiss();
}

void FairyOverlay::_unhandled_input(eng::InputEvent& event) {
    // With a popup open the event is left alone, so cancelling does not take the whole overlay
    // down with it.
    if (active_popup_ || !event.is_action_pressed("ui_cancel")) return;
    mark_handled(*this);
    dismiss();
}

// Can be reached by key, by backdrop click or from outside, so the flag makes every call after the
// first do nothing.
void FairyOverlay::dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    // The popup is closed while the buttons still exist, so that on_popup_closed can find them if
    // it is called from here.
    if (SoulPopup* popup = active_popup_.get()) popup->close();
    active_popup_.reset();
    for (auto& [unit, button] : buttons_) {
        if (button) button->queue_free();
    }
    buttons_.clear();
    order_.clear();
    if (eng::Node2D* node = anchor.get()) node->queue_free();
    anchor.reset();
    BattleGlob& battle = BattleGlob::get();
    // Resumes only a pause made by open, and only if the battle is still active and paused, since
    // it may have ended or been resumed meanwhile.
    if (was_paused_by_us_ && battle.is_active() && battle.is_battle_paused()) battle.resume_battle();
    was_paused_by_us_ = false;
    set_process(false);
    // Emitted last, when the battle has been resumed and the buttons dropped, but before the node
    // is queued for deletion, so listeners see the finished state.
    closed.emit();
    queue_free();
}

}  // namespace quib
