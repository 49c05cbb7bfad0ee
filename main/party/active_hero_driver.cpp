/*
 * Keeps a target node for each follower under a formation root that is turned to the led hero's
 * facing. Entering the tree creates the root, hooks the hero's signals and then builds the slots;
 * the order matters, as slots hang under the root and the led hero must be known to be left out.
 * Each physics tick recomputes the slot positions from their stored base offsets, so squeeze and
 * breathing never add up over time. A change of led hero only moves the signal connections; the
 * followers change when rebuild_formation runs.
 */
#include "main/party/active_hero_driver.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "main/helper/math_glob.h"
#include "main/party/party_glob.h"
#include "main/unit/map_space_visitor.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

ActiveHeroDriver::ActiveHeroDriver() { set_name("ActiveHeroDriver"); }

ActiveHeroDriver::~ActiveHeroDriver() = default;

// Two followers get (-150, 125) and (-150, -125); with four, the second stands at about (-275, 0)
// and the fourth at about (-25, 0). The radius of 125 is less than the 150 of the circle's centre,
// so no slot reaches the leader.
std::vector<eng::Vector2> ActiveHeroDriver::offsets_for(size_t followers) {
    if (followers == 0) return {};
    // The circle would put a lone follower at (-150, 125), off to one side; half the default
    // offset puts it straight behind, at (-75, 0).
    if (followers == 1) return {DefaultOffset * 0.5};
    std::vector<eng::Vector2> offsets;
    // Evenly round a circle behind the leader, starting a quarter turn from straight ahead.
    for (size_t i = 0; i < followers; ++i) {
        const double angle = 2.0 * eng::PI * static_cast<double>(i) / static_cast<double>(followers);
        offsets.emplace_back(DefaultOffset.x - DefaultRadius * std::sin(angle),
                             DefaultRadius * std::cos(angle));
    }
    return offsets;
}

void ActiveHeroDriver::_enter_tree() {
    // On entering the tree again, the root, connections and slots from the first time are kept; a
    // second pass would double them.
    if (entered_) return;
    entered_ = true;
    auto root = std::make_unique<eng::Node2D>();
    root->set_name("FormationRoot");
    formation_root_ = eng::WeakRef<eng::Node2D>(static_cast<eng::Node2D*>(add_child(std::move(root))));
    hook_hero(PartyGlob::get().get_active_hero_root());
    PartyGlob::get().active_hero_updated.connect(this, &ActiveHeroDriver::on_active_hero_updated);
    rebuild_formation();
}

void ActiveHeroDriver::hook_hero(UnitRoot* hero) {
    active_hero = eng::WeakRef<UnitRoot>(hero);
    if (!hero) return;
    if (UnitSkeleton* skeleton = hero->get_skeleton()) {
        // The signals report only later changes, so the present facing, and below it the present
        // map space, are applied by hand.
        on_facing_updated(skeleton->current_facing);
        facing_connection_ = skeleton->facing_updated.connect(this, &ActiveHeroDriver::on_facing_updated);
    }
    if (UnitMapSpaceTracker* tracker = hero->get_map_space_tracker()) {
        space_connection_ =
            tracker->last_visited_map_space_changed.connect(this, &ActiveHeroDriver::on_map_space_changed);
        announce_map_space(tracker->get_last_visited_map_space());
    }
}

// Must run while active_hero still names the old hero, because the signals are reached through it
// and hook_hero overwrites it. If that hero is already freed, only the stored connections are
// cleared.
void ActiveHeroDriver::unhook_hero() {
    UnitRoot* hero = active_hero.get();
    if (UnitSkeleton* skeleton = hero ? hero->get_skeleton() : nullptr)
        skeleton->facing_updated.disconnect(facing_connection_);
    if (UnitMapSpaceTracker* tracker = hero ? hero->get_map_space_tracker() : nullptr)
        tracker->last_visited_map_space_changed.disconnect(space_connection_);
    facing_connection_ = space_connection_ = {};
}

void ActiveHeroDriver::on_active_hero_updated(UnitRoot* hero) {
    // A null hero leaves the last one hooked, and a repeat of the same hero is dropped before
    // anything is reconnected.
    if (!hero || hero == active_hero.get()) return;
    unhook_hero();
    hook_hero(hero);
}

void ActiveHeroDriver::on_facing_updated(UnitFacing facing) {
    active_hero_facing = facing;
    // The slots turn with their root, so their local positions stay those of a leader facing
    // right.
    if (eng::Node2D* root = formation_root_.get())
        root->set_rotation(UnitGlob::get_rotation_from_facing(facing));
}

void ActiveHeroDriver::on_map_space_changed(MapSpaceBase*, MapSpaceBase* new_space) {
    announce_map_space(new_space);
}

void ActiveHeroDriver::announce_map_space(MapSpaceBase* space) {
    MapSpaceBase* old_space = active_hero_map_space.get();
    if (space == old_space) return;
    // Stored before either signal goes out, so a listener that reads active_hero_map_space already
    // sees the new space. The old space hears of its loss before the new one hears of its gain.
    active_hero_map_space = eng::WeakRef<MapSpaceBase>(space);
    if (old_space) old_space->lost_active_hero_space.emit();
    if (space) space->became_active_hero_space.emit();
}

