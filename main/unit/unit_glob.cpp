/*
 * Turns unit enumerators into text, icons and directions, and builds units out of separate nodes
 * joined under one UnitRoot. assemble_unit creates and wires the parts through assemble_base_unit,
 * then ties a UnitData record to them in attach_data_to_unit; the companion and npc builders go
 * through it and adjust the result. The record's changes reach UnitInfo and SkillDeck by signals,
 * and UnitInfo sends health back the same way. The record has to be attached before the root
 * enters the scene, because UnitInfo reads it in _ready. Movement controllers are added to a unit
 * that already has its body.
 */
#include "main/unit/unit_glob.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "main/game_types.h"
#include "main/passive/passive_manager.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/skeleton/ground_shadow.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_info.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_mount.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace quib {

namespace {

// These tables are indexed with the enumerator cast to int, so their order must follow the enum's;
// reordering or inserting an enumerator needs the same change here.
constexpr const char* FACING_NAMES[] = {"UP", "DOWN", "LEFT", "RIGHT"};
constexpr const char* STAT_NAMES[] = {"STRENGTH", "AGILITY", "CUNNING"};
constexpr const char* RANK_NAMES[] = {"PATHETIC", "WEAK", "LESSER", "TRAINED", "RENOWNED", "ELITE", "BOSS"};

const eng::Color COMPANION_TINT{0.55, 0.9, 1.0, 1.0};

// Ends the movement controllers (follow first, then move-to); input controllers stay.
void end_movement_controllers(UnitRoot* root) {
    if (FollowNodeController* follow = root->follow_node_controller.get()) {
        // A controller waiting for deletion can still be reached through the root; the test keeps
        // it from being killed twice.
        if (!follow->is_queued_for_deletion()) follow->kill_node();
    }
    if (MoveToController* move_to = root->move_to_controller.get()) {
        if (!move_to->is_queued_for_deletion()) move_to->kill_node();
    }
}

}  // namespace

// Built on the first call. DEBUG_COMMANDS is the only member that belongs to an instance; the rest
// of the class is static and can be used without it.
UnitGlob& UnitGlob::get() {
    static UnitGlob glob;
    return glob;
}

std::string UnitGlob::facing_to_string(Facing facing) { return FACING_NAMES[static_cast<int>(facing)]; }

std::string UnitGlob::get_stat_fullname(Stat stat) { return STAT_NAMES[static_cast<int>(stat)]; }

// The first three letters: STR, AGI and CUN.
std::string UnitGlob::get_stat_shortname(Stat stat) { return get_stat_fullname(stat).substr(0, 3); }

// Clamped before the lookup, so a value below 0 reads as PATHETIC and one past BOSS as BOSS
// instead of indexing outside the table.
std::string UnitGlob::rank_name(Rank rank) {
    return RANK_NAMES[static_cast<int>(clamp_rank(static_cast<int>(rank)))];
}

// The file name is the lower-cased rank name, so ELITE gives assets/ui/rank/rank_elite.png;
// renaming a rank in RANK_NAMES also renames the image it needs.
std::string UnitGlob::get_rank_icon_path(Rank rank) {
    std::string name = rank_name(rank);
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "assets/ui/rank/rank_" + name + ".png";
}

std::string UnitGlob::get_rank_base_icon_path() { return "assets/ui/rank/rank_base.png"; }

namespace {

// Asks for existence first, so a missing image is an ordinary nullptr and no load is attempted.
std::shared_ptr<eng::Texture> texture_if_present(const std::string& path) {
    return eng::ResourceLoader::exists(path) ? eng::ResourceLoader::load_as<eng::Texture>(path) : nullptr;
}

}  // namespace

std::shared_ptr<eng::Texture> UnitGlob::get_rank_icon(Rank rank) {
    return texture_if_present(get_rank_icon_path(rank));
}

std::shared_ptr<eng::Texture> UnitGlob::get_rank_base_icon() {
    return texture_if_present(get_rank_base_icon_path());
}

// The longer axis decides and a tie goes to the vertical one: (3, -2) gives RIGHT, (2, 2) gives
// DOWN. Positive y is down. A zero vector breaks the precondition and would come out as UP.
UnitGlob::Facing UnitGlob::vector_to_facing(eng::Vector2 direction) {
    ENG_DEV_CHECK(direction.x != 0.0 || direction.y != 0.0, "called for facing with no direction");
    if (std::abs(direction.x) > std::abs(direction.y))
        return direction.x > 0.0 ? Facing::RIGHT : Facing::LEFT;
    return direction.y > 0.0 ? Facing::DOWN : Facing::UP;
}

