// The level map: every level of the play order, a page of tiles at a time,
// each with its number, its group, whether it is cleared, its stars (where the
// stars build is on) and its best result. A cleared level plays again from its
// tile and the level reached plays on; levels beyond it are locked.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tintrove {

class RefGOManager;

class LevelMapUIManager : public Component {
public:
    // One level as the map shows it.
    struct LevelEntry {
        int32_t LevelIdx = 0; // its place in the play order
        int32_t Group = 0;    // the catalogue group it comes from, counted from 1
        bool IsCleared = false;
        bool IsReached = false; // the level at which play resumes
        int32_t Stars = 0;
        std::optional<int32_t> BestMoves;

        bool IsPlayable() const { return IsCleared || IsReached; }
    };

    // The parts of one tile, set in the scene.
    struct Tile {
        Ref<Button> Btn;
        Ref<UIImage> Face;
        Ref<TextLabel> NumberText;
        Ref<TextLabel> ResultText;
        Ref<TextLabel> GroupText;
        std::array<Ref<UIImage>, 3> StarImages;
    };

    Ref<RefGOManager> RGOM;
    std::vector<Tile> Tiles; // one page, in reading order
    Ref<TextLabel> PageText;
    Ref<Button> PrevPageBtn;
    Ref<Button> NextPageBtn;
    int32_t CurPage = 0;

    // Every level of the play order with the stored progress.
    std::vector<LevelEntry> GetLevelEntries() const;
    int32_t GetPageCount() const;
    // Shows page `page` (clamped to the pages there are).
    void ShowPage(int32_t page);
    void OnPrevPageButtonPressed() { ShowPage(CurPage - 1); }
    void OnNextPageButtonPressed() { ShowPage(CurPage + 1); }
    // Plays the level on the tile, when it is one the player has reached.
    void OnTileButtonPressed(size_t tile);

protected:
    // Opening the map shows the page of the level reached, as stored now.
    void OnEnabled() override;

private:
    void ShowTile(Tile& tile, const LevelEntry* entry) const;
};

} // namespace tintrove
