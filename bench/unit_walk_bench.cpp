// Twelve units in their heroes' figures walking a navigation mesh among walls, each following its own
// round of waypoints, as a field with a party, foes and townsfolk would. One item is one frame with one
// physics tick: the bodies' movement and slides, the controllers' path steering, the figures' poses
// turning and switching between idle and move, the arrows' bobs, the trackers and the tree around them,
// and with feedback on, a steady rain of damage numbers and effect popups over the walkers (about a
// dozen numbers and a few popups up at any time).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node2d.h"
#include "engine/core/scene_tree.h"
#include "engine/nav/nav_map.h"
#include "engine/nav/navigation_region_2d.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/physics/collision_shape_2d.h"
#include "main/effect/effect_glob.h"
#include "main/game_types.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/job/job_glob.h"
#include "main/rng/rng_system.h"
#include "main/ui/unit_feedback/unit_feedback_view.h"
#include "main/unit/controller/follow_node_controller.h"
#include "main/unit/controller/input_controller.h"
#include "main/unit/controller/move_to_controller.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_map_space_tracker.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace {

using namespace quib;
using eng::Vector2;

constexpr double FRAME = 1.0 / 60.0;

std::vector<Vector2> box(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A 1200 by 800 field cut by two walls with gaps: three walkable bands joined at the gaps.
class WalkingField {
public:
    WalkingField(int units, bool avoidance, bool feedback) : feedback_(feedback) {
        register_game_types();
        eng::set_log_to_stderr(false);
        auto scene = std::make_unique<eng::Node>("Main");
        auto* streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
        view_ = scene->create_child<UnitFeedbackView>();
        main_ = tree_.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main_);
        streams->seed_from_name("Walk");
        map_ = main_->create_child<eng::Node2D>();

        auto* ground = map_->create_child<eng::NavigationRegion2D>();
        ground->set_polygons({box(0, 0, 380, 800), box(380, 600, 420, 800), box(420, 0, 780, 800),
                              box(780, 0, 820, 200), box(820, 0, 1200, 800)});
        ground->set_navigation_layers(7);
        auto* walls = map_->create_child<eng::StaticBody2D>();
        walls->create_child<eng::CollisionPolygon2D>(box(380, 0, 420, 600));
        walls->create_child<eng::CollisionPolygon2D>(box(780, 200, 820, 800));
        walls->create_child<eng::CollisionPolygon2D>(box(0, 0, 1200, 800),
                                                     eng::CollisionPolygon2D::BuildMode::SEGMENTS);

        const std::vector<Vector2> round = {{100, 100}, {1100, 700}, {1100, 100}, {100, 700}, {600, 400}};
        for (int i = 0; i < units; ++i) {
            auto data = std::make_shared<UnitData>();
            data->unit_type = UnitType::HERO;
            data->max_health = data->current_health = 100;
            data->job_id = i % JobGlob::JOB_COUNT;
            auto root = UnitGlob::assemble_unit(
                data, UnitGlob::instantiate_skeleton(HeroGlob::get_skeleton_scene(data->job_id, 0)),
                "Walker" + std::to_string(i), UnitTeam::PARTY);
            UnitBody* body = root->get_unit_body();
            body->set_position({60.0 + 25.0 * (i % 6), 60.0 + 40.0 * (i / 6)});
            body->get_nav_agent()->set_avoidance_enabled(avoidance);
            auto* unit = static_cast<UnitRoot*>(map_->add_child(std::move(root)));
            auto* waypoint = map_->create_child<eng::Node2D>();
            const size_t start = static_cast<size_t>(i) % round.size();
            waypoint->set_position(round[start]);
            FollowNodeController* follow = UnitGlob::create_follow_node(unit, waypoint, 10.0, false);
            auto next = std::make_shared<size_t>(start);
            follow->reached_point.connect(waypoint, [waypoint, next, round] {
                *next = (*next + 1) % round.size();
                waypoint->set_position(round[*next]);
            });
            bodies_.push_back(body);
            units_.push_back(unit);
        }
        tree_.step(FRAME);
    }
    ~WalkingField() { Glob::get().set_root_scene(nullptr); }

    void frame() {
        ++frames_;
        if (feedback_ && !units_.empty()) {
            UnitRoot* unit = units_[(frames_ / 5) % units_.size()];
            if (frames_ % 5 == 0)
                view_->drop_damage_number(unit, 20 + static_cast<int>(frames_ % 90),
                                          DamagePacket::DamageType::DIRECT);
            if (frames_ % 30 == 0) view_->drop_effect_popup(unit, EffectGlob::get_buff_key(BuffType::QUICK));
        }
        tree_.step(FRAME);
    }
    int moving() const {
        int n = 0;
        for (const UnitBody* b : bodies_) n += b->is_stopped ? 0 : 1;
        return n;
    }
    size_t unit_count() const { return bodies_.size(); }

private:
    eng::SceneTree tree_;
    eng::Node* main_ = nullptr;
    UnitFeedbackView* view_ = nullptr;
    eng::Node2D* map_ = nullptr;
    std::vector<UnitBody*> bodies_;
    std::vector<UnitRoot*> units_;
    bool feedback_ = false;
    uint64_t frames_ = 0;
};

void BM_UnitsWalkingTheField(benchmark::State& state) {
    WalkingField field(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    // Past the start, so every unit is under way.
    for (int i = 0; i < 30; ++i) field.frame();
    for (auto _ : state) field.frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["moving"] = field.moving();
    state.counters["units"] = static_cast<double>(field.unit_count());
}
BENCHMARK(BM_UnitsWalkingTheField)
    ->ArgNames({"units", "avoidance", "feedback"})
    ->Args({12, 0, 0})
    ->Args({12, 1, 0})
    ->Args({12, 1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