// Radians from the positive x axis, growing towards positive y. The cosine and sine of the result
// match facing_to_vector: DOWN is PI / 2, which is (0, 1).
double UnitGlob::get_rotation_from_facing(Facing facing) {
    switch (facing) {
        case Facing::RIGHT: return 0.0;
        case Facing::LEFT: return eng::PI;
        case Facing::DOWN: return eng::PI / 2.0;
        case Facing::UP: return 1.5 * eng::PI;
    }
    // Reached only by a value that is no enumerator. Having no default case lets a compiler that
    // checks enum switches point out a facing that was left out.
    return 0.0;
}

// Unit vectors with y pointing down; feeding one back into vector_to_facing returns the same
// facing.
eng::Vector2 UnitGlob::facing_to_vector(Facing facing) {
    switch (facing) {
        case Facing::UP: return {0.0, -1.0};
        case Facing::DOWN: return {0.0, 1.0};
        case Facing::LEFT: return {-1.0, 0.0};
        case Facing::RIGHT: return {1.0, 0.0};
    }
    return {};
}

// Takes an int so that a rank computed by arithmetic may overshoot: one step above BOSS is still
// BOSS, and one below the lowest rank stays at the lowest. BOSS has to remain the last enumerator.
UnitGlob::Rank UnitGlob::clamp_rank(int rank) {
    return static_cast<Rank>(std::clamp(rank, 0, static_cast<int>(Rank::BOSS)));
}

std::unique_ptr<UnitSkeleton> UnitGlob::instantiate_skeleton(const std::string& scene_path) {
    register_game_types();
    std::shared_ptr<eng::PackedScene> scene = eng::ResourceLoader::load_scene(scene_path);
    // A scene that fails to load and one that fails to instantiate both end as a null node, so one
    // check and one message cover them.
    std::unique_ptr<eng::Node> node = scene ? scene->instantiate() : nullptr;
    if (!node) {
        Log.error(eng::strf("skeleton scene %s could not be loaded", scene_path.c_str()));
        return nullptr;
    }
    // Tested while the unique_ptr still owns the node, so a root of the wrong type is freed on
    // return.
    if (!dynamic_cast<UnitSkeleton*>(node.get())) {
        Log.error(eng::strf("skeleton scene %s: its root is not a UnitSkeleton", scene_path.c_str()));
        return nullptr;
    }
    // The cast was proven just above; release and the new owner sit in one expression, so the node
    // is not left without an owner.
    return std::unique_ptr<UnitSkeleton>(static_cast<UnitSkeleton*>(node.release()));
}

