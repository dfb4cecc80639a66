// The game as `tintrove replay` prints it, and as the browser page hands it to
// its tests: one line of JSON with the state, the board, the destinations,
// the stars, the progression events, the picture mask and the log.
#pragma once

#include "content/GameScene.h"

#include <string>

namespace tintrove {

class Scene;

// `withAds` adds what the ads pacing asked for and showed.
std::string GameStateJson(Scene& scene, const GameSceneRefs& refs, bool withAds);

} // namespace tintrove
