// Fills the level map's tiles from the play order and the stored progress,
// turns its pages and starts the level a tile is pressed for.
#include "flow/LevelMapUIManager.h"

#include "core/Constants.h"
#include "core/LevelPlayOrder.h"
#include "core/LevelsManager.h"
#include "flow/GameStateManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "progress/AllStarsManager.h"
#include "progress/LevelBestMoves.h"

#include <algorithm>

namespace tintrove {

namespace {

constexpr ColorRGBA ReachedColor{0.98f, 0.72f, 0.33f, 1.0f};
constexpr ColorRGBA ClearedColor{0.42f, 0.74f, 0.52f, 1.0f};
constexpr ColorRGBA LockedColor{0.8f, 0.79f, 0.84f, 1.0f};
constexpr ColorRGBA LockedTextColor{0.55f, 0.53f, 0.6f, 1.0f};
constexpr ColorRGBA StarLit{1.0f, 0.84f, 0.25f, 1.0f};
constexpr ColorRGBA StarDim{1.0f, 1.0f, 1.0f, 0.35f};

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

std::vector<LevelMapUIManager::LevelEntry> LevelMapUIManager::GetLevelEntries() const {
    std::vector<LevelEntry> entries;
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    if (levels == nullptr || levels->LevelMetas.empty()) {
        return entries;
    }
    std::vector<size_t> groupSizes;
    for (const LevelFilesPerStep& group : levels->LevelMetasPerStep) {
        groupSizes.push_back(group.LevelMetas.size());
    }
    const std::vector<PlaySlot> slots = PlayOrderSlots(groupSizes);
    const int32_t reached = levels->GetLevelReachedIdx();
    const size_t reachedPosition = levels->GetPlayOrderPosition(reached);
    const AllStarsManager* stars = Constants::EnableStarsSystem ? RGOM->AllStarsMgr.Get() : nullptr;
    const SettingsStore& settings = GetScene().GetSettings();
    entries.reserve(levels->LevelMetas.size());
    for (size_t position = 0; position < levels->LevelMetas.size(); ++position) {
        LevelEntry entry;
        entry.LevelIdx = static_cast<int32_t>(position);
        entry.Group = position < slots.size() ? static_cast<int32_t>(slots[position].Group) + 1 : 0;
        entry.IsReached = position == reachedPosition;
        // Once the play order has started over, every level of it is cleared.
        entry.IsCleared = entry.LevelIdx < reached;
        entry.Stars = stars != nullptr ? stars->GetStarsForLevel(entry.LevelIdx) : 0;
        entry.BestMoves = LevelBestMoves::Get(settings, levels->GetLevelId(entry.LevelIdx));
        entries.push_back(entry);
    }
    return entries;
}

int32_t LevelMapUIManager::GetPageCount() const {
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const size_t count = levels != nullptr ? levels->LevelMetas.size() : 0;
    const size_t perPage = std::max<size_t>(Tiles.size(), 1);
    return static_cast<int32_t>(std::max<size_t>((count + perPage - 1) / perPage, 1));
}

void LevelMapUIManager::OnEnabled() {
    const LevelsManager* levels = RGOM ? RGOM->LevelsMgr.Get() : nullptr;
    const size_t perPage = std::max<size_t>(Tiles.size(), 1);
    ShowPage(levels != nullptr
                 ? static_cast<int32_t>(levels->GetPlayOrderPosition(levels->GetLevelReachedIdx()) /
                                        perPage)
                 : 0);
}

void LevelMapUIManager::ShowPage(int32_t page) {
    const int32_t pages = GetPageCount();
    CurPage = std::clamp(page, 0, pages - 1);
    const std::vector<LevelEntry> entries = GetLevelEntries();
    for (size_t i = 0; i < Tiles.size(); ++i) {
        const size_t at = static_cast<size_t>(CurPage) * Tiles.size() + i;
        ShowTile(Tiles[i], at < entries.size() ? &entries[at] : nullptr);
    }
    SetText(PageText, std::to_string(CurPage + 1) + " / " + std::to_string(pages),
            PageText ? PageText->Color : ColorRGBA::White());
    SetShown(PrevPageBtn, CurPage > 0);
    SetShown(NextPageBtn, CurPage + 1 < pages);
}

void LevelMapUIManager::ShowTile(Tile& tile, const LevelEntry* entry) const {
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
        face->Color = entry->IsReached   ? ReachedColor
                      : entry->IsCleared ? ClearedColor
                                         : LockedColor;
    }
    const ColorRGBA text = entry->IsPlayable() ? ColorRGBA::White() : LockedTextColor;
    SetText(tile.NumberText, std::to_string(int64_t{entry->LevelIdx} + 1), text);
    std::string result = "Locked";
    if (entry->IsReached && !entry->IsCleared) {
        result = "Play";
    } else if (entry->BestMoves) {
        result = "Best " + std::to_string(*entry->BestMoves);
    } else if (entry->IsCleared) {
        result = "Cleared";
    }
    SetText(tile.ResultText, result, text);
    SetText(tile.GroupText, "Group " + std::to_string(entry->Group), text);
    for (size_t k = 0; k < tile.StarImages.size(); ++k) {
        if (UIImage* star = tile.StarImages[k].Get()) {
            star->GetNode().SetActive(Constants::EnableStarsSystem && entry->IsCleared);
            star->Color = static_cast<int32_t>(k) < entry->Stars ? StarLit : StarDim;
        }
    }
}

void LevelMapUIManager::OnTileButtonPressed(size_t tile) {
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
        return;
    }
    if (GameStateManager* flow = RGOM->GameStateMgr.Get()) {
        flow->StartCurrentLevel();
    }
}

} // namespace tintrove
