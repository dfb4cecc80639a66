// Fills the level map's tiles and its count of cleared levels from the play
// order and the stored progress, turns its pages and starts the level a tile
// is pressed for.
#include "flow/LevelMapUIManager.h"

#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "flow/GameStateManager.h"
#include "hub/RefGOManager.h"
#include "platform/image/PngFile.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "platform/ui/UIRect.h"
#include "progress/AllStarsManager.h"
#include "progress/LevelBestMoves.h"

#include <algorithm>

namespace tintrove {

namespace {

constexpr ColorRGBA ReachedColor{0.98f, 0.72f, 0.33f, 1.0f};
constexpr ColorRGBA ClearedColor{1.0f, 0.99f, 0.96f, 1.0f};
constexpr ColorRGBA ClearedTextColor{0.3f, 0.28f, 0.34f, 1.0f};
// The number large on a tile without a picture, small under one.
constexpr float NumberSize = 80.0f;
constexpr float NumberY = 20.0f;
constexpr float PicturedNumberSize = 40.0f;
constexpr float PicturedNumberY = -52.0f;
constexpr ColorRGBA LockedColor{0.8f, 0.79f, 0.84f, 1.0f};
constexpr ColorRGBA LockedTextColor{0.55f, 0.53f, 0.6f, 1.0f};
constexpr ColorRGBA StarLit{1.0f, 0.84f, 0.25f, 1.0f};
constexpr ColorRGBA StarDim{1.0f, 1.0f, 1.0f, 0.35f};

// Sets text and colour together, so a caller that wants the colour left alone passes the label's
// own.
void SetText(const Ref<TextLabel>& label, std::string text, ColorRGBA color) {
    if (TextLabel* target = label.Get()) {
        target->Text = std::move(text);
        target->Color = color;
    }
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* target = button.Get()) {
        target->GetNode().SetActive(shown);
    }
}

} // namespace

// Builds the whole play order afresh from the stored progress on each call, one entry per level
// with the entry's place in the list equal to its LevelIdx. ShowPage and OnTileButtonPressed rely
// on that to find a tile's level.
std::vector<LevelMapUIManager::LevelEntry> LevelMapUIManager::GetLevelEntries() const {
    std::vector<LevelEntry> entries;
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (levels == nullptr || levels->LevelMetas.empty()) {
        return entries;
    }
    const int32_t reached = levels->GetLevelReachedIdx();
    // The index reached can run past the end of the list once the play order has started over, so
    // its position is asked for separately. With 50 levels and 57 reached, all 50 count as
    // cleared, and an entry can be cleared and reached at once.
    const size_t reachedPosition = levels->GetPlayOrderPosition(reached);
    const AllStarsManager* stars = Constants::EnableStarsSystem ? RGOM->AllStarsMgr.Get() : nullptr;
    const SettingsStore& settings = GetScene().GetSettings();
    entries.reserve(levels->LevelMetas.size());
    for (size_t position = 0; position < levels->LevelMetas.size(); ++position) {
        LevelEntry entry;
        entry.LevelIdx = static_cast<int32_t>(position);
        entry.IsReached = position == reachedPosition;
        // Once the play order has started over, every level of it is cleared.
        entry.IsCleared = entry.LevelIdx < reached;
        entry.Stars = stars != nullptr ? stars->GetStarsForLevel(entry.LevelIdx) : 0;
        // Looked up by the level's id, not its position in the list.
        entry.BestMoves = LevelBestMoves::Get(settings, levels->GetLevelId(entry.LevelIdx));
        entries.push_back(entry);
    }
    return entries;
}

std::string LevelMapUIManager::SayProgress(size_t cleared, size_t total) {
    // The cap keeps the count within the total: 60 cleared of 50 reads "50 of 50 cleared".
    return std::to_string(std::min(cleared, total)) + " of " + std::to_string(total) + " cleared";
}

