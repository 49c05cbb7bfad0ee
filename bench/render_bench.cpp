// A busy frame: 5,000 textured quads and 200 text labels drawn through the renderer, into the
// OpenGL backend in a real (hidden) window and into the null backend, and the same frames drawn by
// the minimal reference program (bench/reference_program.h); the run ends with their ratios. The GL
// figures need a display: run under `xvfb-run -a -s "-screen 0 1408x792x24"` where there is none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/gl_bench_window.h"
#include "bench/reference_program.h"
#include "engine/core/node2d.h"
#include "engine/platform/window.h"
#include "engine/render/batch_queue.h"
#include "engine/render/font.h"
#include "engine/render/gl_backend.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"

namespace {

constexpr int QuadCount = 5000;
constexpr int LabelCount = 200;
constexpr int LabelSize = 16;

class BenchSprite : public eng::Node2D {
public:
    explicit BenchSprite(eng::TextureRef texture) : texture_(std::move(texture)) {}
    void _draw(eng::Canvas& canvas) override {
        canvas.draw_texture(texture_, -texture_->get_size() * 0.5, modulate_);
    }
    eng::Color modulate_{1, 1, 1, 1};

private:
    eng::TextureRef texture_;
};

class BenchLabel : public eng::Node2D {
public:
    BenchLabel(eng::FontRef font, std::string text) : font_(std::move(font)), text_(std::move(text)) {}
    void _draw(eng::Canvas& canvas) override {
        canvas.draw_string(font_, {0, 0}, text_, LabelSize, eng::Color(1, 1, 0.8, 1));
    }

private:
    eng::FontRef font_;
    std::string text_;
};

eng::TextureRef make_texture(int seed) {
    eng::Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool on = ((x / 4) + (y / 4) + seed) % 2 == 0;
            img.set_pixel(x, y,
                          on ? eng::Color(0.9, 0.3 + 0.15 * seed, 0.2, 1) : eng::Color(0.2, 0.2, 0.6, 0.8));
        }
    return eng::Texture::from_image(std::move(img));
}

// How the quads lie: scattered and overlapping, moving every frame as units and effects do, or as a
// still board of small tiles side by side (an inventory grid, a tile map) that overlap nowhere.
enum class Layout { SCATTERED, TILED };
constexpr int TileCell = 12;

// The frame's items under a plain root. With `textures` > 1 neighbouring quads alternate between
// textures, the worst case for batching.
struct BusyFrame {
    eng::Node root;
    std::vector<BenchSprite*> sprites;
    std::vector<eng::CanvasItem*> items;
    std::vector<eng::TextureRef> textures;
    Layout layout;
    int frame = 0;

    explicit BusyFrame(int texture_count, int quad_count = QuadCount, int label_count = LabelCount,
                       Layout layout_ = Layout::SCATTERED)
        : layout(layout_) {
        for (int t = 0; t < texture_count; ++t) textures.push_back(make_texture(t));
        for (int i = 0; i < quad_count; ++i) {
            auto* s = root.create_child<BenchSprite>(textures[i % texture_count]);
            s->modulate_ = eng::Color(1, 1, 1, 0.5 + 0.5 * (i % 2));
            sprites.push_back(s);
            items.push_back(s);
            if (layout == Layout::TILED) {
                // 32-pixel images shown at 11 pixels in 12-pixel cells, 117 to a row.
                s->set_scale({11.0 / 32, 11.0 / 32});
                s->set_position({static_cast<double>(6 + (i % 117) * TileCell),
                                 static_cast<double>(6 + (i / 117) * TileCell)});
            }
        }
        eng::FontRef font = eng::Font::get_default();
        for (int i = 0; i < label_count; ++i) {
            std::string text =
                "Hero " + std::to_string(i) + " hits for " + std::to_string(i * 7 % 300) + " ★ →";
            auto* l = root.create_child<BenchLabel>(font, text);
            l->set_position(
                {static_cast<double>(20 + (i % 5) * 270), static_cast<double>(30 + (i / 5) * 19)});
            items.push_back(l);
        }
        move();
    }

    // Every quad moves each frame, as units and effects do; their commands are kept.
    void move() {
        ++frame;
        if (layout == Layout::TILED) return;
        for (size_t i = 0; i < sprites.size(); ++i) {
            double x = static_cast<double>((i * 37 + frame) % 1408);
            double y = static_cast<double>((i * 53 + frame * 2) % 792);
            sprites[i]->set_position({x, y});
            sprites[i]->set_rotation(0.001 * static_cast<double>(i + frame));
        }
    }

