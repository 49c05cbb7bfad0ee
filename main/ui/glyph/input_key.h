#pragma once

#include <string>

#include "main/ui/anim/frame_sprite.h"

namespace quib {

// An on-screen keyboard key (a letter or digit, or the space bar): an intro, then an idle press and
// a glow if asked, and an outro after which it frees itself.
class InputKey : public FrameSprite {
public:
    enum T { INIT = 0, IDLE = 1, GLOW = 2, DEINIT = 3 };
    static constexpr const char* SpacebarName = "spacebar";
    static constexpr const char* SpacebarDataPath = "assets/ui/input/spacebar";

    InputKey();
    std::string get_class_name() const override { return "InputKey"; }

    std::string key_skin_name = "a";
    bool skip_init = false;
    bool should_idle = false;
    bool should_glow = false;
    bool close_after_glow = false;
    bool free_on_deinit = true;

    // Chooses the key ("spacebar" switches the figure, any other name is the letter on the cap) and
    // starts the intro.
    void set_from_string(const std::string& string_name);
    void do_single_idle();
    void do_single_glow();
    void do_single_glow_and_close();
    // Starts the loops the fields ask for.
    void idle_complete();
    const std::string& get_skin() const { return skin_; }

    eng::Signal<> deinit_complete;

    // The key's figures; the space bar has its own.
    static SpriteDataRef key_data();
    static SpriteDataRef spacebar_data();

protected:
    void _ready() override;
    void _draw_over_slot(eng::Canvas& canvas, const std::string& slot, const SpriteFrame& frame) override;

private:
    void on_animation_completed(int track, const std::string& name, bool reversed);
    std::string skin_;
};

}  // namespace quib
