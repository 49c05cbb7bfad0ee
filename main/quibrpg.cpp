#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/app.h"

int main() {
    eng::log_info("[Main] QuibRPG 0.24");
    eng::App app;
    if (!app.init()) {
        eng::log_error("[Main] the game window could not be opened");
        return 1;
    }
    return app.run();
}
