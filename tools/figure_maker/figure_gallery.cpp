// Shows every committed figure mid-animation, for a look at how they read at the game's size:
//   figure_gallery shot.png          the units (from the build folder, so data/ is found)
//   figure_gallery shot.png props    the effect icons, the skateboard and the navigation arrow, enlarged

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeletal_sprite.h"
#include "engine/anim/skin.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/app.h"
#include "engine/render/renderer.h"

namespace {

struct Placed {
    const char* figure;
    const char* animation;
    double at;  // seconds into the animation
    eng::Vector2 feet;
    double scale;
    const char* skin = "";
};

const char* const Heroes[] = {"hero/bandits/bandito", "hero/brutes/brutus",  "hero/jesters/jestavo",
                              "hero/monks/wanderer",  "hero/rangers/skriff", "hero/reapers/darian"};

const char* const Icons[][2] = {{"tough", "pulse"},         {"quick", "flicker"}, {"aware", "blink"},
                                {"heart", "pulse"},         {"fleet", "bob"},     {"grin", "bob"},
                                {"wired", "flicker"},       {"ionic", "spin"},    {"lucid", "pulse"},
                                {"amped", "flicker"},       {"toxin", "bob"},     {"bleed", "bob"},
                                {"open", "shake"},          {"weak", "shake"},    {"slow", "pulse"},
                                {"warp_mind", "spin"},      {"sapped", "shake"},  {"dazed", "spin"},
                                {"haunt", "bob"},           {"dulled", "pulse"},  {"staggered", "spin"},
                                {"heat_target", "flicker"}, {"damage", "pulse"}};

// The units at the game's size: each hero facing down, idling; then the dummy and the others.
std::vector<Placed> unit_page() {
    std::vector<Placed> placed;
    for (int i = 0; i < 6; ++i) placed.push_back({Heroes[i], "down/idle", 0.4, {90.0 + i * 150, 250}, 1.0});
    placed.push_back({"foe/target_dummy", "down/idle", 0.2, {990, 250}, 1.0});
    placed.push_back({"npc/prisoner", "down/idle", 0.2, {1130, 250}, 1.0, "eyepatch,balding"});
    placed.push_back({"npc/prisoner", "left/idle", 0.9, {1270, 250}, 1.0, "scar,ears"});
    // Casting and moving, smaller, as a battle far from the camera shows them.
    const char* poses[][2] = {{"left/attack2", "0.28"}, {"right/attack1", "0.4"},  {"up/idle", "0.2"},
                              {"left/move", "0.1"},     {"right/attack1", "0.45"}, {"down/attack1", "0.35"}};
    for (int i = 0; i < 6; ++i)
        placed.push_back({Heroes[i], poses[i][0], std::stod(poses[i][1]), {80.0 + i * 130, 500}, 0.8});
    placed.push_back({"foe/target_dummy", "down/get_hit", 0.1, {880, 500}, 0.8});
    placed.push_back({"foe/imperium_guard", "left/attack1", 0.3, {1000, 500}, 0.8});
    placed.push_back({"hero/jesters/jestavo", "right/move", 0.3, {1120, 500}, 0.8});
    placed.push_back({"hero/brutes/brutus", "down/attack1", 0.35, {1260, 500}, 0.8});
    const char* row3[][2] = {{"die", "1.0"},  {"nap", "0.5"},  {"cheer", "0.2"},
                             {"wave", "0.3"}, {"cast", "0.4"}, {"down/get_hit", "0.08"}};
    for (int i = 0; i < 6; ++i)
        placed.push_back({Heroes[i], row3[i][0], std::stod(row3[i][1]), {90.0 + i * 150, 760}, 0.8});
    placed.push_back({"hero/rangers/skriff", "punch_right", 0.25, {1000, 760}, 0.8});
    placed.push_back({"hero/monks/wanderer", "block_left", 0.2, {1120, 760}, 0.8});
    placed.push_back({"hero/reapers/darian", "up/attack1", 0.3, {1260, 760}, 0.8});
    return placed;
}

// The icons in rows of ten at three times their size and once more at their own, then the board in
// each facing and the arrow through its drop.
std::vector<Placed> prop_page() {
    std::vector<Placed> placed;
    for (size_t i = 0; i < std::size(Icons); ++i) {
        eng::Vector2 at{100.0 + (i % 10) * 120, 90.0 + (i / 10) * 110};
        placed.push_back({"effect/effect_icon", Icons[i][1], 0.5, at, 3.0, Icons[i][0]});
        placed.push_back({"effect/effect_icon", Icons[i][1], 0.5, {60.0 + i * 34, 420}, 1.0, Icons[i][0]});
    }
    const char* facings[] = {"down", "up", "left", "right"};
    for (int i = 0; i < 4; ++i)
        placed.push_back({"props/skateboard", facings[i], 0.1, {150.0 + i * 220, 560}, 3.0});
    const double moments[] = {0.05, 0.15, 0.2, 0.3, 0.45};
    for (int i = 0; i < 5; ++i)
        placed.push_back({"props/nav_arrow", "drop", moments[i], {120.0 + i * 170, 740}, 3.0});
    return placed;
}

}  // namespace

int main(int argc, char** argv) {
    std::string shot = argc > 1 ? argv[1] : "figures.png";
    const bool props = argc > 2 && std::string(argv[2]) == "props";
    eng::WindowSettings settings;
    settings.title = "Figures";
    settings.sound = false;
    eng::App app(settings);
    if (!app.init()) return 1;
    app.get_renderer().set_clear_color(eng::Color(0.36, 0.5, 0.32));

    const std::vector<Placed> placed = props ? prop_page() : unit_page();

    eng::Node* root = app.get_tree().get_root();
    for (const Placed& p : placed) {
        auto* sprite = root->create_child<eng::SkeletalSprite>();
        sprite->set_update_mode(eng::SkeletalSprite::UpdateMode::MANUAL);
        sprite->set_figure_path(std::string("data/figures/") + p.figure + ".figure.json");
        if (!sprite->get_animation_state()) continue;
        if (*p.skin) {
            // Skins named with commas are worn together, as the prisoners wear two face parts.
            auto worn = std::make_shared<eng::Skin>("worn");
            std::string names = p.skin;
            for (size_t at = 0; at <= names.size();) {
                size_t end = std::min(names.find(',', at), names.size());
                if (eng::SkinRef part = sprite->get_skeleton_data()->find_skin(names.substr(at, end - at)))
                    worn->add_skin(*part);
                at = end + 1;
            }
            sprite->set_skin(worn);
        }
        sprite->set_position(p.feet);
        sprite->set_scale({p.scale, p.scale});
        // Settle the springs in the animation's first pose, then step to the moment wanted.
        auto entry = sprite->get_animation_state()->set_animation(0, p.animation, true);
        if (!entry) continue;
        entry->set_loop(std::string(p.animation) != "die");
        sprite->advance_physics(40);
        entry->set_track_time(0);
        for (double t = 0; t < p.at; t += 1.0 / 60) sprite->advance(std::min(1.0 / 60, p.at - t));
    }
    for (int i = 0; i < 3; ++i) app.iterate();
    bool ok = app.save_screenshot(shot);
    std::printf("%s %s\n", ok ? "saved" : "could not save", shot.c_str());
    return ok ? 0 : 1;
}
