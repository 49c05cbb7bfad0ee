#pragma once
// The settings of every real window a test opens.

#include <string>

#include "engine/platform/window.h"

namespace test_support {

// Hidden, unsynced and silent. No sound device: its thread, still alive when the process exits, can
// crash the sanitizers' leak check after every test has passed.
inline eng::WindowSettings hidden_window_settings(std::string title = "QuibRPG") {
    eng::WindowSettings settings;
    settings.title = std::move(title);
    settings.hidden = true;
    settings.vsync = false;
    settings.sound = false;
    return settings;
}

}  // namespace test_support
