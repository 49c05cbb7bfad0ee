// Thirty prisoners living on one yard: wandering, pairing up to chat, greeting and laughing, napping,
// working at task props and sparring at a fight station; a whole frame an item, and the frame's share
// of their field state machines and trees on its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "main/props/fight_station.h"
#include "main/props/task_prop.h"
#include "main/zone/unit_behavior/unit_map_hsm.h"
#include "tests/zone/field_world.h"

namespace {

using namespace quib;

class LivelyYard {
public:
    explicit LivelyYard(int count) {
        eng::set_log_to_stderr(false);
        for (int i = 0; i < 3; ++i) {
            auto* prop = yard_.map->create_child<TaskProp>();
            prop->task_tags = {eng::StringName("work")};
            prop->capacity = 2;
            prop->set_position({-600.0 + 600.0 * i, 700.0});
        }
        auto station = std::make_unique<FightStation>();
        for (const char* side : {"LeftProp", "RightProp"}) {
            auto* prop = station->create_child<TaskProp>();
            prop->set_name(side);
            prop->set_position({side[0] == 'L' ? -70.0 : 70.0, 0.0});
        }
        yard_.map->add_child(std::move(station))->set_name("Ring");
        yard_.map->task_props.clear();
        collect(*yard_.map);
        for (int i = 0; i < count; ++i) {
            // A third work, a few spar, the rest only chat and stroll.
            std::vector<std::string> tags;
            if (i % 3 == 0) tags.push_back("work");
            if (i % 10 == 1) tags.push_back("fight");
            UnitRoot* unit = yard_.npc({-900.0 + 300.0 * (i % 6), -600.0 + 250.0 * (i / 6)}, "general", tags);
            if (!unit) continue;
            machines_.push_back(
                static_cast<UnitMapHSM*>(unit->add_child(ZoneGlob::create_map_behavior(*unit))));
        }
        // Past the start-up locks and the station's first cooldown, into the thick of it.
        yard_.run_for(12.0);
    }
    void frame() { yard_.step(); }
    void think() {
        for (UnitMapHSM* m : machines_) m->update(test::FieldFrame);
    }
    int chatting() const {
        int n = 0;
        for (const UnitMapHSM* m : machines_) n += m->unit_root.get()->chat_partner.get() ? 1 : 0;
        return n;
    }

private:
    void collect(eng::Node& node) {
        if (auto* prop = dynamic_cast<TaskProp*>(&node)) yard_.map->task_props.emplace_back(prop);
        for (eng::Node* child : node.get_children()) collect(*child);
    }
    test::FieldWorld yard_;
    std::vector<UnitMapHSM*> machines_;
};

void BM_ThirtyPrisonersLiving(benchmark::State& state) {
    LivelyYard yard(30);
    const bool trees_only = state.range(0) != 0;
    for (auto _ : state) {
        if (trees_only)
            yard.think();
        else
            yard.frame();
    }
    state.counters["chatting"] = yard.chatting();
}
BENCHMARK(BM_ThirtyPrisonersLiving)->ArgNames({"trees_only"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