void ActiveHeroDriver::rebuild_formation() {
    const UnitRoot* led = active_hero.get();
    std::vector<UnitRoot*> heroes;
    for (UnitRoot* unit : PartyGlob::get().get_active_loadout_hero_roots())
        if (unit != led) heroes.push_back(unit);
    const std::vector<eng::Vector2> offsets = offsets_for(heroes.size());

    std::vector<Follower> rebuilt;
    for (size_t i = 0; i < heroes.size(); ++i) {
        Follower follower;
        // Matched by hero, not by index: the copy carries over node and phases, so a node handed
        // out earlier stays valid, while the offset follows the hero's new place in the list.
        if (const Follower* kept = find(heroes[i])) follower = *kept;
        follower.hero = eng::WeakRef<UnitRoot>(heroes[i]);
        follower.offset = offsets[i];
        if (eng::Node2D* node = follower.node.get()) {
            node->set_position(follower.offset);
        } else if (eng::Node2D* root = formation_root_.get()) {
            // Reached by newcomers and by a kept hero whose node was freed. Without a formation
            // root the entry is still listed, but has no node.
            auto slot = std::make_unique<eng::Node2D>();
            slot->set_name("FormationNode");
            slot->set_position(follower.offset);
            follower.node =
                eng::WeakRef<eng::Node2D>(static_cast<eng::Node2D*>(root->add_child(std::move(slot))));
            // A cosmetic draw: the followers breathe out of step with each other.
            eng::RandomNumberGenerator& rng = eng::global_rng();
            follower.phase = {rng.randf_range(0.0, 2.0 * eng::PI), rng.randf_range(0.0, 2.0 * eng::PI)};
        }
        rebuilt.push_back(follower);
    }
    for (const Follower& old : followers_) {
        // Needs the old list, so it runs before followers_ is replaced. A node is dropped only
        // when no rebuilt entry uses it.
        const bool kept = std::any_of(rebuilt.begin(), rebuilt.end(),
                                      [&](const Follower& f) { return f.node.get() == old.node.get(); });
        if (eng::Node2D* node = old.node.get(); node && !kept) node->queue_free();
    }
    followers_ = std::move(rebuilt);
}

const ActiveHeroDriver::Follower* ActiveHeroDriver::find(const UnitRoot* hero) const {
    // A freed hero's weak reference reads null, so without this test a null argument would match
    // its entry.
    for (const Follower& follower : followers_)
        if (hero && follower.hero.get() == hero) return &follower;
    return nullptr;
}

eng::Node2D* ActiveHeroDriver::get_formation_node(const UnitRoot* hero) const {
    const Follower* follower = find(hero);
    return follower ? follower->node.get() : nullptr;
}

eng::Vector2 ActiveHeroDriver::get_base_offset(const UnitRoot* hero) const {
    const Follower* follower = find(hero);
    return follower ? follower->offset : eng::Vector2();
}

eng::Vector2 ActiveHeroDriver::get_breath_phase(const UnitRoot* hero) const {
    const Follower* follower = find(hero);
    return follower ? follower->phase : eng::Vector2();
}

eng::Vector2 ActiveHeroDriver::get_formation_position(const UnitRoot* hero) const {
    // For a unit that does not follow, the base offset is zero and the result is the driver's own
    // position.
    return get_global_position() +
           get_base_offset(hero).rotated(UnitGlob::get_rotation_from_facing(active_hero_facing));
}

std::vector<UnitRoot*> ActiveHeroDriver::get_followers() const {
    std::vector<UnitRoot*> heroes;
    for (const Follower& follower : followers_)
        if (UnitRoot* hero = follower.hero.get()) heroes.push_back(hero);
    return heroes;
}

void ActiveHeroDriver::_physics_process(double delta) {
    elapsed += delta;
    UnitRoot* leader = active_hero.get();
    UnitBody* body = leader ? leader->get_unit_body() : nullptr;
    if (!body) {
        speed_ratio = 0.0;
    } else {
        const double target = ratio_of(body->get_velocity().length(), body->max_speed);
        // Closes a share of the gap each tick: at 60 ticks a second, 2.0 / 60, or about 3 percent.
        // The clamp makes a tick longer than half a second land on the target instead of
        // overshooting it.
        speed_ratio += (target - speed_ratio) * std::clamp(delta * SpeedRatioSmoothing, 0.0, 1.0);
    }
    std::shared_ptr<eng::NavMap> nav = body && get_tree() ? eng::NavMap::of(*get_tree()) : nullptr;
    const eng::Vector2 anchor = body ? body->get_global_position() : get_global_position();
    for (const Follower& follower : followers_) {
        eng::Node2D* node = follower.node.get();
        if (!node) continue;
        // At full speed a slot at (-150, 125) moves to (-200, 25): 50 further back and four fifths
        // of the way to the centre line.
        const eng::Vector2 deformed(follower.offset.x - speed_ratio * CongaPullBack,
                                    follower.offset.y * (1.0 - speed_ratio * CongaSideCompression));
        const eng::Vector2 breath(std::sin(BreathFrequency * elapsed + follower.phase.x),
                                  std::cos(BreathFrequency * elapsed + follower.phase.y));
        node->set_position(deformed + breath * BreathAmplitude);
        if (!nav) continue;
        // Read back after set_position, since clamping needs the global point with the root's
        // rotation applied. A clamped position lasts for this tick only; the next one starts from
        // the offset again.
        const eng::Vector2 ideal = node->get_global_position();
        const eng::Vector2 clamped = MathGlob::clamp_point_to_anchor_region(ideal, anchor, *nav);
        if (clamped != ideal) node->set_global_position(clamped);
    }
}

}  // namespace quib