    void queue_redraw_all() {
        for (auto* item : items) item->queue_redraw();
    }
};

using bench::GlBench;
using bench::NoGl;

// One frame as the game draws it: the renderer's pass, the buffer swap and waiting for the GPU to
// finish, so the figure is the whole frame and not only the commands handed to the driver.
// `own_textures`: the images keep textures of their own instead of sharing an atlas page, as large
// portraits, backgrounds and views' pictures do, so only grouping draws by texture batches them.
void run_gl(benchmark::State& state, int texture_count, bool redraw, int quads = QuadCount,
            int labels = LabelCount, bool own_textures = false, Layout layout = Layout::SCATTERED) {
    GlBench* gl = GlBench::open(state);
    if (!gl) return;
    struct AtlasOff {
        bool was = eng::TextureAtlas::shared().is_enabled();
        explicit AtlasOff(bool off) {
            if (off) eng::TextureAtlas::shared().set_enabled(false);
        }
        ~AtlasOff() { eng::TextureAtlas::shared().set_enabled(was); }
    } atlas_off(own_textures);
    BusyFrame scene(texture_count, quads, labels, layout);
    eng::Renderer renderer(*gl->backend);
    renderer.set_window_size(gl->window->get_drawable_size());
    renderer.draw_frame(&scene.root);  // first frame: tessellation, glyphs and texture uploads
    gl->backend->finish();
    const double faults = bench::thread_page_faults();
    for (auto _ : state) {
        scene.move();
        if (redraw) scene.queue_redraw_all();
        renderer.draw_frame(&scene.root);
        gl->window->swap();
        gl->backend->finish();
    }
    state.counters["faults"] =
        benchmark::Counter(bench::thread_page_faults() - faults, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = gl->backend->get_draw_calls();
    state.counters["items"] = renderer.get_items_drawn();
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The same frame from the reference program: the floor the renderer is measured against.
void run_reference(benchmark::State& state, int quads, int labels) {
    reference::MinimalProgram* program = reference::MinimalProgram::get();
    if (!program) {
        state.SkipWithError(NoGl);
        return;
    }
    int frame = 0;
    program->draw_frame(quads, labels, ++frame);
    const double faults = bench::thread_page_faults();
    for (auto _ : state) program->draw_frame(quads, labels, ++frame);
    state.counters["faults"] =
        benchmark::Counter(bench::thread_page_faults() - faults, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = 1;
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void run_null(benchmark::State& state, bool redraw) {
    BusyFrame scene(1);
    eng::NullBackend backend;
    eng::Renderer renderer(backend);
    renderer.draw_frame(&scene.root);
    for (auto _ : state) {
        scene.move();
        if (redraw) scene.queue_redraw_all();
        renderer.draw_frame(&scene.root);
        benchmark::DoNotOptimize(backend.total_draws());
    }
    state.counters["draws"] = backend.total_draws();
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

// The GL backend's grouping alone, with no GPU behind it: the busy frame's 5,000 quads, scattered and
// turned as there, of one image or of four on textures of their own grouped by texture past one
// another (the argument).
void BM_BatchQueue_5000ScatteredQuads(benchmark::State& state) {
    const int texture_count = static_cast<int>(state.range(0));
    std::vector<eng::TextureRef> textures;
    for (int t = 0; t < texture_count; ++t) textures.push_back(make_texture(t));
    std::vector<eng::Vertex> vertices;
    std::vector<eng::Rect2> bounds;
    for (int i = 0; i < QuadCount; ++i) {
        eng::Transform2D t = eng::Transform2D::from_parts(
            {static_cast<double>((i * 37 + 1) % 1408), static_cast<double>((i * 53 + 2) % 792)},
            0.001 * (i + 1), {1, 1});
        eng::Rect2 box;
        for (int k = 0; k < 4; ++k) {
            eng::Vector2 local(k == 1 || k == 2 ? 16 : -16, k >= 2 ? 16 : -16);
            eng::Vector2 p = t.xform(local);
            vertices.push_back({static_cast<float>(p.x), static_cast<float>(p.y),
                                k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f, 1, 1, 1, 1, 0, 0, 0,
                                0});
            box = k == 0 ? eng::Rect2(p, {}) : box.expand(p);
        }
        bounds.push_back(box);
    }
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    int batches = 0;
    eng::BatchQueue queue([&](eng::BatchQueue::Batch&) { ++batches; });
    queue.set_area({1408, 792});
    for (auto _ : state) {
        batches = 0;
        for (int i = 0; i < QuadCount; ++i) {
            eng::DrawBatch b;
            b.kind = eng::DrawKind::TEXTURE;
            b.texture = textures[static_cast<size_t>(i % texture_count)].get();
            b.vertices = vertices.data() + static_cast<size_t>(i) * 4;
            b.vertex_count = 4;
            b.indices = indices;
            b.index_count = 6;
            b.bounds = bounds[static_cast<size_t>(i)];
            queue.add(b, b.texture, nullptr);
        }
        queue.flush();
    }
    state.counters["batches"] = batches;
}

// A menu's worth of interface: panels, each with its outline and a line of text, drawn in turn.
class BenchPanel : public eng::Node2D {
public:
    BenchPanel(eng::FontRef font, std::string text) : font_(std::move(font)), text_(std::move(text)) {}
    void _draw(eng::Canvas& canvas) override {
        canvas.draw_rect(eng::Rect2(0, 0, 180, 24), eng::Color(0.1, 0.12, 0.2, 0.9));
        canvas.draw_rect(eng::Rect2(0, 0, 180, 24), eng::Color(0.5, 0.6, 0.9, 1), false, 1.0);
        canvas.draw_string(font_, {6, 17}, text_, 14, eng::Color(1, 1, 1, 1));
    }

private:
    eng::FontRef font_;
    std::string text_;
};

void BM_GlFrame_300PanelsWithText(benchmark::State& state) {
    GlBench* gl = GlBench::open(state);
    if (!gl) return;
    eng::Node root;
    eng::FontRef font = eng::Font::get_default();
    for (int i = 0; i < 300; ++i) {
        auto* p = root.create_child<BenchPanel>(font, "Skill " + std::to_string(i) + " • 3 ★");
        p->set_position({static_cast<double>(10 + (i % 7) * 198), static_cast<double>(10 + (i / 7) * 18)});
    }
    eng::Renderer renderer(*gl->backend);
    renderer.set_window_size(gl->window->get_drawable_size());
    renderer.draw_frame(&root);
    gl->backend->finish();
    for (auto _ : state) {
        renderer.draw_frame(&root);
        gl->window->swap();
        gl->backend->finish();
    }
    state.counters["draw_calls"] = gl->backend->get_draw_calls();
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GlFrame_5000Quads200Labels(benchmark::State& state) { run_gl(state, 1, false); }
void BM_GlFrame_5000Quads(benchmark::State& state) { run_gl(state, 1, false, QuadCount, 0); }
void BM_GlFrame_200Labels(benchmark::State& state) { run_gl(state, 1, false, 0, LabelCount); }
void BM_ReferenceFrame_5000Quads200Labels(benchmark::State& state) {
    run_reference(state, QuadCount, LabelCount);
}
void BM_ReferenceFrame_5000Quads(benchmark::State& state) { run_reference(state, QuadCount, 0); }
void BM_ReferenceFrame_200Labels(benchmark::State& state) { run_reference(state, 0, LabelCount); }
void BM_GlFrame_5000Quads200Labels_FourTexturesInterleaved(benchmark::State& state) {
    run_gl(state, 4, false);
}
void BM_GlFrame_5000Quads200Labels_FourOwnTexturesInterleaved(benchmark::State& state) {
    run_gl(state, 4, false, QuadCount, LabelCount, true);
}
void BM_GlFrame_5000Tiles200Labels_FourOwnTexturesInterleaved(benchmark::State& state) {
    run_gl(state, 4, false, QuadCount, LabelCount, true, Layout::TILED);
}
void BM_GlFrame_5000Quads200Labels_AllRedrawn(benchmark::State& state) { run_gl(state, 1, true); }
void BM_NullFrame_5000Quads200Labels(benchmark::State& state) { run_null(state, false); }
void BM_NullFrame_5000Quads200Labels_AllRedrawn(benchmark::State& state) { run_null(state, true); }

}  // namespace

BENCHMARK(BM_ReferenceFrame_5000Quads200Labels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrame_5000Quads200Labels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceFrame_5000Quads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrame_5000Quads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceFrame_200Labels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrame_200Labels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrame_5000Quads200Labels_FourTexturesInterleaved)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GlFrame_5000Quads200Labels_FourOwnTexturesInterleaved)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GlFrame_5000Tiles200Labels_FourOwnTexturesInterleaved)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GlFrame_5000Quads200Labels_AllRedrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlFrame_300PanelsWithText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NullFrame_5000Quads200Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchQueue_5000ScatteredQuads)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NullFrame_5000Quads200Labels_AllRedrawn)->Unit(benchmark::kMillisecond);