// Works in four steps that depend on each other: create the parts, link them with the root,
// connect the signals, then hand the parts to the tree. The result has no UnitData yet;
// attach_data_to_unit adds it. Without a skeleton nothing is built.
std::unique_ptr<UnitRoot> UnitGlob::assemble_base_unit(const std::string& unit_name,
                                                       std::unique_ptr<UnitSkeleton> skeleton_owned) {
    ENG_DEV_CHECK(skeleton_owned != nullptr, "assemble_base_unit: unit_skeleton is required");
    if (!skeleton_owned) return nullptr;

    auto root_owned = std::make_unique<UnitRoot>();
    auto body_owned = std::make_unique<UnitBody>();
    auto info_owned = std::make_unique<UnitInfo>();
    auto deck_owned = std::make_unique<SkillDeck>();
    auto passives_owned = std::make_unique<PassiveManager>();
    auto tracker_owned = std::make_unique<UnitMapSpaceTracker>();
    auto arrow_owned = std::make_unique<UnitArrow>();
    auto mount_owned = std::make_unique<UnitMount>();

    // Moving a unique_ptr does not move its object, so these pointers stay valid after the owners
    // have gone into the tree below.
    UnitRoot* root = root_owned.get();
    UnitBody* body = body_owned.get();
    UnitInfo* info = info_owned.get();
    SkillDeck* deck = deck_owned.get();
    PassiveManager* passives = passives_owned.get();
    UnitMapSpaceTracker* tracker = tracker_owned.get();
    UnitArrow* arrow = arrow_owned.get();
    UnitSkeleton* skeleton = skeleton_owned.get();
    UnitMount* mount = mount_owned.get();

    // A unit named Wolf gets WolfRoot, WolfBody and so on. UnitInfo writes its node name to the
    // log, while display_name keeps the bare name and is what a victim stores as killed_by_name.
    root->set_name(unit_name + "Root");
    body->set_name(unit_name + "Body");
    info->set_name(unit_name + "Info");
    deck->set_name(unit_name + "SkillDeck");
    passives->set_name(unit_name + "PassiveManager");
    tracker->set_name(unit_name + "MapSpaceTracker");
    arrow->set_name(unit_name + "Arrow");
    skeleton->set_name(unit_name + "Skeleton");
    mount->set_name(unit_name + "Mount");
    info->display_name = unit_name;

    // Links run both ways because parts find each other through the root; UnitInfo, for one,
    // reaches its record as unit_root->unit_data. They are set before any add_child, so a part
    // entering the tree already finds its neighbours.
    root->unit_body = body;
    body->unit_root = root;
    root->unit_info = info;
    info->unit_root = root;
    root->skill_deck = deck;
    deck->unit_root = root;
    root->passive_manager = passives;
    passives->set_unit_root(root);
    root->map_space_tracker = tracker;
    tracker->unit_root = root;
    root->skeleton = skeleton;
    skeleton->unit_root = root;
    root->unit_arrow = arrow;
    arrow->unit_root = root;
    root->unit_mount = mount;
    mount->unit_root = root;

    // Handlers of one signal run in connection order: on death the skeleton, then the arrow, then the body.
    body->facing_check_requested.connect(skeleton, &UnitSkeleton::request_facing_from_vector);
    body->started_moving.connect(skeleton, &UnitSkeleton::started_moving);
    body->stopped_moving.connect(skeleton, &UnitSkeleton::stopped_moving);
    info->died.connect(skeleton, &UnitSkeleton::play_death_animation);
    info->revived.connect(skeleton, &UnitSkeleton::reverse_death_animation);
    // died carries no argument of its own; the bound DEATH is what add_type receives, and revived
    // takes the same type off again.
    info->died.connect(arrow, &UnitArrow::add_type, eng::ConnectFlags::NONE, UnitArrow::ArrowType::DEATH);
    info->revived.connect(arrow, &UnitArrow::remove_type, eng::ConnectFlags::NONE,
                          UnitArrow::ArrowType::DEATH);
    info->died.connect(body, &UnitBody::on_dead);
    info->revived.connect(body, &UnitBody::on_revived);
    info->staggered.connect(tracker, &UnitMapSpaceTracker::stagger);
    info->unstaggered.connect(tracker, &UnitMapSpaceTracker::unstagger);
    info->boon_added.connect(skeleton, &UnitSkeleton::on_received_boon);
    info->current_overcast_updated.connect(skeleton, &UnitSkeleton::on_overcast_updated);
    // The deck runs on time_ticked, which carries seconds, and not on speed_ticked, whose amount
    // is scaled by the agility ratio.
    info->time_ticked.connect(deck, &SkillDeck::on_speed_ticked);
    deck->skill_cast.connect(skeleton, &UnitSkeleton::play_skill_animation);

    // From here the tree owns the parts and root_owned owns the tree. Arrow, shadow and skeleton
    // hang under the tracker and not directly under the root.
    root->add_child(std::move(body_owned));
    root->add_child(std::move(tracker_owned));
    root->add_child(std::move(info_owned));
    root->add_child(std::move(mount_owned));
    root->add_child(std::move(deck_owned));
    root->add_child(std::move(passives_owned));
    tracker->add_child(std::move(arrow_owned));
    auto shadow = std::make_unique<GroundShadow>();
    shadow->set_name(unit_name + "GroundShadow");
    // Sized once from the skeleton's height, so model_height has to be final before assembly.
    shadow->set_half_width(GroundShadow::half_width_for(skeleton->model_height));
    tracker->add_child(std::move(shadow));
    tracker->add_child(std::move(skeleton_owned));

    auto clickable_owned = std::make_unique<UnitClickable>();
    UnitClickable* clickable = clickable_owned.get();
    clickable->set_name(unit_name + "Clickable");
    root->unit_clickable = clickable;
    clickable->unit_root = root;
    body->add_child(std::move(clickable_owned));
    // The hitbox is optional; a skeleton without a node of that name adds no shapes to the
    // clickable.
    if (eng::Node* hitbox = skeleton->get_node_or_null("Hitbox")) clickable->adopt_shapes_from(hitbox);

    return root_owned;
}

std::unique_ptr<UnitRoot> UnitGlob::assemble_unit(std::shared_ptr<UnitData> data,
                                                  std::unique_ptr<UnitSkeleton> skeleton,
                                                  const std::string& unit_name, Team team) {
    auto root = assemble_base_unit(unit_name, std::move(skeleton));
    if (!root) return nullptr;
    // Must come before the record is attached, since attach_data_to_unit picks the navigation
    // layer from the team.
    root->get_unit_info()->team = team;
    attach_data_to_unit(std::move(data), root.get());
    return root;
}

