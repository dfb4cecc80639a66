// Moves the progress that earlier builds stored by place in the play order
// (stars, hints and bests of "pp_level_{N}_...") to the keys of each level's
// id, once, on the first load of a build that keys progress by level. Nothing
// is lost: where two old keys name the same level (the play order started
// over), the better result is kept, and hints add up.
#pragma once

#include "core/LevelId.h"

#include <vector>

namespace tintrove {

class Scene;

// `playOrder` holds the id of every place in the play order. Does nothing when
// the progress is keyed by level already, or when there is no play order to
// read the old places by (it then runs on a later load).
void MigrateStoredProgress(Scene& scene, const std::vector<LevelId>& playOrder,
                           int32_t maxLevelIdx);

} // namespace tintrove
