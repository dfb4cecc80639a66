// Stars earned per level: kept in memory and in the stored settings, summed for
// the progress bar, and turned into the coins a landing star releases.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace tintrove {

class RefGOManager;

class AllStarsManager : public Component {
public:
    Ref<RefGOManager> RGOM;
    // Stars of level index 0, 1, 2, ...
    std::vector<int32_t> StarsPerLevel;
    int32_t StarsAwarded = 0;

    // 0 for an index beyond the list.
    int32_t GetStarsForLevel(int32_t lvlIdx) const;
    void SetStarsForLevel(int32_t lvl, int32_t stars);
    // Stores the stars a win of level `lvl` earned, the moment it is won, and
    // credits the coins of those it did not hold before (a star earned on an
    // earlier completion releases none), which the level-complete screen then
    // flies to the panel.
    void StoreWin(int32_t lvl, int32_t stars);
    // Sum over indices startLvlIdx .. endLvlIdx - 1.
    int32_t GetStarsForLevels(int32_t startLvlIdx, int32_t endLvlIdx) const;
    int32_t GetStarsAwarded() const { return StarsAwarded; }
    int32_t GetAwardedCoinsForStar(int32_t star) const;
    // Reads every level's stars up to the current one from the stored settings.
    void LoadStoredStars();

protected:
    void OnStarted() override;

private:
    static int32_t CoinsForStar(int32_t star);

    // The level of the latest StoreWin (-1 before any) and its stars before it.
    int32_t WinLevelIdx = -1;
    int32_t StarsBeforeWin = 0;
};

} // namespace tintrove
