// The shipped palette and its mixing rules live with the game's core, where
// the daily level's generator reads them too; the tools keep this name.
#pragma once

#include "core/Palette.h"
