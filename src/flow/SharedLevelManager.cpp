// Opens share codes, starts their level and plays their moves back through
// the board's own swipe handling, undo and reset.
#include "flow/SharedLevelManager.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "core/LevelsManager.h"
#include "core/Types.h"
#include "flow/GameStateManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace tintrove {

namespace {

// The picture's longer side stays within this, however large the board.
constexpr int32_t MaxPicturePixels = 1024;
// The upper bound on a cell's side, which decides the size for small boards: up to 21 cells a side
// get 48 pixels each, while 22 cells get 1024 / 22 = 46.
constexpr int32_t MostCellPixels = 48;
// A thin gap between the squares, so that neighbours of one colour still
// read as cells.
constexpr int32_t CellGapPixels = 2;

} // namespace

// The result is a view into the caller's text, which must outlive it. "x?code=AB&y=1" gives "AB";
// with no '&' the find returns npos and substr runs to the end.
std::string_view SharedLevelManager::FindCodeIn(std::string_view text) {
    const size_t at = text.find("code=");
    if (at == std::string_view::npos) {
        return text;
    }
    text.remove_prefix(at + 5);
    return text.substr(0, text.find('&'));
}

// Sizes the cells from the longer side and paints one square per known cell. A 10 by 8 board gets
// 48-pixel cells, so an image of 480 by 384 with squares of 44 pixels once the gap is taken from
// both edges.
Sprite SharedLevelManager::MakeSharedLevelPicture(const LevelMetadata& level) {
    Sprite sprite;
    sprite.Name = "SharedLevelPicture";
    // The 1 in the list keeps the division below from dividing by zero when both sizes are 0.
    const int32_t side = std::max({level.GridXSize, level.GridYSize, 1});
    const int32_t cell = std::clamp(MaxPicturePixels / side, 1, MostCellPixels);
    // Cells of 8 pixels or fewer get no gap, as it would eat up half of the square or more. At 9
    // pixels the gap leaves a square of 5.
    const int32_t gap = cell > 4 * CellGapPixels ? CellGapPixels : 0;
    auto image = std::make_shared<PixelImage>(level.GridXSize * cell, level.GridYSize * cell);
    // The picture's top row is the board's row 0.
    for (int32_t x = 0; x < level.GridXSize; ++x) {
        for (int32_t y = 0; y < level.GridYSize; ++y) {
            const uint32_t packed =
                level.EndGridData[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // An unknown cell is not painted, so its pixels stay as the new image had them.
            if (packed == Types::UnknownRing) {
                continue;
            }
            const Rgba32 colour = Types::ConvertUIntToColor32(packed);
            for (int32_t py = y * cell + gap; py < (y + 1) * cell - gap; ++py) {
                for (int32_t px = x * cell + gap; px < (x + 1) * cell - gap; ++px) {
                    image->SetPixel(px, py, colour);
                }
            }
        }
    }
    sprite.Image = std::move(image);
    return sprite;
}

// Everything that can refuse comes first, so a failed call leaves the current level and any
// running playback alone. After that the level is set, then the moves are queued, and only then is
// the level started.
bool SharedLevelManager::OpenShareCode(std::string_view code) {
    ShareCodeReading read = LevelShareCode::Read(code);
    RefGOManager* hub = RGOM.Get();
    LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    LastRefusal = read.Error;
    if (!read.Level) {
        GetScene().GetLog().Error("Share code refused: " + read.Error);
        ShowNotice("This code cannot be played: " + read.Error);
        return false;
    }
    if (levels == nullptr || flow == nullptr) {
        GetScene().GetLog().Error("Missing LevelsManager or GameStateManager for a share code");
        return false;
    }
    ShowNotice("");
    // The picture has to be made before the next call, which moves the metadata out of the
    // reading.
    Sprite picture = MakeSharedLevelPicture(read.Level->Metadata);
    levels->PlaySharedLevel(std::move(read.Level->Metadata), std::move(picture),
                            LevelId::SharedCode(read.Level->LevelText));
    RaiseLevelEvent(LevelEvents, LevelEvent::Kind::SharedLevelOpened, 0);
    // Replaces whatever was left of an earlier playback. NextMove must go back to 0 along with the
    // list, because the pending count is an unsigned size minus NextMove and would wrap if the
    // index passed the end.
    PendingMoves = std::move(read.Level->Moves);
    NextMove = 0;
    NextMoveTime = GetScene().GetClock().GetTime() + FirstMoveDelay;
    flow->StartCurrentLevel();
    return true;
}

void SharedLevelManager::OnPasteButtonPressed() {
    const std::string text = GetScene().GetClipboard().GetText();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        ShowNotice("Copy a share code first, then paste it here.");
        return;
    }
    // The code is a view into the local text, which stays alive until this call returns.
    OpenShareCode(FindCodeIn(text));
}

