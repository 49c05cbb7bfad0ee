/*
 * Assembles whole units from a record, a skeleton and a team, and checks that the parts find each
 * other and react together. Control mostly runs through the hub: body signals drive the skeleton,
 * battle state drives the tracker, arrow and skill deck, and health flows back into the record
 * while stat changes flow out of it. Other tests replace or free one side of these links and check
 * that the other side lets go. The rest cover navigation layers, non-player characters,
 * companions, click shapes, movement controllers, and the conversions between facings, vectors,
 * names and ranks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/physics/collision_shape_2d.h"
#include "engine/render/canvas.h"
#include "main/passive/passive_manager.h"
#include "main/skill/skill.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/skeleton/ground_shadow.h"
#include "main/unit/skill_deck.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_clickable.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_mount.h"
#include "main/zone/map/map.h"
#include "main/zone/zone_glob.h"
#include "main/zone/zone_system.h"
#include "tests/unit/unit_test_support.h"

namespace quib {
namespace {

using test::UnitWorld;

constexpr const char* PrisonerScene = "main/npc/imperium_prison/imperium_prisoner/skeleton";

// Names come back in child order, so comparing the lists pins the order of the parts as well as
// their presence.
std::vector<std::string> child_names(const eng::Node* node) {
    std::vector<std::string> names;
    for (const eng::Node* child : node->get_children()) names.push_back(child->get_name());
    return names;
}

// The unit's name is the prefix of its own parts, while the body's collision shape and navigation
// agent keep plain type names. Code that looks a part up by name depends on this, as the shadow
// test below does.
TEST(UnitAssembly, PartsAreNamedAfterTheUnitAndLinkedBothWays) {
    UnitWorld world;
    UnitRoot* unit = world.spawn(UnitWorld::record(), "Bandito");
    EXPECT_EQ(unit->get_name(), "BanditoRoot");
    EXPECT_EQ(child_names(unit),
              (std::vector<std::string>{"BanditoBody", "BanditoMapSpaceTracker", "BanditoInfo",
                                        "BanditoMount", "BanditoSkillDeck", "BanditoPassiveManager"}));
    EXPECT_EQ(child_names(unit->get_map_space_tracker()),
              (std::vector<std::string>{"BanditoArrow", "BanditoGroundShadow", "BanditoSkeleton"}));
    EXPECT_EQ(child_names(unit->get_unit_body()),
              (std::vector<std::string>{"CollisionShape2D", "NavigationAgent2D", "BanditoClickable"}));
    EXPECT_EQ(unit->get_unit_info()->display_name, "Bandito");

    // The way back matters as much as the way down, because a part reaches its siblings through
    // the hub, as WatchingSkeleton does further on.
    EXPECT_EQ(unit->get_unit_body()->unit_root.get(), unit);
    EXPECT_EQ(unit->get_unit_info()->unit_root.get(), unit);
    EXPECT_EQ(unit->get_skill_deck()->unit_root.get(), unit);
    EXPECT_EQ(unit->passive_manager->unit_root, unit);
    EXPECT_EQ(unit->get_map_space_tracker()->unit_root.get(), unit);
    EXPECT_EQ(unit->get_skeleton()->unit_root.get(), unit);
    EXPECT_EQ(unit->get_unit_arrow()->unit_root.get(), unit);
    EXPECT_EQ(unit->unit_mount->unit_root.get(), unit);
    EXPECT_EQ(unit->unit_clickable->unit_root.get(), unit);
    EXPECT_EQ(unit->unit_data->unit_root.get(), unit);
}

TEST(UnitAssembly, EachUnitStandsOnASoftShadowAsWideAsItsFigureIsTall) {
    UnitWorld world;
    // Spawns a foe of the given height and finds its shadow by name. The cast gives null when the
    // node is missing or of another type, and the assertions below stop the test on that.
    auto shadow_of = [&world](const char* name, int model_height) {
        auto skeleton = std::make_unique<UnitSkeleton>();
        skeleton->model_height = model_height;
        UnitRoot* unit = world.spawn(UnitWorld::record(), name, UnitTeam::FOE, std::move(skeleton));
        return dynamic_cast<GroundShadow*>(
            unit->get_map_space_tracker()->get_node_or_null(std::string(name) + "GroundShadow"));
    };
    GroundShadow* flask = shadow_of("Flask", 110);
    GroundShadow* giant = shadow_of("Giant", 200);
    ASSERT_NE(flask, nullptr);
    ASSERT_NE(giant, nullptr);
    // The heights are 200 and 110, a ratio of about 1.82, so a width in proportion to height
    // clears the factor of 1.5 with room to spare.
    EXPECT_GT(giant->get_half_width(), flask->get_half_width() * 1.5);
    // One patch on the ground, flatter than wide, dark in the middle and gone at its rim.
    eng::Canvas canvas;
    // Drawing straight into a canvas needs no frame or window and leaves the vertices to be
    // measured.
    giant->_draw(canvas);
    ASSERT_EQ(canvas.commands().size(), 1u);
    const std::vector<eng::Vertex>& v = canvas.vertices();
    ASSERT_FALSE(v.empty());
    // Extents are taken as distances from the local origin, so they match the half width only if
    // the patch is centred there. The alpha starts at 1 so that the rim can pull it down.
    double widest = 0.0, tallest = 0.0, clearest = 1.0;
    for (const eng::Vertex& p : v) {
        widest = std::max(widest, std::abs(double(p.x)));
        tallest = std::max(tallest, std::abs(double(p.y)));
        clearest = std::min(clearest, double(p.a));
    }
    EXPECT_NEAR(widest, giant->get_half_width(), 1e-3);
    EXPECT_LT(tallest, widest * 0.5);
    // The first vertex is the centre of the patch, so it stands for the dark middle.
    EXPECT_GT(v.front().a, 0.25f) << "the middle is dark";
    EXPECT_EQ(clearest, 0.0) << "the rim fades out";
}

// The rim of a patch small on screen is as round with fewer segments; zoomed in, it gets more, up to its
// full count, and stays within a quarter pixel of the true ellipse.
TEST(UnitAssembly, AShadowSpendsOnItsRimTheSegmentsItsSizeOnScreenNeeds) {
    // This shadow is never put in a tree: a half width and a canvas are all that drawing it takes
    // here.
    GroundShadow shadow;
    shadow.set_half_width(11.0);
    // Draws once at the given scale and works the segment count back from the vertices. With one
    // centre and two rings, n segments make 1 + 2n vertices, so 49 vertices mean 24 segments.
    auto rim_points = [&shadow](double pixel_scale) {
        // The scale is shared by the whole canvas class, so it is put back to 1 after the draw and
        // does not leak into other tests.
        eng::Canvas::set_text_raster_scale(pixel_scale);
        eng::Canvas canvas;
        shadow._draw(canvas);
        eng::Canvas::set_text_raster_scale(1.0);
        // A centre, then a core ring and the rim with a point per segment each.
        return (canvas.vertices().size() - 1) / 2;
    };
    const size_t small = rim_points(1.0), zoomed = rim_points(4.0);
    EXPECT_LT(small, size_t(GroundShadow::Segments));
    EXPECT_GE(small, size_t(GroundShadow::MinSegments));
    // The gap between a chord and its arc is r * (1 - cos(pi / n)). For a radius of 11, 15
    // segments leave about 0.24 pixel and 14 leave about 0.28, so a count under 15 fails here.
    EXPECT_LE(11.0 * (1 - std::cos(eng::PI / double(small))), 0.25);
    EXPECT_EQ(zoomed, size_t(GroundShadow::Segments));
    // A third draw at the first scale shows that the count depends on the current scale and not on
    // the larger one before it.
    EXPECT_EQ(rim_points(1.0), small) << "back at its size, back to its count";
}

// Records what the other parts looked like when the death animation started.
class WatchingSkeleton : public UnitSkeleton {
public:
    // Lets the base class play the death first, then reads the arrow and the body while the news
    // of the death is still on its way to them.
    void play_death_animation() override {
        UnitSkeleton::play_death_animation();
        UnitRoot* root = unit_root.get();
        arrow_marked_first = root->get_unit_arrow()->has_type(UnitArrow::ArrowType::DEATH);
        body_dead_first = root->get_unit_body()->is_dead;
    }
    // Both flags start as true, so the test also fails if the override is never called.
    bool arrow_marked_first = true;
    bool body_dead_first = true;
};

// Pins the order in which a death is passed on. The skeleton must see the arrow and the body still
// untouched, and once the damage call returns the three of them must agree.
TEST(UnitAssembly, ADeathReachesSkeletonThenArrowThenBody) {
    UnitWorld world;
    auto skeleton = std::make_unique<WatchingSkeleton>();
    // The pointer is taken before ownership moves into the unit, because the test reads the flags
    // afterwards.
    WatchingSkeleton* watching = skeleton.get();
    UnitRoot* unit = world.spawn(UnitWorld::record(10), "Bandito", UnitTeam::PARTY, std::move(skeleton));
    // 30 damage on 10 health kills in one packet, and the null stands for no attacking unit.
    unit->get_unit_info()->apply_damage_packet(DamagePacket(nullptr, 30, DamagePacket::DamageType::DIRECT));
    EXPECT_TRUE(watching->is_dead);
    EXPECT_FALSE(watching->arrow_marked_first);
    EXPECT_FALSE(watching->body_dead_first);
    EXPECT_TRUE(unit->get_unit_arrow()->has_type(UnitArrow::ArrowType::DEATH));
    EXPECT_TRUE(unit->get_unit_body()->is_dead);

    // Healing a dead unit brings it back, and the same three parts must undo their death state
    // without a frame being stepped.
    unit->get_unit_info()->heal_damage(5);
    EXPECT_FALSE(watching->is_dead);
    EXPECT_FALSE(unit->get_unit_arrow()->has_type(UnitArrow::ArrowType::DEATH));
    EXPECT_FALSE(unit->get_unit_body()->is_dead);
}

TEST(UnitAssembly, BattleStateAndBodySignalsReachTheirParts) {
    UnitWorld world;
    UnitRoot* unit = world.spawn(UnitWorld::record());
    UnitInfo* info = unit->get_unit_info();
    UnitBody* body = unit->get_unit_body();
    // The horizontal part is the larger one, 4 against 3, and negative, hence LEFT.
    body->facing_check_requested.emit({-4.0, 3.0});
    EXPECT_EQ(unit->get_skeleton()->current_facing, UnitFacing::LEFT);
    body->started_moving.emit();
    EXPECT_TRUE(unit->get_skeleton()->is_moving);
    body->stopped_moving.emit();
    EXPECT_FALSE(unit->get_skeleton()->is_moving);
    info->deal_stagger(3.0);
    // The tracker has a stagger object while stagger is above zero, and its handle must read null
    // as soon as stagger is set to zero.
    EXPECT_NE(unit->get_map_space_tracker()->staggered.get(), nullptr);
    info->set_current_stagger_to_zero();
    EXPECT_EQ(unit->get_map_space_tracker()->staggered.get(), nullptr);
    info->add_overcast(1.5);
    EXPECT_TRUE(unit->get_skeleton()->is_overcast_glowing);
    SkillDeck* deck = unit->get_skill_deck();
    deck->add_skill(0, "backstab");
    // The skill is put into the hand directly, so the test does not depend on how cards are drawn.
    deck->hand.push_back(deck->skill_list.back());
    deck->hand.back()->cooldown_current = 2.0;
    // Half a second of the unit's time takes the cooldown from 2.0 to 1.5. The tick is given to
    // the battle state, not to the deck, which shows that the two are connected.
    info->tick_speed(0.5);
    EXPECT_DOUBLE_EQ(deck->hand.back()->cooldown_current, 1.5) << "the hand cools down on the unit's clock";
}

// Data runs both ways: damage to the battle state is written to the record, 40 - 15 = 25, and
// edits of the record show up in the battle state and the deck at once.
TEST(UnitAssembly, TheRecordFollowsHealthAndTheBattleStateFollowsTheRecord) {
    UnitWorld world;
    auto data = UnitWorld::record(40);
    UnitRoot* unit = world.spawn(data);
    UnitInfo* info = unit->get_unit_info();
    info->apply_damage_packet(DamagePacket(nullptr, 15, DamagePacket::DamageType::DOT));
    EXPECT_EQ(data->current_health, 25);
    data->set_stat_value(UnitStat::AGILITY, 12);
    data->add_stat_value(UnitStat::STRENGTH, 4);
    data->subtract_stat_value(UnitStat::CUNNING, 2);
    // The array is ordered strength, agility, cunning. The stats start at zero and may go below
    // it, so taking 2 from cunning gives -2.
    EXPECT_EQ(info->base_stats, (std::array<int, 3>{4, 12, -2}));
    data->set_max_health(90);
    EXPECT_EQ(info->max_health, 90);
    // The part after the bar is the skill's name. The deck must be empty before this, or the size
    // check fails.
    data->add_skill_key("base|punch");
    ASSERT_EQ(unit->get_skill_deck()->skill_list.size(), 1u);
    EXPECT_EQ(unit->get_skill_deck()->skill_list.front()->skill_name, "punch");
}

TEST(UnitAssembly, AFreedUnitLeavesItsRecordFreeAndUnheard) {
    UnitWorld world;
    auto data = UnitWorld::record();
    UnitRoot* unit = world.spawn(data);
    unit->destroy_unit();
    // Deletion waits for a frame, so one step is run before the record is examined.
    world.tree.step(1.0 / 60);
    EXPECT_EQ(data->unit_root.get(), nullptr);
    // These setters emit to whoever is still connected, so a connection left over from the freed
    // hub would be hit here. The count below confirms that none remains on the agility signal.
    data->set_stat_value(UnitStat::AGILITY, 3);
    data->set_max_health(7);
    EXPECT_EQ(data->base_agility_changed.get_connection_count(), 0u);
    // The record can be attached to a new hub.
    UnitRoot* again = world.spawn(data, "Again");
    EXPECT_EQ(data->unit_root.get(), again);
}

// A hub given another record follows that one alone, whether the first is still held or already freed.
TEST(UnitAssembly, AHubGivenAnotherRecordLetsTheFirstGo) {
    for (bool first_still_held : {true, false}) {
        // Names the case in a failure message, since both run through the same checks.
        SCOPED_TRACE(first_still_held);
        UnitWorld world;
        auto first = UnitWorld::record(40);
        UnitRoot* unit = world.spawn(first);
        UnitInfo* info = unit->get_unit_info();
        auto second = UnitWorld::record(40);
        // Attaching must do two things: link the new record and the hub both ways, and undo the
        // old record's link and connections.
        UnitGlob::attach_data_to_unit(second, unit);
        EXPECT_EQ(unit->unit_data, second);
        EXPECT_EQ(second->unit_root.get(), unit);
        if (first_still_held) {
            EXPECT_EQ(first->unit_root.get(), nullptr);
            // Changes to the dropped record must no longer reach the hub, so agility, at index 1,
            // stays 0 and the maximum stays 40.
            first->set_stat_value(UnitStat::AGILITY, 9);
            first->set_max_health(999);
            EXPECT_EQ(info->base_stats[1], 0);
            EXPECT_EQ(info->max_health, 40);
        } else {
            first.reset();  // the hub held the only other reference
        }
        // The hub is used after the old record has gone, so a leftover path to it would be
        // exercised here. The 15 damage lands on the second record and leaves the first at 40.
        info->apply_damage_packet(DamagePacket(nullptr, 15, DamagePacket::DamageType::DOT));
        EXPECT_EQ(second->current_health, 25);
        if (first) {
            EXPECT_EQ(first->current_health, 40);
        }
        second->set_stat_value(UnitStat::AGILITY, 4);
        EXPECT_EQ(info->base_stats[1], 4);
    }
}

TEST(UnitAssembly, NavigationLayersByRecordAndTeam) {
    UnitWorld world;
    // Assembled from a name and a skeleton alone, without a record or a team, which is the case
    // that falls back to the party layer.
    auto bare = UnitGlob::assemble_base_unit("Bare", std::make_unique<UnitSkeleton>());
    EXPECT_EQ(UnitGlob::get_nav_layer_for_unit(bare.get()), UnitGlob::NAV_LAYER_PARTY);
    // None of these units enters the tree, so the layer must already be on the body when assembly
    // returns.
    auto foe =
        UnitGlob::assemble_unit(UnitWorld::record(), std::make_unique<UnitSkeleton>(), "Foe", UnitTeam::FOE);
    EXPECT_EQ(foe->get_unit_body()->get_nav_layers(), UnitGlob::NAV_LAYER_FOE);
    auto ally = UnitGlob::assemble_unit(UnitWorld::record(), std::make_unique<UnitSkeleton>(), "Ally",
                                        UnitTeam::PARTY);
    EXPECT_EQ(ally->get_unit_body()->get_nav_layers(), UnitGlob::NAV_LAYER_PARTY);
    auto npc = UnitGlob::assemble_npc("Villager", PrisonerScene, {"sweep"});
    EXPECT_EQ(npc->get_unit_body()->get_nav_layers(), UnitGlob::NAV_LAYER_NPC);
}

// Two tracker children instead of three show that the arrow is absent and not merely hidden.
// Passing on the death must then cope with a null arrow and still reach the skeleton.
TEST(UnitAssembly, ANonPlayerCharacterHasNoArrowAndDiesWithoutOne) {
    UnitWorld world;
    UnitRoot* npc = static_cast<UnitRoot*>(world.main->add_child(
        UnitGlob::assemble_npc("Villager", PrisonerScene, {"sweep"}, {{1, 2}}, {}, "hello")));
    EXPECT_EQ(npc->get_unit_arrow(), nullptr);
    world.tree.step(1.0 / 60);
    EXPECT_EQ(npc->get_map_space_tracker()->get_child_count(), 2);
    EXPECT_EQ(npc->unit_data->dialogue_id, "hello");
    // Five points are enough to kill, so the character's health may not be raised above that
    // without changing the test.
    npc->get_unit_info()->apply_damage_packet(DamagePacket(nullptr, 5, DamagePacket::DamageType::DIRECT));
    EXPECT_TRUE(npc->get_unit_info()->is_dead);
    EXPECT_TRUE(npc->get_skeleton()->is_dead);
}

TEST(UnitAssembly, WipingNonPlayerCharactersLeavesTheOtherUnitsOnTheMap) {
    UnitWorld world;
    ZoneGlob::get().wipe_npcs();  // no map: nothing happens
    auto* zone = static_cast<ZoneSystem*>(world.main->add_child(std::make_unique<ZoneSystem>()));
    auto* map = static_cast<Map*>(world.main->add_child(std::make_unique<Map>()));
    zone->map = map;
    // Characters to be wiped and units to be kept alternate, so a loop that skips an entry after
    // removing one, or drops the wrong one, would leave the wrong names.
    map->add_unit_to_map(UnitGlob::assemble_npc("Villager", PrisonerScene, {"sweep"}));
    map->add_unit_to_map(UnitGlob::assemble_unit(UnitWorld::record(), std::make_unique<UnitSkeleton>(),
                                                 "Brute", UnitTeam::FOE));
    map->add_unit_to_map(UnitGlob::assemble_npc("Guard", PrisonerScene, {"patrol"}));
    auto hero = UnitWorld::record();
    hero->unit_type = UnitType::HERO;
    map->add_unit_to_map(
        UnitGlob::assemble_unit(hero, std::make_unique<UnitSkeleton>(), "Hero", UnitTeam::PARTY));
    // Both pointers are taken before the wipe, because the map's list no longer holds the villager
    // afterwards.
    UnitRoot* villager = map->map_units[0].get();
    UnitMapSpaceTracker* tracker = villager->get_map_space_tracker();

    ZoneGlob::get().wipe_npcs();
    ASSERT_EQ(map->map_units.size(), 2u);
    EXPECT_EQ(map->map_units[0]->get_name(), "BruteRoot");
    EXPECT_EQ(map->map_units[1]->get_name(), "HeroRoot");
    // The list shrinks at once but the nodes are only queued, so they can still be read here.
    // After the next step they may not be touched.
    EXPECT_TRUE(villager->is_queued_for_deletion());
    // The tracker is checked on its own, so that it is not left behind when its unit goes.
    EXPECT_TRUE(tracker->is_queued_for_deletion());
    world.tree.step(1.0 / 60);
    EXPECT_EQ(map->get_child_count(), 2);
    zone->map = nullptr;
}

// A companion has no team argument of its own. It takes the team from the master, and the foe mark
// on the arrow follows from that.
TEST(UnitAssembly, CompanionsTakeTheirMastersSideAndTint) {
    UnitWorld world;
    UnitRoot* foe = world.spawn(UnitWorld::record(), "Brute", UnitTeam::FOE);
    UnitRoot* hero = world.spawn(UnitWorld::record(), "Hero", UnitTeam::PARTY);
    auto foe_pet = UnitGlob::assemble_companion_unit("beaker", foe);
    auto hero_pet = UnitGlob::assemble_companion_unit("beaker", hero);
    EXPECT_EQ(foe_pet->get_name(), "Companion_beakerRoot");
    EXPECT_EQ(foe_pet->master.get(), foe);
    EXPECT_EQ(foe_pet->get_unit_info()->team, UnitTeam::FOE);
    EXPECT_TRUE(foe_pet->get_unit_arrow()->has_type(UnitArrow::ArrowType::FOE));
    EXPECT_FALSE(hero_pet->get_unit_arrow()->has_type(UnitArrow::ArrowType::FOE));
    // The tint goes on the current colour while the starting colour stays white, so the two must
    // not be merged.
    EXPECT_EQ(hero_pet->get_skeleton()->current_color, eng::Color(0.55, 0.9, 1.0, 1.0));
    EXPECT_EQ(hero_pet->get_skeleton()->starting_color, eng::Color(1.0, 1.0, 1.0, 1.0));
    EXPECT_EQ(hero_pet->unit_data->unit_type, UnitType::COMPANION);
}

TEST(UnitAssembly, AHitboxGivesTheClickableAreaItsShapes) {
    auto skeleton = std::make_unique<UnitSkeleton>();
    auto hitbox = std::make_unique<eng::Node2D>();
    // The hitbox is found by this name, so it must be set before the skeleton is handed to
    // assembly.
    hitbox->set_name("Hitbox");
    auto* outline =
        hitbox->create_child<eng::CollisionPolygon2D>(std::vector<eng::Vector2>{{-10, 0}, {10, 0}, {0, -60}});
    skeleton->add_child(std::move(hitbox));
    auto unit = UnitGlob::assemble_base_unit("Boxed", std::move(skeleton));
    UnitClickable* clickable = unit->unit_clickable.get();
    ASSERT_EQ(clickable->get_child_count(), 1) << "its own rectangle gave way to the hitbox's outline";
    // Comparing pointers shows that the very same polygon was moved over, not a copy of it.
    EXPECT_EQ(clickable->get_child(0), outline);

    auto plain = std::make_unique<UnitSkeleton>();
    // A hitbox without shapes must not replace the default one, or the unit would have nothing to
    // click on.
    plain->create_child<eng::Node2D>()->set_name("Hitbox");
    auto unboxed = UnitGlob::assemble_base_unit("Unboxed", std::move(plain));
    ASSERT_EQ(unboxed->unit_clickable->get_child_count(), 1);
    EXPECT_NE(dynamic_cast<eng::CollisionShape2D*>(unboxed->unit_clickable->get_child(0)), nullptr)
        << "an empty hitbox leaves the clickable's own shape";
}

// Giving a unit a target point ends its following of another unit, but leaves the player's input
// controller in place.
TEST(UnitControllers, AMoveToControllerEndsTheFollowControllerFirst) {
    UnitWorld world;
    UnitRoot* unit = world.spawn(UnitWorld::record());
    UnitRoot* other = world.spawn(UnitWorld::record(), "Other");
    InputController* input = UnitGlob::add_input_controller_to_unit(unit);
    FollowNodeController* follow = UnitGlob::create_follow_node(unit, other->get_unit_body(), 40.0, true);
    EXPECT_EQ(follow->final_point_radius, 40.0);
    MoveToController* move = UnitGlob::add_move_to_controller_to_unit(unit, {100, 0});
    EXPECT_TRUE(follow->is_queued_for_deletion());
    EXPECT_FALSE(input->is_queued_for_deletion());
    EXPECT_EQ(unit->move_to_controller.get(), move);
    EXPECT_EQ(move->get_parent(), unit->get_unit_body());
    // The hub's handle must be clear already, although the controller itself is only queued for
    // deletion. Code that asks the hub in the same frame then sees no follower.
    EXPECT_EQ(unit->follow_node_controller.get(), nullptr);
    EXPECT_EQ(unit->input_controller.get(), input);
}

// The link is cleared on the partner only if it points back. A and B point at each other, so B is
// cleared. Later D points at B while B is paired with C, and destroying D must leave that pair
// alone.
TEST(UnitControllers, DestroyingAChatterClearsOnlyItsOwnPair) {
    UnitWorld world;
    UnitRoot* a = world.spawn(UnitWorld::record(), "A");
    UnitRoot* b = world.spawn(UnitWorld::record(), "B");
    UnitRoot* c = world.spawn(UnitWorld::record(), "C");
    a->chat_partner = b;
    b->chat_partner = a;
    a->destroy_unit();
    EXPECT_EQ(b->chat_partner.get(), nullptr);

    UnitRoot* d = world.spawn(UnitWorld::record(), "D");
    d->chat_partner = b;
    b->chat_partner = c;
    c->chat_partner = b;
    d->destroy_unit();
    EXPECT_EQ(b->chat_partner.get(), c);
    EXPECT_EQ(c->chat_partner.get(), b);
}

TEST(UnitGlobConversions, FacingsVectorsAndNames) {
    struct Case {
        eng::Vector2 v;
        UnitFacing facing;
    };
    // The larger component decides and a tie goes to the vertical one: (3, 3) and (-3, 3) are both
    // DOWN, while (-4, 3) is LEFT. Positive y is down, so (0, -1) is UP.
    for (const Case& c :
         {Case{{3, 3}, UnitFacing::DOWN}, Case{{-3, 3}, UnitFacing::DOWN}, Case{{-4, 3}, UnitFacing::LEFT},
          Case{{0, -1}, UnitFacing::UP}, Case{{5, -1}, UnitFacing::RIGHT}}) {
        EXPECT_EQ(UnitGlob::vector_to_facing(c.v), c.facing) << c.v.x << "," << c.v.y;
    }
    for (UnitFacing f : {UnitFacing::UP, UnitFacing::DOWN, UnitFacing::LEFT, UnitFacing::RIGHT}) {
        eng::Vector2 v = UnitGlob::facing_to_vector(f);
        // Going from facing to vector and back must return the same facing.
        EXPECT_EQ(UnitGlob::vector_to_facing(v), f);
        const double angle = UnitGlob::get_rotation_from_facing(f);
        // The angle is measured from the positive x axis towards positive y, and the vector has
        // length one. RIGHT is thus angle 0 with (1, 0), and DOWN is a quarter turn with (0, 1).
        EXPECT_NEAR(std::cos(angle), v.x, 1e-12);
        EXPECT_NEAR(std::sin(angle), v.y, 1e-12);
    }
    EXPECT_EQ(UnitGlob::facing_to_string(UnitFacing::LEFT), "LEFT");
    EXPECT_EQ(UnitGlob::get_stat_fullname(UnitStat::CUNNING), "CUNNING");
    EXPECT_EQ(UnitGlob::get_stat_shortname(UnitStat::AGILITY), "AGI");
    EXPECT_EQ(UnitGlob::get_rank_icon_path(UnitRank::RENOWNED), "assets/ui/rank/rank_renowned.png");
    // Numbers outside the range of ranks go to the nearest end: 9 becomes BOSS and -1 becomes
    // PATHETIC.
    EXPECT_EQ(UnitGlob::clamp_rank(9), UnitRank::BOSS);
    EXPECT_EQ(UnitGlob::clamp_rank(-1), UnitRank::PATHETIC);
}

}  // namespace
}  // namespace quib
