#pragma once

#include <memory>
#include <vector>

#include "engine/core/input_event.h"

union SDL_Event;

namespace eng {

// Starts the game controller subsystem so gamepads report their buttons and sticks.
void init_sdl_input();

// Turns one SDL event into our input events, in window order. Positions are mapped to the viewport
// through Input's window-to-viewport transform. Non-input events give nothing; a controller that
// connects or disconnects is opened or closed here. Text typed arrives as one key event a character.
std::vector<std::shared_ptr<InputEvent>> input_events_from_sdl(const SDL_Event& event);
// The first of those events, or nullptr.
std::shared_ptr<InputEvent> input_event_from_sdl(const SDL_Event& event);

// Shows or hides the system pointer when a window exists; does nothing headless.
void apply_sdl_mouse_mode(bool visible);

}  // namespace eng
