// One level as the scene lists it (its text, its picture and the picture's
// animation), and a group of levels that stands for one step of difficulty.
#pragma once

#include "core/LevelId.h"
#include "platform/assets/AnimationClipSet.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"

#include <cstdint>
#include <vector>

namespace tintrove {

struct LevelFiles {
    Sprite TargetSprite;
    TextAsset LevelText;
    AnimationClipSet AnimCtrl; // may be empty: the picture then stays still
    // Unset: the level is named by its level file (LevelId::Catalogue). A tool
    // that plays a level of another source as a catalogue of one sets its id.
    LevelId Id;
};

struct LevelFilesPerStep {
    int32_t Steps = 0; // the step count the group stands for; not read by the catalogue
    std::vector<LevelFiles> LevelMetas;
};

} // namespace tintrove
