// The engine core's hot paths: signal emission, node churn, a frame of a tree full of processing
// nodes, task resumption, tween updates, and values to and from JSON.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/node.h"
#include "engine/core/node2d.h"
#include "engine/core/object.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/core/tween.h"
#include "engine/core/variant.h"

namespace {

constexpr double FRAME = 1.0 / 60;

struct Listener : eng::Object {
    int64_t total = 0;
    void on_damage(int amount) { total += amount; }
};

struct Ticker : eng::Node {
    double elapsed = 0.0;
    void _process(double dt) override { elapsed += dt; }
};

// Handlers are plain closures: the cost of delivery itself.
void BM_SignalEmit(benchmark::State& state) {
    eng::Signal<int> hit;
    int64_t total = 0;
    for (int64_t i = 0; i < state.range(0); ++i) hit.connect([&total](int v) { total += v; });
    for (auto _ : state) hit.emit(1);
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations());
    state.counters["handlers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(10)->Arg(100);

// Member connections bound to live receivers, each checked for life on every delivery.
void BM_SignalEmitToReceivers(benchmark::State& state) {
    eng::Signal<int> hit;
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 10; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        hit.connect(listeners.back().get(), &Listener::on_damage);
    }
    for (auto _ : state) hit.emit(1);
    benchmark::DoNotOptimize(listeners.front()->total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignalEmitToReceivers);

// Adding a child to a node in the tree and freeing it at once: enter, ready, exit and destruction.
void BM_NodeAddFree(benchmark::State& state) {
    eng::SceneTree tree;
    auto* parent = tree.get_root()->create_child<eng::Node>("Units");
    for (int64_t i = 0; i < state.range(0); ++i) parent->create_child<eng::Node>("Resident");
    for (auto _ : state) {
        eng::Node* n = parent->create_child<eng::Node>("Unit");
        n->free();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["siblings"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_NodeAddFree)->Arg(0)->Arg(100)->Arg(1000);

// A subtree of 100 nodes built, entered and queue-freed in one frame.
void BM_NodeSubtreeBuildAndFree(benchmark::State& state) {
    eng::SceneTree tree;
    for (auto _ : state) {
        auto battle = std::make_unique<eng::Node>("Battle");
        for (int u = 0; u < 10; ++u) {
            auto* unit = battle->create_child<eng::Node>("Unit");
            for (int p = 0; p < 9; ++p) unit->create_child<eng::Node>("Part");
        }
        eng::Node* added = tree.get_root()->add_child(std::move(battle));
        added->queue_free();
        tree.step(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * 101);
}
BENCHMARK(BM_NodeSubtreeBuildAndFree)->Unit(benchmark::kMicrosecond);

// One frame of a tree with N nodes processing each frame and one physics tick.
void BM_SceneTreeStep(benchmark::State& state) {
    eng::SceneTree tree;
    auto* holder = tree.get_root()->create_child<eng::Node>("Holder");
    for (int64_t i = 0; i < state.range(0); ++i) holder->create_child<Ticker>();
    for (auto _ : state) tree.step(FRAME);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["nodes"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SceneTreeStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Adding N same-named children to one parent: each gets a unique name from the parent's index.
void BM_NodeAddManyChildren(benchmark::State& state) {
    for (auto _ : state) {
        eng::Node parent("Crowd");
        for (int64_t i = 0; i < state.range(0); ++i) parent.create_child<eng::Node>("Decal");
        benchmark::DoNotOptimize(parent.get_child_count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["children"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_NodeAddManyChildren)->Arg(10000)->Unit(benchmark::kMillisecond);

// A frame of a big map: 100 processing nodes among N idle ones (props, tiles, decals).
void BM_SceneTreeStepMostlyIdle(benchmark::State& state) {
    eng::SceneTree tree;
    auto* map = tree.get_root()->create_child<eng::Node>("Map");
    auto* props = map->create_child<eng::Node>("Props");
    for (int64_t i = 0; i < state.range(0); ++i) props->create_child<eng::Node>("Prop");
    auto* units = map->create_child<eng::Node>("Units");
    for (int i = 0; i < 100; ++i) units->create_child<Ticker>();
    tree.step(FRAME);  // idle nodes learn on their first frame that they do not process
    for (auto _ : state) tree.step(FRAME);
    state.counters["idle"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SceneTreeStepMostlyIdle)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Erasing every key of a dictionary from the front, a lookup after each erase.
void BM_DictionaryEraseFromTheFront(benchmark::State& state) {
    std::vector<eng::Variant> keys;
    for (int64_t i = 0; i < state.range(0); ++i) keys.emplace_back("key_" + std::to_string(i));
    for (auto _ : state) {
        eng::Dictionary d;
        for (const auto& k : keys) d.set(k, int64_t(1));
        int64_t total = 0;
        for (const auto& k : keys) {
            d.erase(k);
            total += d.get(keys.back(), int64_t(0)).as_int();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DictionaryEraseFromTheFront)->Arg(10000)->Unit(benchmark::kMillisecond);

eng::Task<> listen(eng::Signal<int>* signal, int64_t* total) {
    for (;;) {
        int v = co_await *signal;
        *total += v;
    }
}

// A task waiting on a signal, resumed by each emission and waiting again.
void BM_TaskResumeThroughSignal(benchmark::State& state) {
    int64_t total = 0;
    {
        eng::Signal<int> pulse;
        listen(&pulse, &total);
        for (auto _ : state) pulse.emit(1);
    }  // the signal's end cancels the waiting task
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TaskResumeThroughSignal);

eng::Task<> every_frame(eng::TaskOwner, int64_t* frames) {
    for (;;) {
        co_await eng::next_frame();
        ++*frames;
    }
}

// N tasks owned by a node, each resumed once a frame.
void BM_TaskResumeNextFrame(benchmark::State& state) {
    eng::SceneTree tree;
    auto* owner = tree.get_root()->create_child<eng::Node>("Owner");
    int64_t frames = 0;
    for (int64_t i = 0; i < state.range(0); ++i) every_frame(eng::TaskOwner(owner), &frames);
    for (auto _ : state) tree.step(FRAME);
    benchmark::DoNotOptimize(frames);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["tasks"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TaskResumeNextFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

eng::Task<int> finish_at_once(int v) { co_return v; }
eng::Task<int64_t> sum_of_finished(int n) {
    int64_t total = 0;
    for (int i = 0; i < n; ++i) total += co_await finish_at_once(i);
    co_return total;
}

// Awaiting tasks that finish without suspending: the cost of a coroutine call and its result.
void BM_TaskAwaitFinished(benchmark::State& state) {
    for (auto _ : state) {
        eng::Task<int64_t> t = sum_of_finished(100);
        benchmark::DoNotOptimize(t.result());
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TaskAwaitFinished);

// N endless tweens bound to nodes, each driving a node's position, advanced one frame at a time.
void BM_TweenUpdate(benchmark::State& state) {
    eng::SceneTree tree;
    auto* holder = tree.get_root()->create_child<eng::Node>("Holder");
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* n = holder->create_child<eng::Node2D>();
        auto tween = n->create_tween();
        tween->set_loops(0);
        tween->tween_property(n, &eng::Node2D::get_position, &eng::Node2D::set_position,
                              eng::Vector2{100.0, 50.0}, 1.0)
            .set_trans(eng::TransitionType::SINE);
        tween->tween_property(n, &eng::Node2D::get_position, &eng::Node2D::set_position,
                              eng::Vector2{0.0, 0.0}, 1.0);
    }
    for (auto _ : state) tree.step(FRAME);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["tweens"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A skill-library-like document: 120 skills with events, texts, numbers and nested lists.
eng::Variant library_document() {
    eng::Array skills;
    for (int s = 0; s < 120; ++s) {
        eng::Array events;
        for (int e = 0; e < 4; ++e) {
            events.push_back(eng::Dictionary{{"type", "damage"},
                                             {"amount", int64_t(10 + s + e)},
                                             {"scale", 0.25 * (e + 1)},
                                             {"targets", eng::Array{int64_t(0), int64_t(1)}}});
        }
        skills.push_back(eng::Dictionary{{"name", "Skill " + std::to_string(s)},
                                         {"description", "Strikes the target and the foes beside it."},
                                         {"cost", int64_t(s % 5)},
                                         {"cooldown", 1.5},
                                         {"exhaust", s % 7 == 0},
                                         {"events", events}});
    }
    return eng::Dictionary{{"display_name", "Brute"}, {"version", int64_t(3)}, {"skills", skills}};
}

void BM_JsonWrite(benchmark::State& state) {
    const eng::Variant doc = library_document();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = eng::write_json(doc);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMicrosecond);

void BM_JsonParse(benchmark::State& state) {
    const std::string text = eng::write_json(library_document());
    for (auto _ : state) {
        eng::JsonParseResult r = eng::parse_json(text);
        if (!r.ok) state.SkipWithError(r.error.c_str());
        benchmark::DoNotOptimize(r.value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMicrosecond);

// Copies share containers; a deep duplicate copies every level.
void BM_VariantDeepDuplicate(benchmark::State& state) {
    const eng::Variant doc = library_document();
    for (auto _ : state) {
        eng::Variant copy = doc.duplicate(true);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_VariantDeepDuplicate)->Unit(benchmark::kMicrosecond);

void BM_DictionaryLookup(benchmark::State& state) {
    eng::Dictionary d;
    for (int i = 0; i < 64; ++i) d.set("key_" + std::to_string(i), int64_t(i));
    const eng::Variant key = std::string("key_37");
    int64_t total = 0;
    for (auto _ : state) total += d.get(key).as_int();
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionaryLookup);

}  // namespace
