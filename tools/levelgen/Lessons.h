// Whether a proved level teaches its lesson: its shortest win shows the idea
// and no other (a pair merged at the bottom may send its last ring back), and
// at best it cannot be won without the idea at all.
#pragma once

#include "levelgen/Candidates.h"
#include "levelgen/Motifs.h"

namespace tintrove::levelgen {

// The plans a lesson's candidates are drawn from.
std::vector<PlanChoice> LessonPlans(Idea idea);

bool ShowsOnlyIdea(const Candidate& candidate, Idea idea);

// True when no sequence of moves that never shows the idea wins the level
// (for Stack and Mix, always false: every win shows them).
bool NeedsIdea(const LevelMetadata& level, Idea idea);

} // namespace tintrove::levelgen
