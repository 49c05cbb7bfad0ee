// The zone's largest maps as the player meets them: a map's scene loaded, built and brought through its
// readiness steps to the moment the session announces it live, and then a field frame on it with
// the three-hero party walking through the hall, into the null backend and into OpenGL in a real
// (hidden) window. The GL frame is set beside the reference program drawing the same number of
// textured triangles. The GL figures need a display: run under `xvfb-run -a -s "-screen 0 1280x720x24"`.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/gl_bench_window.h"
#include "bench/reference_program.h"
#include "engine/core/log.h"
#include "engine/render/camera_2d.h"
#include "engine/render/multimesh_instance_2d.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "main/game_types.h"
#include "main/job/job_glob.h"
#include "main/unit/unit_body.h"
#include "main/unit/unit_root.h"
#include "main/unit/unit_skeleton.h"
#include "main/zone/map/map.h"
#include "main/zone/map_nodes/props/prop.h"
#include "main/zone/zone_glob.h"
#include "tests/chief/service_world.h"

namespace {

constexpr double Frame = 1.0 / 60.0;

// A new game's party of three in their figures, arriving on `map` of the prison from the cell's menu.
class FieldOnMap {
public:
    explicit FieldOnMap(const std::string& map) {
        quib::register_game_types();
        world.start_act();
        world.zone->current_zone = quib::Zone::IMPERIUM_PRISON;
        world.zone->set_zone_as_visited(quib::Zone::IMPERIUM_PRISON);
        world.zone->current_map = map;
        world.zone->last_map = "chief_menu";
        const quib::JobGlob::Job jobs[] = {quib::JobGlob::Job::BRUTE, quib::JobGlob::Job::RANGER,
                                           quib::JobGlob::Job::MONK};
        for (int i = 0; i < 3; ++i) hero(i + 1, jobs[i]);
    }

    // The readiness steps, as the session's spawn order awaits them; false if the load did not end.
    bool bring_live() {
        eng::Task<void> load = world.zone->load_map();
        for (int i = 0; i < 10 && !load.is_done(); ++i) world.step(Frame);
        if (!load.is_done()) return false;
        quib::ZoneGlob::get().emit_map_live();
        return quib::ZoneGlob::get().get_map() != nullptr;
    }

    // What the map's bakes left on it: blades of batched grass, grove trees and floor marks.
    struct Baked {
        size_t blades = 0, trees = 0, marks = 0;
    };
    static Baked count_baked(const eng::Node& node, Baked b) {
        if (auto* draw = dynamic_cast<const eng::MultiMeshInstance2D*>(&node);
            draw && draw->get_multimesh()) {
            const size_t n = static_cast<size_t>(draw->get_multimesh()->get_instance_count());
            (node.get_name().starts_with("MultiMeshGrass") ? b.blades : b.marks) += n;
        }
        if (dynamic_cast<const quib::GroveTree*>(&node)) ++b.trees;
        for (const eng::Node* child : node.get_children()) b = count_baked(*child, b);
        return b;
    }

    // The view follows the led hero, as the map camera does.
    void follow_led_hero() {
        auto* camera = heroes[0]->get_unit_body()->create_child<eng::Camera2D>();
        camera->make_current();
    }

    // One frame with the party walking, turning back every two seconds.
    void walk_frame() {
        if (++frame_ % 120 == 0) direction_ = -direction_;
        for (quib::UnitRoot* unit : heroes) unit->get_unit_body()->movement_vector = {direction_, 0.0};
        world.step(Frame);
    }

    quib::test::ServiceWorld world;
    std::vector<quib::UnitRoot*> heroes;

private:
    void hero(int id, quib::JobGlob::Job job) {
        if (quib::UnitRoot* unit = world.add_party_hero(*world.main, id, job, 5)) heroes.push_back(unit);
    }
    int frame_ = 0;
    double direction_ = 1.0;
};

size_t count_nodes(const eng::Node& node) {
    size_t n = 1;
    for (const eng::Node* child : node.get_children()) n += count_nodes(*child);
    return n;
}

// From the scene file to live: reading and building the scene, the readiness steps and the placing
// of the party (and, on the yard, its inmates). The party's own assembly is outside the timing.
void BM_MapToLive(benchmark::State& state, const char* map) {
    eng::set_log_to_stderr(false);
    size_t nodes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<FieldOnMap>(map);
        state.ResumeTiming();
        if (!field->bring_live()) {
            state.SkipWithError("the map did not come live");
            return;
        }
        state.PauseTiming();
        nodes = count_nodes(*quib::ZoneGlob::get().get_map());
        field.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK_CAPTURE(BM_MapToLive, imperium_cell, "imperium_cell")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapToLive, jailyard, "jailyard")->Unit(benchmark::kMillisecond);

size_t triangles_of(const eng::NullBackend& backend) {
    size_t indices = 0;
    for (const eng::NullBackend::Record& r : backend.records()) indices += r.index_count;
    return indices / 3;
}

// Walking frames into the null backend, with what the last one drew.
void null_frames(benchmark::State& state, FieldOnMap& field) {
    field.follow_led_hero();
    eng::NullBackend backend;
    eng::Renderer renderer(backend);
    renderer.draw_frame(field.world.tree);
    for (auto _ : state) {
        field.walk_frame();
        renderer.draw_frame(field.world.tree);
        benchmark::DoNotOptimize(backend.total_draws());
    }
    state.counters["draws"] = backend.total_draws();
    state.counters["triangles"] = static_cast<double>(triangles_of(backend));
    state.counters["items"] = renderer.get_items_drawn();
}

// The game's and the renderer's share of a field frame, without the driver's.
void BM_NullFrame_PartyWalking(benchmark::State& state, const char* map) {
    eng::set_log_to_stderr(false);
    FieldOnMap field(map);
    if (!field.bring_live()) {
        state.SkipWithError("the map did not come live");
        return;
    }
    null_frames(state, field);
}
// The cell is the most crowded with units; the yard with walls, a doorway and paths.
BENCHMARK_CAPTURE(BM_NullFrame_PartyWalking, imperium_cell, "imperium_cell")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NullFrame_PartyWalking, jailyard, "jailyard")->Unit(benchmark::kMicrosecond);

