#pragma once

#include <string>

#include "main/ui/anim/frame_sprite.h"
#include "main/ui/cursor_glob.h"

namespace quib {

// The drawn pointer: one loop per context. Leaving idle starts the new loop at once; any other
// change first plays the current loop once backwards. Every click flashes over the loop.
class MouseCursor : public FrameSprite {
public:
    enum Track { MAIN = 0, FLASH = 1 };
    static constexpr const char* CLICK_ANIM = "click";
    static constexpr double FLASH_EMPTY_MIX = 0.05;
    static const char* anim_for(CursorGlob::Context ctx);

    MouseCursor();
    std::string get_class_name() const override { return "MouseCursor"; }

    void apply_context(CursorGlob::Context ctx);
    void flash_click();

    const std::string& current_loop() const { return current_; }
    const std::string& pending_loop() const { return pending_; }
    bool is_reversing() const { return reversing_; }
    // The pointer follows the mouse every frame; off in tests that place it themselves.
    bool follow_pointer = true;
    // Off: the figure arrives later through set_sprite_data.
    bool load_data_on_ready = true;

protected:
    void _ready() override;
    void _process(double delta) override;
    void _sprite_data_loaded() override { initialise(); }

private:
    void initialise();
    void on_animation_completed(int track, const std::string& name, bool reversed);

    std::string current_;
    std::string pending_;
    bool reversing_ = false;
};

}  // namespace quib
