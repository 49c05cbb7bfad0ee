// Shows every committed figure mid-animation, for a look at how they read at the game's size:
//   figure_gallery shot.png      (from the build folder, so data/ is found)

#include <cstdio>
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
    eng::Color tint{1, 1, 1, 1};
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
    // The game's size: each hero facing down, idling.
    for (int i = 0; i < 6; ++i) placed.push_back({Heroes[i], "down/idle", 0.4, {90.0 + i * 150, 230}, 1.0});
    placed.push_back({"npc/prisoner", "down/idle", 0.2, {990, 230}, 1.0});
    placed.push_back({"npc/prisoner", "down/idle", 0.9, {1130, 230}, 1.0, "bandit+eyepatch+brows"});
    placed.push_back({"npc/prisoner", "down/idle", 0.9, {1270, 230}, 1.0, "bandit+scar+ears"});
    placed.push_back({"npc/prisoner", "left/idle", 0.9, {1270, 470}, 1.0, "bandit+nose+black_eye"});
    placed.push_back({"npc/prisoner", "down/idle", 0.9, {1270, 690}, 1.0, "bandit+balding+nose"});
    // Every other unit kind, idling, then in action as a battle shows them, in a job tint.
    const char* const Others[] = {"foe/spikeclops",       "foe/beaker",       "foe/halloween_ripper",
                                  "foe/imperium_guard",   "foe/venus_skull_trap", "foe/target_dummy",
                                  "merc/knife_rat",       "foe/bandit_thug"};
    for (int i = 0; i < 8; ++i) placed.push_back({Others[i], "down/idle", 0.5, {80.0 + i * 150, 470}, 1.0});
    const char* poses[][2] = {{"left/attack1", "0.4"},  {"right/attack1", "0.3"}, {"left/attack2", "0.28"},
                              {"right/move", "0.1"},    {"left/attack1", "0.3"},  {"down/get_hit", "0.1"},
                              {"right/attack1", "0.2"}, {"die", "1.0"}};
    const eng::Color tints[] = {{0.85, 0.4, 0.4}, {0.9, 0.6, 0.85}, {0.9, 0.75, 0.4}, {0.6, 0.85, 0.9},
                                {0.65, 0.5, 0.85}, {1, 1, 1},       {0.9, 0.75, 0.4}, {1, 1, 1}};
    for (int i = 0; i < 8; ++i)
        placed.push_back({Others[i], poses[i][0], std::stod(poses[i][1]), {80.0 + i * 150, 690}, 0.8, "", tints[i]});

    eng::Node* root = app.get_tree().get_root();
    for (const Placed& p : placed) {
        auto* sprite = root->create_child<eng::SkeletalSprite>();
        sprite->set_update_mode(eng::SkeletalSprite::UpdateMode::MANUAL);
        sprite->set_figure_path(std::string("data/figures/") + p.figure + ".figure.json");
        if (!sprite->get_animation_state()) continue;
        if (*p.skin) {
            // "a+b+c" wears those skins one over the other, as the inmates do.
            auto worn = std::make_shared<eng::Skin>(p.skin);
            std::string names = p.skin;
            for (size_t from = 0; from <= names.size();) {
                size_t to = std::min(names.find('+', from), names.size());
                if (eng::SkinRef s = sprite->get_skeleton_data()->find_skin(names.substr(from, to - from)))
                    worn->add_skin(*s);
                from = to + 1;
            }
            sprite->set_skin(worn);
        }
        sprite->set_position(p.feet);
        sprite->set_scale({p.scale, p.scale});
        sprite->set_tint(p.tint);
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