int32_t LevelMapUIManager::GetPageCount() const {
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const size_t count = levels != nullptr ? levels->LevelMetas.size() : 0;
    // At least 1, so that a map without tiles does not divide by zero.
    const size_t perPage = std::max<size_t>(Tiles.size(), 1);
    // Rounds up so that a part-filled last page counts: 50 levels on 12 tiles give (50 + 11) / 12
    // = 5 pages. An empty list still has one page, which keeps the clamp in ShowPage valid.
    return static_cast<int32_t>(std::max<size_t>((count + perPage - 1) / perPage, 1));
}

void LevelMapUIManager::OnEnabled() {
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const size_t perPage = std::max<size_t>(Tiles.size(), 1);
    // Opens on the page that holds the level reached. Pages count from 0, so position 12 with 12
    // tiles is page 1, shown as "2".
    ShowPage(levels != nullptr
                 ? static_cast<int32_t>(levels->GetPlayOrderPosition(levels->GetLevelReachedIdx()) /
                                        perPage)
                 : 0);
}

void LevelMapUIManager::ShowPage(int32_t page) {
    const int32_t pages = GetPageCount();
    // Takes any page number; one past either end shows the nearest page there is.
    CurPage = std::clamp(page, 0, pages - 1);
    const std::vector<LevelEntry> entries = GetLevelEntries();
    // Only the pictures of the page shown are kept.
    ShownPictures.clear();
    for (size_t i = 0; i < Tiles.size(); ++i) {
        // On page 2 with 12 tiles, tile 3 shows entry 2 * 12 + 3 = 27. Tiles past the last entry
        // get null and are hidden.
        const size_t at = static_cast<size_t>(CurPage) * Tiles.size() + i;
        ShowTile(Tiles[i], at < entries.size() ? &entries[at] : nullptr);
    }
    // While the tiles are filled, GetPicture looks in PagePictures, the last page's, and gathers
    // what it hands out in ShownPictures. The swap keeps just those, and the clear then lets go of
    // the rest, so showing the same page again reads no file.
    PagePictures.swap(ShownPictures);
    ShownPictures.clear();
    // The label's own colour goes back in unchanged. White only fills the argument when there is
    // no label, and SetText then does nothing.
    SetText(PageText, std::to_string(CurPage + 1) + " / " + std::to_string(pages),
            PageText ? PageText->Color : ColorRGBA::White());
    SetShown(PrevPageBtn, CurPage > 0);
    SetShown(NextPageBtn, CurPage + 1 < pages);
    // Counts over the whole play order, not the page shown.
    const auto cleared = static_cast<size_t>(std::count_if(
        entries.begin(), entries.end(), [](const LevelEntry& entry) { return entry.IsCleared; }));
    SetText(ProgressText, SayProgress(cleared, entries.size()),
            ProgressText ? ProgressText->Color : ColorRGBA::White());
    if (UIImage* fill = ProgressFill.Get()) {
        fill->FillAmount = entries.empty()
                               ? 0.0f
                               : static_cast<float>(cleared) / static_cast<float>(entries.size());
    }
}

std::shared_ptr<const PixelImage> LevelMapUIManager::GetPicture(const Sprite& listed) {
    // A sprite that already has its pixels needs no file, and one without a path has none to read;
    // the latter returns null.
    if (listed.Image != nullptr || listed.Path.empty()) {
        return listed.Image;
    }
    std::shared_ptr<const PixelImage> picture;
    if (const auto kept = PagePictures.find(listed.Path); kept != PagePictures.end()) {
        picture = kept->second;
    } else {
        std::string error;
        if (std::optional<PixelImage> read = LoadPng(listed.Path, error)) {
            picture = std::make_shared<const PixelImage>(std::move(*read));
        } else {
            GetScene().GetLog().Error("Level picture cannot be read for the map: " + listed.Path +
                                      ": " + error);
        }
    }
    // A failed read is stored too, as null, so redrawing the page neither tries the file nor logs
    // the error again.
    ShownPictures[listed.Path] = picture;
    return picture;
}

