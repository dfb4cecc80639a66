// The game scene, built in code as a scene editor would hold it: the camera, a
// node per manager wired to the hub, the sound groups and music, the UI canvas
// with its screens and the flow graph's nodes.
#pragma once

#include "audio/SoundBank.h"
#include "core/GameData.h"
#include "platform/base/Object.h"

namespace tintrove {

class Scene;
class RefGOManager;
class Camera;
class InGameHintManager;
class RingsGridAnalysisManager;
class SharedLevelManager;
class LevelEventStream;
class LevelStatsManager;

struct GameSceneRefs {
    Ref<RefGOManager> Hub;
    Ref<Camera> MainCamera;
    // Whether the board can still be won, and the hint; the tools read them.
    Ref<RingsGridAnalysisManager> Analysis;
    Ref<InGameHintManager> Hint;
    // Where a front end opens the share code it was started with.
    Ref<SharedLevelManager> SharedLevels;
    // What happens to each level as it is played, for tools and tests to hear.
    Ref<LevelEventStream> LevelEvents;
    Ref<LevelStatsManager> Stats;
};

// Builds everything into `scene`; the components' created hooks run once it
// is all wired (the catalogue loads the stored level then). The flow graph
// starts at the main menu.
GameSceneRefs BuildGameScene(Scene& scene, const GameData& data, const SoundBank& sounds);

// Node names of the flow graph and its screens.
namespace FlowNodes {
inline constexpr const char* MainMenu = "Main Menu";
// Shown instead of the board when the current level cannot be loaded.
inline constexpr const char* LevelLoadError = "Level Load Error";
// Every level of the play order, reached from the main menu.
inline constexpr const char* LevelMap = "Level Map";
// The player's numbers, reached from the main menu.
inline constexpr const char* Stats = "Stats";
// The progress code to keep or restore, reached from the main menu.
inline constexpr const char* Backup = "Backup";
} // namespace FlowNodes

} // namespace tintrove
