// A battle's worth of heroes as the player sees them: twelve units wearing their figures, half of
// them walking, casts mixing in on the skill track, each with its bobbing arrow. One item is one
// frame of the whole group: the scene tree's step (poses, tweens) and the draw commands of every
// figure and arrow.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "main/glob.h"
#include "main/hero/hero_glob.h"
#include "main/rng/rng_system.h"
#include "main/unit/unit_arrow.h"
#include "main/unit/unit_data.h"
#include "main/unit/unit_glob.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"

namespace {

using namespace quib;

constexpr int Units = 12;

class Party {
public:
    Party() {
        eng::set_log_to_stderr(false);
        auto scene = std::make_unique<eng::Node>("Main");
        auto* streams = static_cast<RNGSystem*>(scene->add_child(std::make_unique<RNGSystem>()));
        main_ = tree_.get_root()->add_child(std::move(scene));
        Glob::get().set_root_scene(main_);
        streams->seed_from_name("Bench");
        for (int i = 0; i < Units; ++i) {
            auto root = HeroGlob::assemble_base_hero(i % 6, 0);
            auto data = std::make_shared<UnitData>();
            data->unit_type = UnitType::HERO;
            data->max_health = data->current_health = 100;
            data->max_stagger = 3.0;
            UnitGlob::attach_data_to_unit(data, root.get());
            auto* unit = static_cast<UnitRoot*>(main_->add_child(std::move(root)));
            if (i % 2) unit->get_skeleton()->started_moving();
            if (i % 3 == 0) unit->get_unit_arrow()->add_type(UnitArrow::Type::FOE);
            units_.push_back(unit);
        }
        units_[0]->get_unit_arrow()->unit_set_as_active();
    }
    ~Party() { Glob::get().set_root_scene(nullptr); }

    size_t frame(eng::Canvas& canvas) {
        ++frame_;
        for (int i = 0; i < Units; ++i) {
            // A cast every second, staggered, so the skill track is always mixing somewhere.
            if ((frame_ + i * 5) % 60 == 0) units_[size_t(i)]->get_skeleton()->play_cast_animation("Jab", 2);
            // Turning now and then replays the movement track in the new folder.
            if ((frame_ + i * 7) % 90 == 0)
                units_[size_t(i)]->get_skeleton()->request_facing_update(
                    static_cast<UnitFacing>((frame_ / 90 + i) % 4));
        }
        tree_.step(1.0 / 60);
        size_t commands = 0;
        for (UnitRoot* unit : units_) {
            canvas.clear();
            unit->get_skeleton()->_draw(canvas);
            UnitArrow* arrow = unit->get_unit_arrow();
            arrow->get_background()->_draw(canvas);
            arrow->get_frame()->_draw(canvas);
            commands += canvas.commands().size();
        }
        return commands;
    }

private:
    eng::SceneTree tree_;
    eng::Node* main_ = nullptr;
    std::vector<UnitRoot*> units_;
    int frame_ = 0;
};

void BM_TwelveHeroFiguresWithArrowsAFrame(benchmark::State& st) {
    Party party;
    eng::Canvas canvas;
    size_t commands = 0;
    for (auto _ : st) {
        commands = party.frame(canvas);
        benchmark::DoNotOptimize(commands);
    }
    st.counters["draw_commands"] = double(commands);
}
BENCHMARK(BM_TwelveHeroFiguresWithArrowsAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
