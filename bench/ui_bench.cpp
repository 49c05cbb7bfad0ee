// The interface kit's costs: a screen of 1,000 controls (nested boxes, labels and buttons) laid out
// again and drawn into the null backend, a 10 KB rich text page parsed and laid out, and an idle
// screen stepped with nothing changed (it must sort no container).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_tree.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/rich_text_label.h"

namespace {

// 40 rows of a box holding a label and 11 boxes with a button and most with a label: 1,321 controls.
struct Screen {
    // Members are built in this order and destroyed in reverse. The renderer takes a reference to
    // the backend, so the backend must be declared before it.
    eng::SceneTree tree;
    eng::NullBackend backend;
    eng::Renderer renderer{backend};
    eng::VBoxContainer* root = nullptr;
    int controls = 0;

    Screen() {
        renderer.attach(tree);
        root = tree.get_root()->create_child<eng::VBoxContainer>();
        root->set_anchors_and_offsets_preset(eng::LayoutPreset::FULL_RECT);
        // Kept by hand as controls are created. Each row adds 2 + 11 * 2 + 9 = 33, so the total is
        // 1 + 40 * 33 = 1,321, of which 481 are boxes (the root, 40 rows and 440 cells).
        controls = 1;
        for (int r = 0; r < 40; ++r) {
            auto* row = root->create_child<eng::HBoxContainer>();
            row->create_child<eng::Label>("Row " + std::to_string(r));
            controls += 2;
            for (int c = 0; c < 11; ++c) {
                auto* cell = row->create_child<eng::VBoxContainer>();
                cell->set_h_size_flags(eng::SizeFlags::EXPAND_FILL);
                cell->create_child<eng::Button>("B" + std::to_string(c));
                controls += 2;
                if (c < 9) {
                    cell->create_child<eng::Label>(std::to_string(r * c));
                    ++controls;
                }
            }
        }
        // This step runs before the benchmarks take their starting sort counts, so its work is not
        // charged to them.
        tree.step(1.0 / 60);
    }
};

void BM_UiRelayout1000Controls(benchmark::State& state) {
    Screen s;
    eng::Gui& gui = eng::Gui::of(s.tree);
    bool wide = false;
    uint64_t sorts = gui.get_sort_count();
    for (auto _ : state) {
        wide = !wide;
        // The width differs on each pass (1400 first, then 1408), so there is a real change to lay
        // out every time. No tree step runs in this loop, so the layout is flushed by hand inside
        // the timed part.
        gui.set_viewport_size({wide ? 1400.0 : 1408.0, 792});
        gui.flush_layout();
    }
    state.counters["controls"] = s.controls;
    // The starting count is subtracted, which leaves the average number of sorts per resize.
    state.counters["sorts_per_relayout"] = double(gui.get_sort_count() - sorts) / double(state.iterations());
}
BENCHMARK(BM_UiRelayout1000Controls)->Unit(benchmark::kMicrosecond);

// Makes the same resizes as the benchmark above and draws one frame after each, so the difference
// between the two times is roughly the cost of drawing.
void BM_UiRelayoutAndDraw1000Controls(benchmark::State& state) {
    Screen s;
    eng::Gui& gui = eng::Gui::of(s.tree);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        gui.set_viewport_size({wide ? 1400.0 : 1408.0, 792});
        gui.flush_layout();
        s.renderer.draw_frame(s.tree);
    }
    state.counters["controls"] = s.controls;
    state.counters["draws"] = s.backend.total_draws();
}
BENCHMARK(BM_UiRelayoutAndDraw1000Controls)->Unit(benchmark::kMicrosecond);

void BM_UiIdleFrame1000Controls(benchmark::State& state) {
    Screen s;
    eng::Gui& gui = eng::Gui::of(s.tree);
    uint64_t sorts = gui.get_sort_count();
    for (auto _ : state) s.tree.step(1.0 / 60);
    // Reads 0 as long as idle frames sort nothing. The number is only reported, so a rise does not
    // fail the run.
    state.counters["sorts_per_frame"] = double(gui.get_sort_count() - sorts) / double(state.iterations());
}
BENCHMARK(BM_UiIdleFrame1000Controls)->Unit(benchmark::kMicrosecond);

std::string rich_page() {
    std::string page;
    int n = 0;
    // The size is tested before each paragraph is added, so the page ends on a whole paragraph
    // with its tags closed, less than one paragraph past 10,240 bytes.
    while (page.size() < 10 * 1024) {
        ++n;
        page += "[b]Chapter " + std::to_string(n) +
                "[/b]: the [color=gold]party[/color] walks the "
                "[url=road" +
                std::to_string(n) +
                "]old road[/url] past [i]quiet[/i] fields, where "
                "[color=#ff8080]foes[/color] wait in the [font_size=18]tall grass[/font_size] and the "
                "wind carries [wave]songs[/wave] from a distant camp.\n";
    }
    return page;
}

void BM_RichTextParse10KB(benchmark::State& state) {
    std::string page = rich_page();
    for (auto _ : state) benchmark::DoNotOptimize(eng::parse_rich_text(page));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page.size()));
}
BENCHMARK(BM_RichTextParse10KB)->Unit(benchmark::kMicrosecond);

void BM_RichTextParseAndLayout10KB(benchmark::State& state) {
    eng::SceneTree tree;
    auto* label = tree.get_root()->create_child<eng::RichTextLabel>();
    label->set_markup_enabled(true);
    label->set_size({900, 600});
    std::string page = rich_page();
    bool flip = false;
    for (auto _ : state) {
        // A trailing space makes the text new each time, so it is parsed and laid out again.
        flip = !flip;
        label->set_text(flip ? page : page + " ");
        // No tree step runs here either. The height depends on the laid out lines, so asking for
        // it brings the layout into the timed part.
        benchmark::DoNotOptimize(label->get_content_height());
    }
    state.counters["lines"] = label->get_line_count();
}
BENCHMARK(BM_RichTextParseAndLayout10KB)->Unit(benchmark::kMicrosecond);

}  // namespace
