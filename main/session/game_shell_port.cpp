#include "engine/core/log.h"
#include "main/glob.h"
#include "main/rng/rng_system.h"
#include "main/session/shell_port.h"

namespace quib {

namespace {

RNGSystem* streams(const char* what) {
    RNGSystem* rng = Glob::get().system<RNGSystem>("RNGSystem");
    if (!rng) eng::log_error(eng::strf("[Session] RNGSystem.%s: no RNGSystem under the root scene", what));
    return rng;
}

// The game's port. Slots and settings belong to the save system; until it is wired in, each call
// says so and answers as an empty, unselected slot would.
class GameShellPort final : public ShellPort {
public:
    void initialize_save_system() override { missing("initialize"); }
    void reset_save_system() override { missing("reset_active_system_vars"); }
    int active_slot_index() const override { return -1; }
    bool is_active_slot_party_select_finished() const override { return false; }
    std::string active_slot_music_path() const override { return {}; }
    void set_active_slot_music_path(const std::string&) override { missing("last_music_path"); }
    void save_party_select_finished_to_slot() override { missing("save_party_select_finished_to_slot"); }
    bool is_slot_default(int) const override { return true; }
    void set_slot_to_default(int) override { missing("set_save_to_default"); }
    void save_slot_selection(int) override { missing("save_slot_selection"); }
    void load_slot_select() override { missing("load_slot_select"); }
    eng::Signal<>* slot_select_completed() override { return nullptr; }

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

    DisplaySettings load_display_settings() override { return {}; }
    void save_display_settings(int, int) override { missing("save_display_settings"); }
    void apply_screen_mode(int) override { eng::log_warning("[Main] window modes are not built yet"); }

private:
    static void missing(const char* what) {
        eng::log_warning(eng::strf("[Session] SaveSystem.%s: the save system is not wired in yet", what));
    }
};

std::unique_ptr<ShellPort>& port_slot() {
    static std::unique_ptr<ShellPort> port;
    return port;
}

}  // namespace

ShellPort& shell_port() {
    std::unique_ptr<ShellPort>& port = port_slot();
    if (!port) port = std::make_unique<GameShellPort>();
    return *port;
}

void set_shell_port(std::unique_ptr<ShellPort> port) { port_slot() = std::move(port); }

}  // namespace quib
