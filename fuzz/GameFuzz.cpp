// The game played from fuzzed bytes: a small level (up to 4 x 4 cells of red,
// blue and magenta, with or without the red and blue mix) and a run of swipes,
// undos, redos, resets and waits through the real input path. After every action
// the game settles within its bound of game time and every ring is in exactly
// one place.
#include "FuzzCheck.h"
#include "board/RingsGridManager.h"
#include "cli/ReplayScript.h"
#include "core/GameData.h"
#include "core/LevelText.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/assets/AssetFiles.h"
#include "platform/storage/MemorySettingsStore.h"
#include "rings/RingManager.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

using namespace tintrove;

constexpr uint32_t Red = 4278190335u;
constexpr uint32_t Blue = 65535u;
constexpr uint32_t Magenta = 4278255615u;

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}
    bool Done() const { return At >= Size; }
    uint8_t Next() { return At < Size ? Data[At++] : 0; }

private:
    const uint8_t* Data;
    size_t Size;
    size_t At = 0;
};

std::string LevelFrom(ByteReader& bytes) {
    const int32_t width = 1 + bytes.Next() % 4;
    const int32_t height = 1 + bytes.Next() % 4;
    const bool mixes = (bytes.Next() & 1) != 0;
    const uint32_t palette[] = {0, Red, Blue, Magenta};
    LevelGrid start(width, std::vector<uint32_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            start[x][y] = palette[bytes.Next() % 4];
        }
    }
    // The picture keeps the start's colours in place, so every ring has a
    // destination and an end cell.
    std::vector<ColorMixingRule> rules;
    if (mixes) {
        rules.emplace_back(Red, Blue, Magenta);
    }
    return WriteLevelText(width, height, start, start, 1, rules);
}

std::string WordOf(const ReplayAction& action) {
    switch (action.What) {
    case ReplayAction::Kind::Swipe: {
        const char direction = action.Direction.y > 0.0f   ? 'U'
                               : action.Direction.y < 0.0f ? 'D'
                               : action.Direction.x < 0.0f ? 'L'
                                                           : 'R';
        return std::to_string(action.X) + "," + std::to_string(action.Y) + ":" + direction;
    }
    case ReplayAction::Kind::Undo:
        return "undo";
    case ReplayAction::Kind::Redo:
        return "redo";
    case ReplayAction::Kind::Reset:
        return "reset";
    default:
        return "wait:" + std::to_string(action.Seconds);
    }
}

// Every ring listed once, on the board or in a destination; otherwise what is wrong.
const char* RingOutOfPlace(const HeadlessGame& game) {
    std::set<const RingManager*> seen;
    for (const std::vector<Ref<RingManager>>* rings : game.GetRingLists()) {
        for (const Ref<RingManager>& ring : *rings) {
            if (ring.Get() == nullptr) {
                return "a listed ring is gone";
            }
            if (!seen.insert(ring.Get()).second) {
                return "a ring is in two places";
            }
        }
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteReader bytes(data, size);
    const std::string text = LevelFrom(bytes);
    MemorySettingsStore store;
    const GameData level = SingleLevelGameData(FindDataFolder(), "fuzz.txt", text);
    static const SoundBank sounds = SoundBank::Create();
    HeadlessGame game(store, level, sounds, 60, uint64_t{bytes.Next()});
    game.StartLevel();
    game.CloseRulesPopup();
    game.RunUntilSettled();
    const RingsGridManager* board = game.GetBoard();
    fuzz::Check(board != nullptr && board->HasBoard(), "the level starts");
    // The actions so far, as replay words ("+" where the game was not let
    // settle), so a broken invariant can be replayed and watched.
    std::string played = "level: " + text + "\nactions:";
    const auto check = [&played](bool holds, const char* what) {
        if (!holds) {
            std::fprintf(stderr, "%s\n", played.c_str());
        }
        fuzz::Check(holds, what);
    };
    for (int actions = 0; !bytes.Done() && actions < 24; ++actions) {
        const uint8_t op = bytes.Next();
        ReplayAction action;
        switch (op % 8) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const Vec2 directions[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
            const uint8_t cell = bytes.Next();
            action.What = ReplayAction::Kind::Swipe;
            action.X = cell % board->GetGridXSize();
            action.Y = (cell / 4) % board->GetGridYSize();
            action.Direction = directions[op % 4];
            break;
        }
        case 4:
            action.What = ReplayAction::Kind::Undo;
            break;
        case 5:
            action.What = ReplayAction::Kind::Reset;
            break;
        case 7:
            // Half of this op's values redo; the rest wait, as they did
            // before redo came, so older inputs keep most of their meaning.
            if ((op & 0x40) != 0) {
                action.What = ReplayAction::Kind::Redo;
                break;
            }
            [[fallthrough]];
        default:
            // Up to a quarter of a second: an action may land mid-animation.
            action.What = ReplayAction::Kind::Wait;
            action.Seconds = static_cast<float>(bytes.Next() % 16) / 60.0f;
            break;
        }
        // A press on undo, redo or reset is a player's tap, taken or not (a
        // replay refuses one that cannot be taken; the fuzz keeps its frames).
        switch (action.What) {
        case ReplayAction::Kind::Undo:
            game.Undo();
            break;
        case ReplayAction::Kind::Redo:
            game.Redo();
            break;
        case ReplayAction::Kind::Reset:
            game.Reset();
            break;
        default:
            PerformReplayAction(game, action);
            break;
        }
        const bool settle = (op & 0x80) == 0;
        played += " " + WordOf(action) + (settle ? "" : "+");
        if (settle) {
            check(game.RunUntilSettled(), "the game settles after every action");
        }
        const char* misplaced = RingOutOfPlace(game);
        check(misplaced == nullptr, misplaced);
    }
    check(game.RunUntilSettled(), "the game settles at the end");
    const char* misplaced = RingOutOfPlace(game);
    check(misplaced == nullptr, misplaced);
    return 0;
}
