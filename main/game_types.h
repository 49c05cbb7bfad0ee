#pragma once

namespace quib {

// Gives the scene registry the game's node types that scene files name: the root scene, its system
// nodes and the map root. Start-up calls it before the root scene loads; later calls do nothing.
void register_game_types();

}  // namespace quib
