/*
 * Gives the rest of the game one place to order session changes without holding the session
 * system. Each order looks the system up anew, and when there is none it logs an error with the
 * order's name and does nothing else.
 */
#include "main/session/session_glob.h"

#include "engine/core/log.h"
#include "main/session/session_system.h"

namespace quib {

SessionGlob& SessionGlob::get() {
    static SessionGlob glob;
    return glob;
}

// Logs nothing when the system is missing, so a direct caller must handle null itself.
SessionSystem* SessionGlob::system() const { return Glob::get().system<SessionSystem>(); }

namespace {

SessionSystem* session_or_log(const char* order) {
    SessionSystem* s = SessionGlob::get().system();
    if (!s) SessionGlob::Log.error(eng::strf("%s: no SessionSystem under the root scene", order));
    return s;
}

}  // namespace

bool SessionGlob::save_all_systems() {
    SessionSystem* s = session_or_log("save_all_systems");
    return s && s->save_all_systems();
}

void SessionGlob::reset_session() {
    if (auto* s = session_or_log("reset_session")) s->reset_session();
}

void SessionGlob::start_session_from_save() {
    if (auto* s = session_or_log("start_session_from_save")) s->start_session_from_save();
}

void SessionGlob::start_new_session(const PartySelectSelection& selection) {
    if (auto* s = session_or_log("start_new_session")) s->start_new_session(selection);
}

void SessionGlob::start_quibrebro_session() {
    if (auto* s = session_or_log("start_quibrebro_session")) s->start_quibrebro_session();
}

// May return before the new map is live, because the session's spawn waits for the map to load and
// nothing here waits for the spawn.
void SessionGlob::load_next_map() {
    if (auto* s = session_or_log("load_next_map")) s->load_next_map();
}

}  // namespace quib
