// The templates of the game scene, as a scene editor would hold them as
// prefabs: board cell, jelly ring, destination, paint explosion, paint blast
// and the flying reward coin. Each builds a fresh subtree with its parts and
// their tuning values.
#pragma once

#include "platform/scene/Template.h"

namespace tintrove {

Template MakeCellTemplate();
Template MakeRingTemplate();
Template MakeDestinationTemplate();
Template MakePaintExplosionTemplate();
Template MakePaintBlastTemplate();
// A UI coin that flies from a landing star to the coin panel.
Template MakeFlyingCoinTemplate();

} // namespace tintrove