// Ties one record to one root, in both directions. The record must not belong to another live
// root; attaching to a root that already has a different record replaces that one.
void UnitGlob::attach_data_to_unit(std::shared_ptr<UnitData> data, UnitRoot* root) {
    ENG_DEV_CHECK(data != nullptr, "attach_data_to_unit: unit_data is required");
    ENG_DEV_CHECK(root != nullptr, "attach_data_to_unit: unit_root is required");
    if (!data || !root) return;
    // Read only by the check below, so it would count as unused in a build where the check expands
    // to nothing.
    [[maybe_unused]] UnitRoot* previous = data->unit_root.get();
    ENG_DEV_CHECK(previous == nullptr || previous == root,
                  "attach_data_to_unit: unit_data already attached to a live unit_root");

    UnitInfo* info = root->get_unit_info();
    SkillDeck* deck = root->get_skill_deck();
    // A hub given another record lets the previous one go: it hears it no more and no longer points at it.
    if (const std::shared_ptr<UnitData> old = root->unit_data; old && old != data) {
        // These mirror the connections made further down; a signal added there needs its
        // disconnect here, or the old record would go on changing this unit.
        if (deck) old->skill_map_updated.disconnect(deck, &SkillDeck::on_skill_map_updated);
        if (info) {
            old->max_health_changed.disconnect(info, &UnitInfo::on_max_health_changed);
            old->base_strength_changed.disconnect(info, &UnitInfo::on_strength_changed);
            old->base_agility_changed.disconnect(info, &UnitInfo::on_agility_changed);
            old->base_cunning_changed.disconnect(info, &UnitInfo::on_cunning_changed);
        }
        // Cleared only if it still names this root, so a link to some other root is left alone.
        if (old->unit_root.get() == root) old->unit_root.reset();
    }
    root->unit_data = data;
    data->unit_root = root;
    // Health goes to the hub's record while it is this one; a record let go may already be freed.
    std::weak_ptr<UnitData> record = data;
    if (info) {
        // This handler is not among the disconnects above, so after record A is replaced by B the
        // one made for A still runs. It then finds that get_unit_data() is B and does nothing. The
        // weak pointer keeps the handler from prolonging the record's life.
        info->current_health_updated.connect(info, [info, record](int health) {
            if (auto held = record.lock(); held && held.get() == info->get_unit_data())
                held->set_health(health);
        });
    }
    if (deck) data->skill_map_updated.connect(deck, &SkillDeck::on_skill_map_updated);
    if (info) {
        data->max_health_changed.connect(info, &UnitInfo::on_max_health_changed);
        data->base_strength_changed.connect(info, &UnitInfo::on_strength_changed);
        data->base_agility_changed.connect(info, &UnitInfo::on_agility_changed);
        data->base_cunning_changed.connect(info, &UnitInfo::on_cunning_changed);
    }
    // Comes last because the layer depends on the record's type, which is found through
    // root->unit_data.
    if (UnitBody* body = root->get_unit_body()) body->set_nav_layers(get_nav_layer_for_unit(root));
}

// Builds a helper that belongs to master and fights on its side. Returns nullptr without a master
// or when the skeleton scene cannot be used. An id of 7 gives nodes named Companion_7Root,
// Companion_7Body and so on.
std::unique_ptr<UnitRoot> UnitGlob::assemble_companion_unit(const std::string& companion_id,
                                                            UnitRoot* master) {
    ENG_DEV_CHECK(master != nullptr, "assemble_companion_unit: master is required");
    if (!master) return nullptr;
    std::unique_ptr<UnitSkeleton> skeleton = instantiate_skeleton(CompanionSkeletonScene);
    if (!skeleton) return nullptr;
    // A master without UnitInfo counts as PARTY.
    const Team team = master->get_unit_info() ? master->get_unit_info()->team : Team::PARTY;
    auto root =
        assemble_unit(UnitDataFactory::companion(), std::move(skeleton), "Companion_" + companion_id, team);
    if (!root) return nullptr;
    root->master = master;
    // The starting colour stays white, so a flash that ends on it also ends the tint.
    if (UnitSkeleton* s = root->get_skeleton()) s->set_display_color(COMPANION_TINT);
    // Only companions of a foe get the FOE arrow; those of the party start without an arrow type
    // from here.
    if (team == Team::FOE) {
        if (UnitArrow* arrow = root->get_unit_arrow()) arrow->add_type(UnitArrow::ArrowType::FOE);
    }
    return root;
}

