#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/app.h"
#include "main/glob.h"
#include "main/main.h"

#if defined(__SANITIZE_ADDRESS__)
// The system's D-Bus library, reached through SDL's start-up, keeps one buffer to the end of the
// process; leaks of our own code are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

int main() {
    quib::Main::Log.info(eng::strf("QuibRPG %s", quib::Glob::GameVersion));
    // A play of the game differs from the last; headless runs repeat exactly.
    eng::seed_randomness_from_clock();
    eng::App app;
    if (!app.init()) {
        quib::Main::Log.error("the game window could not be opened");
        return 1;
    }
    // The facades and the root scene join the window's tree; start-up runs as the root scene becomes
    // ready and then waits on the slot choice while the loop runs.
    quib::start_game(app.get_tree());
    int code = app.run();
    quib::Main::Log.info(eng::strf("the game closed (%d)", code));
    return code;
}
