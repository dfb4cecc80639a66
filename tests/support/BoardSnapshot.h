// What tests read off a board in play: its logical state as text (every cell's
// stack with ring ids and colours, bottom first, which cell its last stack came
// from and where its merged rings go, every destination's collected rings), so
// that two moments of play can be compared; and the checks that every ring is
// in exactly one place and that a resting board has every ring at its place.
#pragma once

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace tintrove::testsupport {

// Texts are built by appending, never as "literal" + a temporary string,
// which GCC's optimiser misreads as an overlapping copy (-Wrestrict).
inline std::string CellName(int32_t x, int32_t y) {
    std::string name = "(";
    name += std::to_string(x);
    name += ',';
    name += std::to_string(y);
    name += ')';
    return name;
}

inline std::string DescribeBoard(const RingsGridManager& board,
                                 const AllDestinationsManager& destinations) {
    std::string text;
    for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
        for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
            const RingsGridCellManager* cell = board.GetGridCell(x, y);
            if (cell == nullptr) {
                continue;
            }
            text += CellName(x, y);
            text += ':';
            for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
                if (!ring) {
                    text += " gone";
                    continue;
                }
                text += ' ';
                text += std::to_string(ring->SpawnId);
                text += '/';
                text += std::to_string(ring->Type);
            }
            if (const RingsGridCellManager* source = cell->FlipSrcGridCellMgr.Get()) {
                text += " from ";
                text += CellName(source->XIdx, source->YIdx);
            }
            text += cell->MergedRingsGoesToTop ? " top\n" : " bottom\n";
        }
    }
    for (const auto& [color, destination] : destinations.Destinations) {
        text += "destination ";
        text += std::to_string(color);
        text += ':';
        if (destination && destination->GetCollectedRings() != nullptr) {
            for (const Ref<RingManager>& ring : *destination->GetCollectedRings()) {
                text += ' ';
                text += ring ? std::to_string(ring->SpawnId) : "gone";
            }
        } else {
            text += " none";
        }
        text += "\n";
    }
    return text;
}

// Every ring piece in the scene, on the board or elsewhere.
inline std::vector<RingManager*> AllRings(const Scene& scene) {
    std::vector<RingManager*> rings;
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        for (RingManager* ring : scene.GetRoot(i).GetComponentsInChildren<RingManager>(true)) {
            if (ring->IsAlive()) {
                rings.push_back(ring);
            }
        }
    }
    return rings;
}

// Every live ring must be listed exactly once, in one cell's stack or one
// destination's collected rings, and be parented to that holder. Returns what
// is wrong, or "" when every ring is in its one place.
inline std::string CheckEveryRingInOnePlace(const Scene& scene, const RingsGridManager& board,
                                            const AllDestinationsManager& destinations) {
    std::vector<std::pair<const RingManager*, const SceneNode*>> listed;
    std::string problems;
    auto list = [&](const std::vector<Ref<RingManager>>& rings, const SceneNode& holder,
                    const std::string& where) {
        for (const Ref<RingManager>& ring : rings) {
            if (!ring) {
                problems += "a destroyed ring is listed in " + where + "\n";
                continue;
            }
            listed.emplace_back(ring.Get(), &holder);
            if (ring->GetNode().GetParent() != &holder) {
                problems += "a ring listed in " + where + " is parented elsewhere\n";
            }
        }
    };
    if (board.HasBoard()) {
        for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
            for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
                const RingsGridCellManager& cell = *board.GetGridCell(x, y);
                list(cell.RingMgrsInCell, cell.GetNode(),
                     std::string("cell ").append(CellName(x, y)));
            }
        }
    }
    for (const auto& entry : destinations.Destinations) {
        if (entry.second && entry.second->GetCollectedRings() != nullptr) {
            list(*entry.second->GetCollectedRings(), entry.second->GetNode(),
                 std::string("destination ").append(std::to_string(entry.first)));
        }
    }
    // Rings the end-of-level sequence has sent out hang under the destinations'
    // manager until they land.
    const std::vector<RingManager*> rings = AllRings(scene);
    for (const RingManager* ring : rings) {
        if (ring->GetNode().GetParent() == &destinations.GetNode()) {
            listed.emplace_back(ring, &destinations.GetNode());
        }
    }
    for (const RingManager* ring : rings) {
        const auto count = std::count_if(listed.begin(), listed.end(),
                                         [ring](const auto& e) { return e.first == ring; });
        if (count != 1) {
            const SceneNode* parent = ring->GetNode().GetParent();
            problems += std::string("ring ")
                            .append(std::to_string(ring->SpawnId))
                            .append(" (under ")
                            .append(parent != nullptr ? parent->GetName() : "the scene's root")
                            .append(", state ")
                            .append(std::to_string(static_cast<int>(ring->GetState())))
                            .append(") is listed ")
                            .append(std::to_string(count))
                            .append(" times\n");
        }
    }
    return problems;
}

// Once the board rests, every ring of a cell sits at its stack place, upright
// or upside down, at its own size: none was left part way through a flip or a
// merge.
inline std::string CheckRestingPlacement(const RingsGridManager& board) {
    std::string problems;
    for (int32_t x = 0; x < board.GetGridXSize(); ++x) {
        for (int32_t y = 0; y < board.GetGridYSize(); ++y) {
            const auto& stack = board.GetGridCell(x, y)->RingMgrsInCell;
            for (size_t i = 0; i < stack.size(); ++i) {
                const SceneNode& node = stack[i]->GetNode();
                const Vec3 expected{0.0f, 0.22f * (static_cast<float>(i) + 0.5f), 0.0f};
                const std::string where = std::string("ring ")
                                              .append(std::to_string(i))
                                              .append(" of ")
                                              .append(CellName(x, y));
                if (Vec3::Distance(node.GetLocalPosition(), expected) > 1e-3f) {
                    problems += where + " is off its place\n";
                }
                if (std::abs(std::abs(node.GetUp().y) - 1.0f) > 1e-3f) {
                    problems += where + " is tilted\n";
                }
                if (Vec3::Distance(node.GetLocalScale(), Vec3::One()) > 1e-3f) {
                    problems += where + " is not at its size\n";
                }
            }
        }
    }
    return problems;
}

} // namespace tintrove::testsupport
