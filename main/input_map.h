#pragma once

namespace quib {

// Installs the game's input actions with their default keyboard and mouse bindings before the save
// system applies the player's stored keys. Actions already present keep their bindings.
void install_game_input_map();

}  // namespace quib
