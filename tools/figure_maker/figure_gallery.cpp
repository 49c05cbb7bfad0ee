// Shows every committed figure mid-animation, for a look at how they read at the game's size:
//   figure_gallery shot.png      (from the build folder, so data/ is found)

#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/skeletal_sprite.h"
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

}  // namespace

int main(int argc, char** argv) {
    std::string shot = argc > 1 ? argv[1] : "figures.png";
    eng::WindowSettings settings;
    settings.title = "Figures";
    settings.sound = false;
    eng::App app(settings);
    if (!app.init()) return 1;
    app.get_renderer().set_clear_color(eng::Color(0.36, 0.5, 0.32));

    std::vector<Placed> placed;
    // The game's size: each hero facing down, idling; then the dummy and the others.
    for (int i = 0; i < 6; ++i) placed.push_back({Heroes[i], "down/idle", 0.4, {90.0 + i * 150, 250}, 1.0});
    placed.push_back({"props/target_dummy", "down/idle", 0.2, {990, 250}, 1.0});
    placed.push_back({"npc/prisoner", "down/idle", 0.2, {1130, 250}, 1.0});
    placed.push_back({"npc/prisoner", "down/idle", 0.9, {1270, 250}, 1.0, "bandit"});
    // Casting and moving, smaller, as a battle far from the camera shows them.
    const char* poses[][2] = {{"left/attack2", "0.28"}, {"right/attack1", "0.4"},  {"up/idle", "0.2"},
                              {"left/move", "0.1"},     {"right/attack1", "0.45"}, {"down/attack1", "0.35"}};
    for (int i = 0; i < 6; ++i)
        placed.push_back({Heroes[i], poses[i][0], std::stod(poses[i][1]), {80.0 + i * 130, 500}, 0.8});
    placed.push_back({"props/target_dummy", "down/get_hit", 0.1, {880, 500}, 0.8});
    placed.push_back({"foe/bandit_thug", "left/attack1", 0.3, {1000, 500}, 0.8});
    placed.push_back({"hero/jesters/jestavo", "right/move", 0.3, {1120, 500}, 0.8});
    placed.push_back({"hero/brutes/brutus", "down/attack1", 0.35, {1260, 500}, 0.8});
    const char* row3[][2] = {{"die", "1.0"},  {"nap", "0.5"},  {"cheer", "0.2"},
                             {"wave", "0.3"}, {"cast", "0.4"}, {"down/get_hit", "0.08"}};
    for (int i = 0; i < 6; ++i)
        placed.push_back({Heroes[i], row3[i][0], std::stod(row3[i][1]), {90.0 + i * 150, 760}, 0.8});
    placed.push_back({"hero/rangers/skriff", "punch_right", 0.25, {1000, 760}, 0.8});
    placed.push_back({"hero/monks/wanderer", "block_left", 0.2, {1120, 760}, 0.8});
    placed.push_back({"hero/reapers/darian", "up/attack1", 0.3, {1260, 760}, 0.8});

    eng::Node* root = app.get_tree().get_root();
    for (const Placed& p : placed) {
        auto* sprite = root->create_child<eng::SkeletalSprite>();
        sprite->set_update_mode(eng::SkeletalSprite::UpdateMode::MANUAL);
        sprite->set_figure_path(std::string("data/figures/") + p.figure + ".figure.json");
        if (!sprite->get_animation_state()) continue;
        if (*p.skin) sprite->set_skin_name(p.skin);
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
