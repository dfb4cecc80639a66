// Candidate levels for one picture: a colour plan (which end colours are
// mixed from which two, and decoy rules that lead away from the picture), a
// connected shape of start cells and the rings shuffled over it; kept once the
// solver proves the optimum, with what the shortest win shows the player.
#pragma once

#include "core/LevelMetadata.h"
#include "solver/BoardModel.h"

#include <optional>
#include <random>

namespace tintrove::levelgen {

// How much of the picture is mixed: None plays every colour as itself, Some a
// random part of what can be mixed, All everything that can with one decoy
// rule, ThreeRules exactly three rules (mixes first, decoys for the rest).
enum class Plan { None, Some, All, ThreeRules };

struct PlanChoice {
    Plan Mixing = Plan::None;
    // A source may be a colour of the picture itself (its rings then end in
    // its own destination and in the mix); otherwise sources are new colours.
    bool SourcesFromPicture = false;
};

struct Candidate {
    LevelMetadata Level;
    int Optimum = 0;
    uint64_t Expanded = 0;
    PlayEvents Shown; // summed over the shortest win
    int Difficulty = 0;
};

// The level before its proof: the end layout's cells are `end` ([x][y]).
std::optional<LevelMetadata> MakeCandidate(const LevelGrid& end, PlanChoice plan,
                                           std::mt19937_64& random);

// The proved candidate, or nullopt when the solver does not prove it within
// the state cap that keeps checking the whole set to seconds.
std::optional<Candidate> Prove(const LevelMetadata& level);

} // namespace tintrove::levelgen