// The same frame on a map as baked, everything on: its grass in batched draws swayed by their shader,
// its grove trees swaying among the units, the marks of its walls, paths and floors, the minimap.
void BM_NullFrame_PartyWalkingInGrass(benchmark::State& state, const char* map) {
    eng::set_log_to_stderr(false);
    FieldOnMap field(map);
    if (!field.bring_live()) {
        state.SkipWithError("the map did not come live");
        return;
    }
    // The grass polygons hand their props over one frame after the map is ready.
    field.world.step(Frame);
    const FieldOnMap::Baked baked = FieldOnMap::count_baked(*quib::ZoneGlob::get().get_map(), {});
    null_frames(state, field);
    state.counters["blades"] = static_cast<double>(baked.blades);
    state.counters["trees"] = static_cast<double>(baked.trees);
    state.counters["marks"] = static_cast<double>(baked.marks);
}
BENCHMARK_CAPTURE(BM_NullFrame_PartyWalkingInGrass, imperium_cell, "imperium_cell")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NullFrame_PartyWalkingInGrass, jailyard, "jailyard")->Unit(benchmark::kMicrosecond);

// The triangles a field frame on a map draws, counted once per run in the null backend.
int field_frame_triangles(const std::string& map) {
    static std::map<std::string, int> counted;
    if (auto it = counted.find(map); it != counted.end()) return it->second;
    FieldOnMap field(map);
    int triangles = 0;
    if (field.bring_live()) {
        field.follow_led_hero();
        eng::NullBackend backend;
        eng::Renderer renderer(backend);
        field.walk_frame();
        renderer.draw_frame(field.world.tree);
        triangles = static_cast<int>(triangles_of(backend));
    }
    return counted[map] = triangles;
}

// The same frames into OpenGL, with the swap and the wait for the GPU.
void BM_GlFrame_PartyWalking(benchmark::State& state, const char* map) {
    eng::set_log_to_stderr(false);
    bench::GlBench* gl = bench::GlBench::open(state);
    if (!gl) return;
    FieldOnMap field(map);
    if (!field.bring_live()) {
        state.SkipWithError("the map did not come live");
        return;
    }
    field.follow_led_hero();
    eng::Renderer renderer(*gl->backend);
    renderer.set_window_size(gl->window->get_drawable_size());
    renderer.draw_frame(field.world.tree);
    gl->backend->finish();
    for (auto _ : state) {
        field.walk_frame();
        renderer.draw_frame(field.world.tree);
        gl->window->swap();
        gl->backend->finish();
    }
    state.counters["draw_calls"] = gl->backend->get_draw_calls();
    state.counters["triangles"] = field_frame_triangles(map);
}
BENCHMARK_CAPTURE(BM_GlFrame_PartyWalking, imperium_cell, "imperium_cell")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GlFrame_PartyWalking, jailyard, "jailyard")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The reference program drawing as many textured triangles (as quads) as that frame: its floor.
void BM_ReferenceFrame_PartyWalking(benchmark::State& state, const char* map) {
    reference::MinimalProgram* program = reference::MinimalProgram::get();
    if (!program) {
        state.SkipWithError(bench::NoGl);
        return;
    }
    const int quads = (field_frame_triangles(map) + 1) / 2;
    int frame = 0;
    program->draw_frame(quads, 0, ++frame);
    for (auto _ : state) program->draw_frame(quads, 0, ++frame);
    state.counters["triangles"] = 2 * quads;
}
BENCHMARK_CAPTURE(BM_ReferenceFrame_PartyWalking, imperium_cell, "imperium_cell")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ReferenceFrame_PartyWalking, jailyard, "jailyard")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
