#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"

namespace eng {
class Node;
}

namespace quib {

// What the root scene and the session orders ask of the save slots, the random streams and the
// display settings. The game's port forwards to SaveSystem, RNGSystem and the settings files; tests
// put a recorder in its place.
class ShellPort {
public:
    struct DisplaySettings {
        int screen_mode = 2;
        int anti_aliasing = 0;
    };

    virtual ~ShellPort() = default;

    // Save slots.
    virtual void initialize_save_system() = 0;
    virtual void reset_save_system() = 0;
    virtual int active_slot_index() const = 0;
    virtual bool is_active_slot_party_select_finished() const = 0;
    virtual std::string active_slot_music_path() const = 0;
    virtual void set_active_slot_music_path(const std::string& path) = 0;
    virtual void save_party_select_finished_to_slot() = 0;
    // Writes the active slot's own file (seen skills, act, music); false when no slot is active or
    // the write failed. The game's save system does it unless a port says otherwise.
    virtual bool save_active_slot();
    virtual bool is_slot_default(int slot) const = 0;
    virtual void set_slot_to_default(int slot) = 0;
    virtual void save_slot_selection(int slot) = 0;
    virtual void load_slot_select() = 0;
    // nullptr when the save system is missing.
    virtual eng::Signal<>* slot_select_completed() = 0;

    // Random streams.
    virtual void reset_streams() = 0;
    virtual void load_streams() = 0;
    virtual void save_streams() = 0;
    virtual void seed_streams_from_slot_name() = 0;

    // Display settings.
    virtual DisplaySettings load_display_settings() = 0;
    virtual void save_display_settings(int screen_mode, int anti_aliasing) = 0;
    virtual void apply_screen_mode(int screen_mode) = 0;
};

ShellPort& shell_port();
// A new port of the game's own, which forwards to the save system, the streams and the settings files.
std::unique_ptr<ShellPort> make_game_shell_port();
// Replaces the port; nullptr brings back the game's own.
void set_shell_port(std::unique_ptr<ShellPort> port);

}  // namespace quib
