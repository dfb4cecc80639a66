// Where the player is in the game's flow. The board takes input and judges the
// outcome only while the state is InGame, and the camera stays put in MainMenu.
#pragma once

#include <cstdint>

namespace tintrove {

enum class GameState : int32_t {
    MainMenu = 0,
    Settings = 1, // no transition of the flow enters it
    InGame = 2,
    LevelFailed = 3,
    LevelComplete = 4,
};

} // namespace tintrove
