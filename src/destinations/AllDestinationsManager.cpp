// Building the level's destinations: one per colour of the finished picture,
// in the order the colours first appear scanning the picture column by column,
// standing left to right in a row centred beyond the board's row 0.
#include "destinations/AllDestinationsManager.h"

#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "destinations/DestinationManager.h"
#include "flow/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "rings/CustomizationManager.h"
#include "rings/RingManager.h"

#include <algorithm>
#include <string>

namespace tintrove {

namespace {

struct ColourCount {
    uint32_t Colour = 0;
    int32_t Count = 0;
};

// Colours of the finished picture with their cell counts, in order of first
// appearance, x outer and y inner.
std::vector<ColourCount> CountEndColours(const LevelMetadata& level) {
    std::vector<ColourCount> counts;
    const auto columns = std::min<size_t>(static_cast<size_t>(std::max(level.GridXSize, 0)),
                                          level.EndGridData.size());
    for (size_t x = 0; x < columns; ++x) {
        const std::vector<uint32_t>& column = level.EndGridData[x];
        const auto rows =
            std::min<size_t>(static_cast<size_t>(std::max(level.GridYSize, 0)), column.size());
        for (size_t y = 0; y < rows; ++y) {
            const uint32_t colour = column[y];
            if (colour == Types::UnknownRing) {
                continue;
            }
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [&](const ColourCount& c) { return c.Colour == colour; });
            if (found == counts.end()) {
                counts.push_back({colour, 1});
            } else {
                ++found->Count;
            }
        }
    }
    return counts;
}

} // namespace

void AllDestinationsManager::StartNewGame() {
    TotalRingCount = 0;
    for (const auto& entry : Destinations) {
        if (entry.second) {
            GetScene().Destroy(entry.second->GetNode());
        }
    }
    Destinations.clear();
    RingsSmashPoses.clear();

    Log& log = GetScene().GetLog();
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const LevelMetadata* level = levels != nullptr ? levels->GetLevelMetadata() : nullptr;
    if (level == nullptr) {
        log.Error("No level to build destinations for");
        return;
    }
    CustomizationManager* customization = RGOM->CustomizationMgr.Get();
    if (customization == nullptr) {
        log.Error("Missing CustomizationManager to build destinations");
        return;
    }

    const std::vector<ColourCount> counts = CountEndColours(*level);
    const auto n = static_cast<float>(counts.size());
    const float z = Constants::DestinationZPadding +
                    Constants::DestinationZGap * static_cast<float>(level->GridYSize + 1) * 0.5f;
    float x = -Constants::DestinationXGap * (n - 1.0f) * 0.5f;
    for (const ColourCount& entry : counts) {
        DestinationManager* destination = customization->SpawnDestination(entry.Colour);
        // Its slot in the row stays empty, so the other destinations keep
        // their places.
        if (destination == nullptr) {
            log.Error("Failed to spawn destination for " + std::to_string(entry.Colour));
        } else {
            destination->SetRingCount(entry.Count);
            destination->GetNode().SetPosition(Vec3(x, 0.0f, z));
            Destinations.emplace_back(entry.Colour, destination);
        }
        x += Constants::DestinationXGap;
    }
}

DestinationManager* AllDestinationsManager::GetDestinationMgrForType(uint32_t type) const {
    for (const auto& entry : Destinations) {
        if (entry.first == type) {
            return entry.second.Get();
        }
    }
    return nullptr;
}

void AllDestinationsManager::CollectRings(uint32_t type, std::vector<Ref<RingManager>> ringMgrs) {
    DestinationManager* destination = GetDestinationMgrForType(type);
    if (destination == nullptr) {
        GetScene().GetLog().Error("Missing destination for " + std::to_string(type));
        return;
    }
    destination->CollectRings(std::move(ringMgrs));
}

// The rings stay in their destinations for now: the stamp-and-smash sequence
// that carries them onto the picture is not part of the game yet.
void AllDestinationsManager::StampAllRings() {}

} // namespace tintrove