void SharedLevelManager::ShowNotice(const std::string& text) {
    if (TextLabel* notice = NoticeText.Get()) {
        notice->Text = text;
        // An empty text hides the notice's node as well, so ShowNotice("") serves to clear it.
        notice->GetNode().SetActive(!text.empty());
    }
}

void SharedLevelManager::StopPlayback() {
    PendingMoves.clear();
    NextMove = 0;
}

// Plays at most one move a frame. The checks run in order: nothing pending, playback to be ended,
// board not ready, time not yet come.
void SharedLevelManager::OnUpdate() {
    if (GetPendingMoveCount() == 0) {
        return;
    }
    RefGOManager* hub = RGOM.Get();
    const LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    RingsGridManager* board = hub != nullptr ? hub->RingsGridMgr.Get() : nullptr;
    const GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    // Another level, a won one or the player's own finger ends the playback.
    if (levels == nullptr || board == nullptr || flow == nullptr ||
        !levels->IsPlayingSharedLevel() || board->GetIsLevelCompleted() ||
        board->GetSwipeReader().GetIsPressed()) {
        StopPlayback();
        return;
    }
    const double now = GetScene().GetClock().GetTime();
    // The board plays one move at a time and takes none under the rules popup
    // or the settings, just as for a player.
    if (flow->GetGameState() != GameState::InGame || !board->HasBoard() || !board->IsBoardIdle() ||
        board->HasPendingUndo() || board->GetSwipeReader().IsBoardCovered()) {
        // While the board is busy the next move keeps being put off, so the interval counts from
        // the last busy frame. The max keeps a longer wait: with a first move due at 11.0, a busy
        // frame at 10.2 leaves 11.0, while one at 12.0 makes it 12.4.
        NextMoveTime = std::max(NextMoveTime, now + MoveInterval);
        return;
    }
    if (now < NextMoveTime) {
        return;
    }
    PlayNextMove();
    NextMoveTime = now + MoveInterval;
}

// Call only from OnUpdate's checked path: it uses the hub and the board without testing them and
// needs a pending move. The index advances before the move runs, so a move is not tried twice,
// whatever the board does with it.
void SharedLevelManager::PlayNextMove() {
    RingsGridManager& board = *RGOM->RingsGridMgr;
    const SharedMove move = PendingMoves[NextMove++];
    switch (move.What) {
    case SharedMove::Kind::Undo:
        board.PerformUndo();
        return;
    case SharedMove::Kind::Reset:
        board.PerfromReset();
        return;
    case SharedMove::Kind::Swipe:
        break;
    }
    // The board's own handler of a swipe in each direction, indexed by FlipDirection.
    using SwipeHandler = bool (RingsGridManager::*)(RingsGridCellManager*, bool);
    static constexpr SwipeHandler Swipes[] = {
        &RingsGridManager::OnSwipeUp, &RingsGridManager::OnSwipeRight,
        &RingsGridManager::OnSwipeDown, &RingsGridManager::OnSwipeLeft};
    const auto direction = static_cast<size_t>(move.Direction);
    // A direction outside the table is passed over, its move already spent. A negative value
    // becomes a huge size_t, so this one comparison covers both ends.
    if (direction < std::size(Swipes)) {
        (board.*Swipes[direction])(board.GetGridCell(move.X, move.Y), true);
    }
}

} // namespace tintrove