// Builds a unit on the PARTY team. Its navigation layer still differs from the party's when the
// record's type is NPC, because get_nav_layer_for_unit looks at the type before the team.
std::unique_ptr<UnitRoot> UnitGlob::assemble_npc(
    const std::string& unit_name, const std::string& skeleton_scene, std::vector<std::string> task_tags,
    std::vector<eng::Vector2> anchors, std::vector<eng::Vector2> wander_polygon, std::string dialogue_id) {
    std::unique_ptr<UnitSkeleton> skeleton = instantiate_skeleton(skeleton_scene);
    ENG_DEV_CHECK(skeleton != nullptr, "assemble_npc: skeleton_scene root must extend UnitSkeleton");
    if (!skeleton) return nullptr;
    auto data = UnitDataFactory::npc(std::move(task_tags), std::move(anchors), std::move(wander_polygon),
                                     std::move(dialogue_id));
    auto root = assemble_unit(std::move(data), std::move(skeleton), unit_name, Team::PARTY);
    if (!root) return nullptr;
    // Its death and revival connections go with the arrow.
    if (UnitArrow* arrow = root->get_unit_arrow()) arrow->queue_free();
    // queue_free delays the deletion, so the link is cleared at once to keep get_unit_arrow from
    // handing out a node that is about to go.
    root->unit_arrow.reset();
    return root;
}

unsigned UnitGlob::get_nav_layer_for_unit(const UnitRoot* root) {
    // Without a root or a record the answer is the party layer, as it is below for a unit without
    // UnitInfo.
    if (!root || !root->unit_data) return NAV_LAYER_PARTY;
    // Has to precede the team test: assemble_npc puts its units on the PARTY team, and they would
    // otherwise get the party layer.
    if (root->unit_data->unit_type == Type::NPC) return NAV_LAYER_NPC;
    const UnitInfo* info = root->get_unit_info();
    return (!info || info->team == Team::PARTY) ? NAV_LAYER_PARTY : NAV_LAYER_FOE;
}

// Leaves movement controllers running, unlike the two functions below. The body owns the
// controller; the returned pointer is borrowed, and is nullptr when the unit has no body.
InputController* UnitGlob::add_input_controller_to_unit(UnitRoot* root) {
    UnitBody* body = root ? root->get_unit_body() : nullptr;
    if (!body) return nullptr;
    auto controller = std::make_unique<InputController>();
    controller->unit_body = body;
    InputController* raw = controller.get();
    root->input_controller = raw;
    body->add_child(std::move(controller));
    return raw;
}

// Sends the unit to a point, replacing any follow or move-to order in progress. The body is
// checked first, so a failed call leaves the current movement untouched.
MoveToController* UnitGlob::add_move_to_controller_to_unit(UnitRoot* root, eng::Vector2 point) {
    UnitBody* body = root ? root->get_unit_body() : nullptr;
    if (!body) return nullptr;
    // Must run before the new controller is stored in the root, or it would kill the one just
    // made.
    end_movement_controllers(root);
    auto controller = std::make_unique<MoveToController>();
    controller->move_to_point = point;
    controller->unit_body = body;
    MoveToController* raw = controller.get();
    root->move_to_controller = raw;
    body->add_child(std::move(controller));
    return raw;
}

// Follows target in place of any earlier movement order. As above, the arguments are checked
// before the old controllers are ended, so a null target does not stop a moving unit.
FollowNodeController* UnitGlob::create_follow_node(UnitRoot* root, eng::Node* target, double radius,
                                                   bool free_on_arrival) {
    // dynamic_cast turns a null target into null, so this check covers a missing target as well as
    // one of the wrong type.
    ENG_DEV_CHECK(dynamic_cast<eng::Node2D*>(target) != nullptr || dynamic_cast<UnitRoot*>(target) != nullptr,
                  "create_follow_node: target must be a node with a world position");
    UnitBody* body = root ? root->get_unit_body() : nullptr;
    if (!body || !target) return nullptr;
    end_movement_controllers(root);
    auto controller = std::make_unique<FollowNodeController>();
    controller->move_to_node = target;
    controller->final_point_radius = radius;
    controller->free_on_arrival = free_on_arrival;
    // The controller is filled in completely before add_child, so it has its body and target by
    // the time it enters the tree.
    controller->unit_body = body;
    FollowNodeController* raw = controller.get();
    root->follow_node_controller = raw;
    body->add_child(std::move(controller));
    return raw;
}

}  // namespace quib
