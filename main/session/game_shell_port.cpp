/*
 * Carries the shell's requests to the save system, the random streams and the settings files. The
 * port keeps no system pointer: each call looks its system up again, so a replaced root scene
 * needs no rewiring. Orders that find no system log an error and do nothing, while the plain
 * queries answer quietly with a neutral value such as -1, null or an empty path. One port at a
 * time sits in a function-local static, and callers reach it through shell_port().
 */
#include "engine/core/log.h"
#include "main/glob.h"
#include "main/rng/rng_system.h"
#include "main/save/save_glob.h"
#include "main/save/save_system.h"
#include "main/save/settings/settings_serializer.h"
#include "main/session/session_glob.h"
#include "main/session/shell_port.h"

namespace quib {

namespace {

// Null comes back after the error is logged, so each caller tests the result; `what` only names
// the call in the message.
RNGSystem* streams(const char* what) {
    RNGSystem* rng = Glob::get().system<RNGSystem>();
    if (!rng) SessionGlob::Log.error(eng::strf("RNGSystem.%s: no RNGSystem under the root scene", what));
    return rng;
}

SaveSystem* saves(const char* what) {
    SaveSystem* save = SaveGlob::get().system();
    if (!save) SessionGlob::Log.error(eng::strf("SaveSystem.%s: no SaveSystem under the root scene", what));
    return save;
}

// The game's port: slots through the save system, streams through the random-stream system and the
// display mode through the settings files.
class GameShellPort final : public ShellPort {
public:
    void initialize_save_system() override {
        if (SaveSystem* s = saves("initialize")) s->initialize();
    }
    void reset_save_system() override {
        if (SaveSystem* s = saves("reset_active_system_vars")) s->reset_active_system_vars();
    }
    int active_slot_index() const override {
        SaveSystem* s = SaveGlob::get().system();
        // -1 stands for no active slot, and the session's music hook tests for exactly that value
        // before it stores a path.
        return s ? s->active_save_slot : -1;
    }
    bool is_active_slot_party_select_finished() const override {
        SaveSlot* slot = active_slot();
        return slot && slot->is_party_select_finished;
    }
    std::string active_slot_music_path() const override {
        SaveSlot* slot = active_slot();
        // An empty path makes the session start without calling play_music, so a missing slot
        // needs no check there.
        return slot ? slot->last_music_path : std::string();
    }
    void set_active_slot_music_path(const std::string& path) override {
        // Reaches the disk with the slot file's next write.
        if (SaveSlot* slot = active_slot()) slot->last_music_path = path;
    }
    void save_party_select_finished_to_slot() override {
        // Without a save system active_slot() is null as well, so that case also ends here, with
        // this message, and the lookup below is not reached.
        if (!active_slot()) {
            SessionGlob::Log.error("save_party_select_finished_to_slot: no slot is active");
            return;
        }
        if (SaveSystem* s = saves("save_party_select_finished_to_slot"))
            s->save_party_select_finished_to_slot();
    }
    bool is_slot_default(int slot) const override {
        SaveSlot* found = slot_at(slot);
        // A slot that does not exist counts as empty: there is nothing to skip to.
        return !found || found->is_default();
    }
    void set_slot_to_default(int slot) override {
        SaveSystem* s = saves("set_save_to_default");
        SaveSlot* found = slot_at(slot);
        // A missing save system logs two lines, one from saves() and this one; a bad index logs
        // only this one.
        if (!s || !found) {
            SessionGlob::Log.error(eng::strf("set_save_to_default: there is no slot %d", slot));
            return;
        }
        s->set_save_to_default(*found);
    }
    void save_slot_selection(int slot) override {
        if (SaveSystem* s = saves("save_slot_selection")) s->save_slot_selection(slot);
    }
    void load_slot_select() override {
        if (SaveSystem* s = saves("load_slot_select")) s->load_slot_select();
    }
    eng::Signal<>* slot_select_completed() override {
        SaveSystem* s = SaveGlob::get().system();
        // The signal is a member of the save system, so the pointer is good only while that system
        // lives.
        return s ? &s->slot_select_completed : nullptr;
    }

    void reset_streams() override {
        if (RNGSystem* rng = streams("reset_active_system_vars")) rng->reset_active_system_vars();
    }
    void load_streams() override {
        if (RNGSystem* rng = streams("load_from_save")) rng->load_from_save();
    }
    void save_streams() override {
        if (RNGSystem* rng = streams("save_from_system")) rng->save_from_system();
    }
    void seed_streams_from_slot_name() override {
        if (RNGSystem* rng = streams("initialize_from_party_select")) rng->initialize_from_party_select();
    }

    DisplaySettings load_display_settings() override {
        SettingsSerializer::DisplaySettings stored = SettingsSerializer::load_display_settings();
        return {static_cast<int>(stored.screen_mode), static_cast<int>(stored.anti_aliasing)};
    }
    void save_display_settings(int screen_mode, int anti_aliasing) override {
        SettingsSerializer::save_display_settings(screen_mode, anti_aliasing);
    }
    void apply_screen_mode(int screen_mode) override { SettingsSerializer::apply_screen_mode(screen_mode); }

private:
    // The one place where a slot index is checked. With three slots, 0 to 2 are accepted, while 3
    // and the -1 of no active slot give null. The slot stays owned by save_slots; callers only
    // borrow it.
    static SaveSlot* slot_at(int index) {
        SaveSystem* s = SaveGlob::get().system();
        if (!s || index < 0 || index >= static_cast<int>(s->save_slots.size())) return nullptr;
        return s->save_slots[index].get();
    }
    static SaveSlot* active_slot() {
        SaveSystem* s = SaveGlob::get().system();
        return s ? slot_at(s->active_save_slot) : nullptr;
    }
};

// Empty until shell_port() is first called or set_shell_port() fills it.
std::unique_ptr<ShellPort>& port_slot() {
    static std::unique_ptr<ShellPort> port;
    return port;
}

}  // namespace

// The game's port does not override this, so a call on it ends up here. The session's full save
// counts a false result as one more file not written.
bool ShellPort::save_active_slot() { return SaveGlob::get().save_active_slot(); }

std::unique_ptr<ShellPort> make_game_shell_port() { return std::make_unique<GameShellPort>(); }

ShellPort& shell_port() {
    std::unique_ptr<ShellPort>& port = port_slot();
    // Also runs after set_shell_port() was given null, which therefore brings the game's own port
    // back.
    if (!port) port = make_game_shell_port();
    return *port;
}

// The previous port is destroyed here, so a reference taken earlier from shell_port() must not be
// used afterwards.
void set_shell_port(std::unique_ptr<ShellPort> port) { port_slot() = std::move(port); }

}  // namespace quib
