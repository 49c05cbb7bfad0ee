// Writes every unit figure of the game as a figure file:
//   figure_maker <output folder>      (the repository's data/figures)
// The files are committed; the game never runs this.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/anim/figure_codec.h"
#include "engine/core/files.h"
#include "tools/figure_maker/creatures.h"
#include "tools/figure_maker/look.h"
#include "tools/figure_maker/motion.h"
#include "tools/figure_maker/rig.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: figure_maker <output folder>\n");
        return 2;
    }
    std::filesystem::path out(argv[1]);
    int failures = 0;
    for (const figure_maker::Look& look : figure_maker::all_looks()) {
        figure_maker::Rig rig;
        if (look.body == figure_maker::Body::HUMANOID) {
            rig = figure_maker::build_rig(look);
            figure_maker::add_animations(look, rig);
        } else {
            rig = figure_maker::build_creature(look);
        }
        std::string text = eng::write_figure(*rig.data);
        // What is written must read back: a figure the game cannot load is not written at all.
        eng::FigureParseResult check = eng::parse_figure(text, look.name);
        std::filesystem::path file = out / (look.path + ".figure.json");
        if (!check.data) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), check.error.c_str());
            ++failures;
            continue;
        }
        if (!eng::write_file_atomic(file, text)) {
            ++failures;
            continue;
        }
        std::printf("%s: %zu bones, %zu animations, %zu bytes\n", file.c_str(), rig.data->bones.size(),
                    rig.data->animations.size(), text.size());
    }
    return failures ? 1 : 0;
}
