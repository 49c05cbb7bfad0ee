// Writes every figure the game's units, markers, mount, props and effect icons wear as a figure file:
//   figure_maker <output folder>             (the repository's data/figures)
//   figure_maker --map-art <output folder>   (the repository's assets/zones: figures beside map art)
// The files are committed; the game never runs this.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/anim/figure_codec.h"
#include "engine/core/files.h"
#include "tools/figure_maker/creatures.h"
#include "tools/figure_maker/look.h"
#include "tools/figure_maker/motion.h"
#include "tools/figure_maker/props.h"
#include "tools/figure_maker/rig.h"

int main(int argc, char** argv) {
    const bool map_art = argc == 3 && std::string(argv[1]) == "--map-art";
    if (argc != 2 && !map_art) {
        std::fprintf(stderr, "usage: figure_maker [--map-art] <output folder>\n");
        return 2;
    }
    std::filesystem::path out(argv[argc - 1]);
    int failures = 0;
    auto write = [&](const std::string& path, const eng::SkeletonData& data) {
        std::string text = eng::write_figure(data);
        // What is written must read back: a figure the game cannot load is not written at all.
        eng::FigureParseResult check = eng::parse_figure(text, data.name);
        std::filesystem::path file = out / (path + ".figure.json");
        if (!check.data) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), check.error.c_str());
            ++failures;
            return;
        }
        if (!eng::write_file_atomic(file, text)) {
            ++failures;
            return;
        }
        std::printf("%s: %zu bones, %zu animations, %zu bytes\n", file.c_str(), data.bones.size(),
                    data.animations.size(), text.size());
    };
    if (map_art) {
        for (const figure_maker::PropFigure& tuft : figure_maker::grass_tuft_figures())
            write(tuft.path, *tuft.data);
        return failures ? 1 : 0;
    }
    for (const figure_maker::Look& look : figure_maker::all_looks()) {
        figure_maker::Rig rig;
        if (look.body == figure_maker::Body::HUMANOID) {
            rig = figure_maker::build_rig(look);
            figure_maker::add_animations(look, rig);
        } else {
            rig = figure_maker::build_creature(look);
        }
        write(look.path, *rig.data);
    }
    for (const figure_maker::PropFigure& prop : figure_maker::field_prop_figures())
        write(prop.path, *prop.data);
    for (const figure_maker::PropFigure& prop : figure_maker::prison_prop_figures())
        write(prop.path, *prop.data);
    figure_maker::PropFigure tree = figure_maker::grove_tree_figure();
    write(tree.path, *tree.data);
    for (const figure_maker::PropFigure& prop : figure_maker::chief_figures()) write(prop.path, *prop.data);
    figure_maker::PropFigure arrow = figure_maker::quest_tracker_arrow_figure();
    write(arrow.path, *arrow.data);
    figure_maker::PropFigure icons = figure_maker::effect_icon_figure();
    write(icons.path, *icons.data);
    return failures ? 1 : 0;
}
