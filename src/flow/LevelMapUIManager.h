// The level map: every level of the play order, a page of tiles at a time,
// and how many of them are cleared. A cleared level's tile shows its picture,
// its number, its best result and its stars (where the stars build is on) and
// plays it again; the level reached shows "Play" and plays on; levels beyond
// it are locked, a dim number.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIElements.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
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
        // The level's picture, shown once it is cleared.
        Ref<UIImage> Picture;
        std::array<Ref<UIImage>, 3> StarImages;
    };

    Ref<RefGOManager> RGOM;
    std::vector<Tile> Tiles; // one page, in reading order
    Ref<TextLabel> PageText;
    // Scene values, may be absent: "12 of 77 cleared" and a bar filled as far.
    Ref<TextLabel> ProgressText;
    Ref<UIImage> ProgressFill;
    Ref<Button> PrevPageBtn;
    Ref<Button> NextPageBtn;
    int32_t CurPage = 0;

    // Every level of the play order with the stored progress.
    std::vector<LevelEntry> GetLevelEntries() const;
    int32_t GetPageCount() const;
    static std::string SayProgress(size_t cleared, size_t total);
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
    void ShowTile(Tile& tile, const LevelEntry* entry);
    // The level's picture as read from its file, kept while its page shows;
    // none when it cannot be read.
    std::shared_ptr<const PixelImage> GetPicture(const Sprite& listed);

    std::map<std::string, std::shared_ptr<const PixelImage>> PagePictures;
    std::map<std::string, std::shared_ptr<const PixelImage>> ShownPictures;
};

} // namespace tintrove
