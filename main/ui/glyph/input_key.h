#pragma once

#include <string>

#include "engine/anim/skeletal_sprite.h"

namespace quib {

// An on-screen keyboard key (a letter or digit, or the space bar): an intro, then an idle press and
// a glow if asked, and an outro after which it frees itself.
class InputKey : public eng::SkeletalSprite {
    ENG_CLASS_STATIC(InputKey)
public:
    enum T { INIT = 0, IDLE = 1, GLOW = 2, DEINIT = 3 };
    static constexpr const char* SpacebarName = "spacebar";
    // Every other key is a skin of the key figure, named by the key.
    static constexpr const char* KeyFigurePath = "assets/ui/input/key.figure.json";
    static constexpr const char* SpacebarFigurePath = "assets/ui/input/spacebar.figure.json";

    InputKey();
    std::string get_class_name() const override { return "InputKey"; }

    std::string key_skin_name = "a";
    bool skip_init = false;
    bool should_idle = false;
    bool should_glow = false;
    bool close_after_glow = false;
    bool free_on_deinit = true;

    // Chooses the key ("spacebar" switches the figure, any other name is a skin) and starts the intro.
    void set_from_string(const std::string& string_name);
    void do_single_idle();
    void do_single_glow();
    void do_single_glow_and_close();
    // Starts the loops the fields ask for.
    void idle_complete();

    eng::Signal<> deinit_complete;

protected:
    void _ready() override;

private:
    void on_animation_completed(const eng::TrackEntryRef& entry, int track);
};

}  // namespace quib
