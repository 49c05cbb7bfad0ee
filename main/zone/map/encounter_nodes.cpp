/*
 * Ties a fight on the map to the battle system and the act tracker. Once the terrain is ready, the
 * encounter node turns its two positions toward each other and listens for battle outcomes, while
 * the area copies the encounter's identifier and arms itself if the act has a battle for it today.
 * The led hero's stay or an interaction then leads to a guarded battle request. Victory is
 * recorded as cleared, together with foe positions; defeat is saved as each foe's remaining
 * health. The cleared record in turn blocks later requests.
 */
#include "main/zone/map/encounter_nodes.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object_ref.h"
#include "engine/physics/area_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "engine/physics/shape_2d.h"
#include "main/act/act_glob.h"
#include "main/act/act_tracker.h"
#include "main/battle/battle_glob.h"
#include "main/foe/foe_glob.h"
#include "main/party/party_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_root.h"
#include "main/zone/camera_glob.h"
#include "main/zone/camera_system.h"
#include "main/zone/quib_camera_2d.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"

namespace quib {

namespace {

// The act tracker with the zone system's current zone and map, which every encounter record needs.
struct EncounterPlace {
    ActTracker* tracker = nullptr;
    int zone = 0;
    std::string map_name;
};

// Empty when either the tracker or the zone system is absent, so the outcome handlers skip their
// record instead of filing it under zone 0 and a blank map name.
std::optional<EncounterPlace> current_place() {
    ActTracker* tracker = ActGlob::get().get_tracker();
    const ZoneSystem* zones = ZoneGlob::get().system();
    if (!tracker || !zones) return std::nullopt;
    return EncounterPlace{tracker, static_cast<int>(zones->current_zone), zones->current_map};
}

}  // namespace

ENG_DEFINE_CLASS(BattlePosition, "BattlePosition") {
    c.field("team", &BattlePosition::team, UnitTeam::PARTY)
        .field("facing", &BattlePosition::facing, UnitFacing::RIGHT)
        .base<eng::Node2D>();
}

UnitFacing BattlePosition::get_facing() const {
    const BattlePosition* other = opposite_team_pos.get();
    if (!other) return facing;
    // The vector runs from this position to the other one; swapping the operands would turn the
    // side away from its opponent. The link is weak, so a freed opposite position brings back the
    // fixed facing above.
    return UnitGlob::vector_to_facing(other->get_global_position() - get_global_position());
}

ENG_DEFINE_CLASS(EncounterMapNode, "EncounterMapNode") {
    // A default-built node supplies the registered defaults for radius, zoom and tween duration,
    // so these follow the header's initialisers without being repeated here.
    const EncounterMapNode start;
    c.field("encounter_id", &EncounterMapNode::encounter_id, 0)
        .property(
            "foe_spawn_override",
            [](const EncounterMapNode& n) { return eng::ref_to_variant(n.foe_spawn_override); },
            [](EncounterMapNode& n, eng::Variant v) {
                n.foe_spawn_override = eng::ref_from_variant<eng::Node2D>(v);
            })
        .field("enable_approach_pan", &EncounterMapNode::enable_approach_pan, false)
        .field("approach_radius", &EncounterMapNode::approach_radius, start.approach_radius)
        .field("approach_priority", &EncounterMapNode::approach_priority, CameraGlob::PRIORITY_TRIGGER)
        .field("approach_camera_offset", &EncounterMapNode::approach_camera_offset, eng::Vector2())
        .field("approach_zoom", &EncounterMapNode::approach_zoom, start.approach_zoom)
        .field("approach_tween_duration", &EncounterMapNode::approach_tween_duration,
               start.approach_tween_duration)
        .base<eng::Node2D>();
}

QuibCamera2D* EncounterMapNode::get_camera() const { return camera.get(); }

QuibCamera2D* EncounterMapNode::get_hint_camera() const { return hint_camera_.get(); }

void EncounterMapNode::_ready() {
    find_children();
    ZoneGlob::get().map_terrain_ready.connect(this, &EncounterMapNode::set_up);
}

// Fills only empty references, so a position or camera assigned beforehand wins over a child found
// by name. A child with the right name but another type fails the cast and leaves the reference
// empty.
void EncounterMapNode::find_children() {
    if (!party_position.get())
        party_position =
            eng::WeakRef<BattlePosition>(dynamic_cast<BattlePosition*>(get_node_or_null(PartyPositionName)));
    if (!foe_position.get())
        foe_position =
            eng::WeakRef<BattlePosition>(dynamic_cast<BattlePosition*>(get_node_or_null(FoePositionName)));
    if (!camera.get())
        camera = eng::WeakRef<QuibCamera2D>(dynamic_cast<QuibCamera2D*>(get_node_or_null(BattleCameraName)));
}

void EncounterMapNode::set_up() {
    // Should the terrain be announced again, a second run would build another approach circle and
    // hint camera, so the flag lets only the first one through.
    if (set_up_) return;
    set_up_ = true;
    find_children();
    BattlePosition* party = get_party_pos();
    BattlePosition* foe = get_foe_pos();
    if (party && foe) {
        const eng::Vector2 to_foe = foe->get_global_position() - party->get_global_position();
        // Each side gets the angle of the direction to the other, the foe's with both signs
        // flipped. With the party at (0, 0) and the foe at (0, 100), the party gets atan2(100, 0),
        // a quarter turn, and the foe the opposite quarter turn.
        party->set_rotation(std::atan2(to_foe.y, to_foe.x));
        foe->set_rotation(std::atan2(-to_foe.y, -to_foe.x));
        party->opposite_team_pos = eng::WeakRef<BattlePosition>(foe);
        foe->opposite_team_pos = eng::WeakRef<BattlePosition>(party);
        if (!camera.get()) {
            // A scene without its own battle camera gets one between the two sides; it waits at a
            // priority below the map's until the battle raises it.
            auto* made = create_child<QuibCamera2D>();
            made->set_name(BattleCameraName);
            // Halfway between the sides: positions (0, 0) and (400, 200) put the camera at (200,
            // 100).
            made->set_global_position((party->get_global_position() + foe->get_global_position()) * 0.5);
            made->set_priority(0);
            camera = eng::WeakRef<QuibCamera2D>(made);
        }
        // Both sides refer to the same camera, whether it came from the scene or was just made.
        party->camera = camera;
        foe->camera = camera;
    }
    // Outcomes are hooked up even when a position is missing, because the records need only the
    // identifier and the foes, not the positions.
    BattleGlob& battle = BattleGlob::get();
    battle.battle_victorious.connect(this, &EncounterMapNode::on_battle_victorious);
    battle.battle_defeated.connect(this, &EncounterMapNode::on_battle_defeated);
    if (enable_approach_pan && party && foe) build_approach_pan();
}

// Both positions must resolve before this is called; set_up checks that. The circle and the hint
// camera become children of this node, which owns them, and only a weak reference to the camera is
// kept.
void EncounterMapNode::build_approach_pan() {
    const eng::Vector2 midpoint =
        (get_party_pos()->get_global_position() + get_foe_pos()->get_global_position()) * 0.5;
    auto* circle = create_child<eng::Area2D>();
    circle->set_name("ApproachArea");
    circle->set_global_position(midpoint);
    // On no layer and not monitorable, the circle is there only to watch bodies whose layer
    // matches mask bit 1.
    circle->set_collision_layer(0);
    circle->set_collision_mask(1u);
    circle->set_monitorable(false);
    circle->create_child<eng::CollisionShape2D>(std::make_shared<eng::CircleShape2D>(approach_radius));
    circle->body_entered.connect(this, [this](eng::PhysicsBody2D* body) { on_approach(body, true); });
    circle->body_exited.connect(this, [this](eng::PhysicsBody2D* body) { on_approach(body, false); });
    auto* hint = create_child<QuibCamera2D>();
    hint->set_name("ApproachCamera");
    hint->set_global_position(midpoint + approach_camera_offset);
    hint->set_zoom(approach_zoom);
    // One below the 0 at which a battle camera made by set_up waits, so the hint stays behind it
    // until on_approach raises it.
    hint->set_priority(-1);
    hint_camera_ = eng::WeakRef<QuibCamera2D>(hint);
}

void EncounterMapNode::on_approach(eng::PhysicsBody2D* body, bool entered) {
    const UnitRoot* led = PartyGlob::get().get_active_hero_root();
    // The signal reports a physics body rather than a unit, so the led hero is recognised by
    // comparing body pointers.
    const bool is_led = led && static_cast<eng::PhysicsBody2D*>(led->get_unit_body()) == body;
    // A fight elsewhere can carry the hero out of the circle while no hero is led; that leaving still
    // ends the lean, else the view stays on this fight for the rest of the day.
    if (!is_led && (entered || !body || approacher_.get() != body)) return;
    QuibCamera2D* hint = hint_camera_.get();
    if (!hint) return;
    // Entering remembers the body so that its exit is recognised later even when no hero is led.
    // Leaving forgets it, so another exit by that body while it isn't led is ignored.
    approacher_ = entered ? eng::WeakRef<eng::PhysicsBody2D>(body) : eng::WeakRef<eng::PhysicsBody2D>();
    // Set before the priority changes, so the duration is already pending when the cameras switch.
    if (CameraSystem* cameras = CameraGlob::get().system())
        cameras->pending_tween_override = approach_tween_duration;
    hint->set_priority(entered ? approach_priority : -1);
}

void EncounterMapNode::on_battle_victorious() {
    // The battle signals are shared by every encounter node, so the active identifier picks out
    // the one that was fought.
    if (BattleGlob::get().active_encounter_id() != encounter_id) return;
    const std::optional<EncounterPlace> place = current_place();
    if (!place) return;
    // Stays empty when the encounter's foes are no longer registered, and foes without a body are
    // left out; the encounter is marked cleared either way.
    eng::PackedVector2Array positions;
    if (FoeGlob::get().has_encounter(encounter_id)) {
        for (UnitRoot* foe : FoeGlob::get().get_active_foes_for(encounter_id)) {
            if (UnitBody* body = foe ? foe->get_unit_body() : nullptr)
                positions.push_back(body->get_global_position());
        }
    }
    place->tracker->mark_encounter_cleared(place->zone, place->map_name, encounter_id, positions);
    // A health snapshot left by an earlier defeat has no use once the encounter is cleared.
    place->tracker->clear_partial_encounter(place->zone, place->map_name, encounter_id);
}

void EncounterMapNode::on_battle_defeated() {
    if (BattleGlob::get().active_encounter_id() != encounter_id) return;
    const std::optional<EncounterPlace> place = current_place();
    // Unlike a victory, a defeat has nothing to record without registered foes, since the snapshot
    // is built from them.
    if (!place || !FoeGlob::get().has_encounter(encounter_id)) return;
    // Keyed by each foe's registration index: foes of one kind share their name.
    eng::Dictionary snapshot;
    for (UnitRoot* foe : FoeGlob::get().get_active_foes_for(encounter_id)) {
        if (!foe) continue;
        const UnitInfo* info = foe->get_unit_info();
        // Death overrides the stored health, and a foe without unit data also counts as 0. A dead
        // foe at index 0 and a living one at index 1 with 37 health give {0: 0, 1: 37}.
        const bool dead = info && info->is_dead;
        const int health = dead || !foe->unit_data ? 0 : foe->unit_data->current_health;
        snapshot.set(FoeGlob::registration_index(foe), health);
    }
    // With no foe to read, any snapshot saved earlier is left alone instead of being replaced by
    // an empty one.
    if (snapshot.empty()) return;
    place->tracker->save_partial_encounter(place->zone, place->map_name, encounter_id, snapshot);
}

ENG_DEFINE_CLASS(EncounterOnOffArea, "EncounterOnOffArea") {
    c.property(
         "encounter_node", [](const EncounterOnOffArea& a) { return eng::ref_to_variant(a.encounter_node); },
         [](EncounterOnOffArea& a, eng::Variant v) {
             a.encounter_node = eng::ref_from_variant<EncounterMapNode>(v);
         })
        .field("auto_trigger", &EncounterOnOffArea::auto_trigger, true)
        .base<OnOffArea>();
}

void EncounterOnOffArea::_ready() {
    OnOffArea::_ready();
    // Off until the act says this encounter fights today.
    is_interactable = false;
    ZoneGlob::get().map_terrain_ready.connect(this, &EncounterOnOffArea::on_map_terrain_ready);
}

void EncounterOnOffArea::on_map_terrain_ready() {
    EncounterMapNode* node = encounter_node.get();
    ENG_DEV_CHECK(node, "EncounterOnOffArea needs encounter_node set");
    if (!node) return;
    encounter_id = node->encounter_id;
    ActTracker* tracker = ActGlob::get().get_tracker();
    // The area arms itself only if the act's progress definition has a battle for this encounter
    // on the current day. Otherwise no signals are connected and live_ stays false.
    if (!tracker || !tracker->progress_def ||
        !tracker->progress_def->get_battle_for(encounter_id, tracker->day)) {
        is_interactable = false;
        return;
    }
    live_ = true;
    if (auto_trigger) {
        is_interactable = false;
        // Each entry restarts the full wait: a hero who leaves after 0.3 seconds and comes back
        // must stay another 0.5. Leaving stops the count.
        hero_entered.connect(this, [this] {
            countdown_ = WaitTime;
            counting_ = true;
        });
        hero_exited.connect(this, [this] { counting_ = false; });
        set_process(true);
        return;
    }
    is_interactable = true;
    interact_triggered.connect(this, [this] { trigger_encounter(); });
}

void EncounterOnOffArea::_process(double delta) {
    if (!counting_) return;
    // With frames of 0.2 seconds the wait of 0.5 falls to 0.3, then 0.1, then below zero, so the
    // third frame triggers.
    countdown_ -= delta;
    if (countdown_ > 0.0) return;
    // Cleared before the attempt, so a refused request isn't repeated every frame; the hero has to
    // enter again to start a new count.
    counting_ = false;
    trigger_encounter();
}

// All refusals come before the request, so a false result means no battle was asked for and the
// area was not turned off.
bool EncounterOnOffArea::trigger_encounter() {
    // An encounter with no battle today never fights, whatever calls this.
    if (!live_) return false;
    BattleGlob& battle = BattleGlob::get();
    if (battle.is_active() || PartyGlob::get().is_party_defeated()) return false;
    if (const std::optional<EncounterPlace> place = current_place()) {
        if (place->tracker->is_encounter_cleared(place->zone, place->map_name, encounter_id)) return false;
    }
    if (!FoeGlob::get().has_encounter(encounter_id)) return false;
    // One living foe is enough. A foe without unit info doesn't count as alive, so an encounter
    // whose foes are all dead or unreadable is refused.
    bool any_alive = false;
    for (UnitRoot* foe : FoeGlob::get().get_active_foes_for(encounter_id)) {
        const UnitInfo* info = foe ? foe->get_unit_info() : nullptr;
        any_alive = any_alive || (info && !info->is_dead);
    }
    if (!any_alive) return false;
    // The request runs on by itself; the area goes quiet until the battle is over.
    battle.encounter_request(encounter_id);
    // Monitoring goes off at the end of the frame and reports the led hero afresh after the battle.
    turn_off_and_await_signal(battle.after_battle_ended);
    return true;
}

}  // namespace quib