void LevelMapUIManager::ShowTile(Tile& tile, const LevelEntry* entry) {
    Button* button = tile.Btn.Get();
    if (button == nullptr) {
        return;
    }
    button->GetNode().SetActive(entry != nullptr);
    if (entry == nullptr) {
        return;
    }
    button->Interactable = entry->IsPlayable();
    if (UIImage* face = tile.Face.Get()) {
        // Reached is tested first because a level can also be cleared once the play order has
        // started over; the one to play next must still stand out.
        face->Color = entry->IsReached   ? ReachedColor
                      : entry->IsCleared ? ClearedColor
                                         : LockedColor;
    }
    // A cleared level shows its picture, with its number and best under it.
    bool pictured = entry->IsCleared && !entry->IsReached;
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const auto at = static_cast<size_t>(entry->LevelIdx);
    if (UIImage* picture = tile.Picture.Get()) {
        std::shared_ptr<const PixelImage> pixels;
        if (pictured && levels != nullptr && at < levels->LevelMetas.size()) {
            const Sprite& listed = levels->LevelMetas[at].TargetSprite;
            pixels = GetPicture(listed);
            picture->Image = listed;
            // The pixels go into the tile's image, not the level's metadata, which keeps only the
            // path and so does not hold on to every picture viewed.
            picture->Image.Image = pixels;
        }
        picture->GetNode().SetActive(pixels != nullptr);
        // A picture that cannot be read leaves the tile its number alone.
        pictured = pixels != nullptr;
    }
    const ColorRGBA text = pictured              ? ClearedTextColor
                           : entry->IsPlayable() ? ColorRGBA::White()
                                                 : LockedTextColor;
    // Shown counting from 1, and widened before the addition so that the largest index cannot
    // overflow.
    SetText(tile.NumberText, std::to_string(int64_t{entry->LevelIdx} + 1), text);
    if (TextLabel* number = tile.NumberText.Get()) {
        number->FontSize = pictured ? PicturedNumberSize : NumberSize;
        if (UIRect* rect = number->GetNode().GetComponent<UIRect>()) {
            rect->AnchoredPosition.y = pictured ? PicturedNumberY : NumberY;
            // The box grows with the type: 112 units high for the large number, 56 for the small
            // one.
            rect->SizeDelta.y = number->FontSize * 1.4f;
        }
    }
    std::string result;
    if (entry->IsReached) {
        result = "Play";
    } else if (entry->IsCleared && entry->BestMoves) {
        result = "Best " + std::to_string(*entry->BestMoves);
    }
    // Written even when empty, as for a locked level or one with no best stored, or the tile would
    // keep the text of the page before.
    SetText(tile.ResultText, result, text);
    for (size_t k = 0; k < tile.StarImages.size(); ++k) {
        if (UIImage* star = tile.StarImages[k].Get()) {
            star->GetNode().SetActive(Constants::EnableStarsSystem && entry->IsCleared);
            // With 2 stars, images 0 and 1 are lit and the rest dim.
            star->Color = static_cast<int32_t>(k) < entry->Stars ? StarLit : StarDim;
        }
    }
}

void LevelMapUIManager::OnTileButtonPressed(size_t tile) {
    // Read again at the press, so progress made since the page was drawn counts. The checks below
    // repeat what the tile's Interactable says, as the tile number comes from the caller.
    const std::vector<LevelEntry> entries = GetLevelEntries();
    const size_t at = static_cast<size_t>(CurPage) * Tiles.size() + tile;
    LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (tile >= Tiles.size() || at >= entries.size() || !entries[at].IsPlayable() ||
        levels == nullptr) {
        return;
    }
    // The tile of the level reached plays on from it, wherever the play order has got to.
    if (!levels->PlayLevel(entries[at].IsReached ? levels->GetLevelReachedIdx()
                                                 : entries[at].LevelIdx)) {
        // When the level is refused, the flow is left alone and the map stays up.
        return;
    }
    // Comes after PlayLevel, which has to choose the level before the flow starts the current one.
    if (GameStateManager* flow = RGOM->GameStateMgr.Get()) {
        flow->StartCurrentLevel();
    }
}

} // namespace tintrove
