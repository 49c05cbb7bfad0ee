#pragma once

namespace quib {

// The window modes and anti-aliasing levels the settings files store.
struct SettingsMenu {
    enum WindowMode { FULLSCREEN = 0, BORDERLESS = 1, WINDOWED = 2 };
    enum AntiAliasing { OFF = 0, MSAA_2X = 1, MSAA_4X = 2, MSAA_8X = 3 };
};

}  // namespace quib
