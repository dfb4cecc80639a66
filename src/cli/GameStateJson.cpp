// The JSON `replay` prints of a running game: its state and step count, every
// cell with its rings, the destinations with what they collected, the stars,
// the progression events, the stats, the picture mask and the log.
#include "cli/GameStateJson.h"

#include "board/RingsGridAnalysisManager.h"
#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "cli/JsonText.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/GameStateManager.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "progress/LevelStatsManager.h"
#include "rings/RingManager.h"

namespace tintrove {

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a state added
// without a name. The return after it covers a value outside the enumerators. The names are part
// of the printed JSON, so renaming one changes what its readers see.
const char* StateName(GameState state) {
    switch (state) {
    case GameState::MainMenu:
        return "MainMenu";
    case GameState::Settings:
        return "Settings";
    case GameState::InGame:
        return "InGame";
    case GameState::LevelFailed:
        return "LevelFailed";
    case GameState::LevelComplete:
        return "LevelComplete";
    }
    return "Unknown";
}

std::string Number(int32_t value) {
    return std::to_string(value);
}

// The level being played and the overall numbers, as the Stats screen shows them.
std::string StatsJson(const GameSceneRefs& refs) {
    // The two lookups are independent. Without the stats manager the whole object is null, while
    // without the hub or its levels manager only the "level" part is.
    const LevelStatsManager* stats = refs.Stats.Get();
    const RefGOManager* hub = refs.Hub.Get();
    const LevelsManager* levels = hub != nullptr ? hub->LevelsMgr.Get() : nullptr;
    if (stats == nullptr) {
        return "null";
    }
    std::string json = "{\"level\":";
    // With no level set the result reads {"level":null,"overall":{...}}, so the overall numbers
    // are printed even when no level is being played.
    if (levels != nullptr && levels->GetCurLevelId().IsSet()) {
        const LevelId& id = levels->GetCurLevelId();
        const LevelStatsRecord level = stats->GetLevelStats(id);
        std::vector<std::string> wins;
        for (const int32_t moves : level.WinMoves) {
            wins.push_back(Number(moves));
        }
        // "best" is null until a best count exists, which keeps it apart from a real number. The
        // explicit std::string gives both branches of the conditional the same type.
        json += "{\"id\":" + JsonQuote(id.Text()) + ",\"attempts\":" + Number(level.Attempts) +
                ",\"wins\":" + Number(level.Wins) + ",\"winMoves\":" + JsonArray(wins) +
                ",\"best\":" + (level.Best ? Number(*level.Best) : std::string("null")) +
                ",\"hints\":" + Number(level.Hints) + ",\"undos\":" + Number(level.Undos) +
                ",\"seconds\":" + Number(level.SecondsPlayed) + "}";
    } else {
        json += "null";
    }
    const OverallStats overall = stats->GetOverallStats();
    // The two closing braces end "overall" and then the stats object opened at the top.
    json += ",\"overall\":{\"levelsCleared\":" + Number(overall.LevelsCleared) +
            ",\"totalMoves\":" + Number(overall.TotalMoves) +
            ",\"streak\":" + Number(overall.CurrentStreak) +
            ",\"longestStreak\":" + Number(overall.LongestStreak) + "}}";
    return json;
}

// GameStateJson puts this name, a space and the event's name into one string, such as "Complete X"
// for an event named X.
const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return "Unknown";
}

std::string RingJson(const RingManager& ring) {
    // The id is the SpawnId, which the destinations also list under "collected", so a reader can
    // follow one ring from its cell to its destination.
    return "{\"id\":" + std::to_string(ring.SpawnId) + ",\"color\":" + std::to_string(ring.Type) +
           "}";
}

std::string AdsJson(const AdsService& ads) {
    // Starts with a comma and has no braces around it: it is a further member of an object already
    // begun, so it can be appended only after another member.
    return std::string(",\"ads\":{\"bannerRequests\":") + std::to_string(ads.GetBannerRequests()) +
           ",\"bannerShown\":" + (ads.IsBannerShown() ? "true" : "false") +
           ",\"interstitials\":" + std::to_string(ads.GetInterstitialsShown()) +
           ",\"interstitialOpen\":" + (ads.IsInterstitialShown() ? "true" : "false") + "}";
}

// Whether the level can still be won and the fewest moves still needed, as the
// analysis knows them for the board at rest: null while not known.
std::string WinnableJson(const RingsGridAnalysisManager* analysis, bool won) {
    // A won board is answered without asking the analysis, so the result is true and 0 even when
    // there is no analysis or it has no answer yet.
    if (won) {
        return ",\"winnable\":true,\"bestRemaining\":0";
    }
    // "winnable" has three outcomes: true, false, and null for no analysis or no answer yet.
    // Testing only the optional's value would turn "not known" into "cannot be won".
    const std::optional<bool> winnable =
        analysis != nullptr ? analysis->GetIsWinnable() : std::nullopt;
    const RingsGridAnalysisManager::Analysis* answer =
        analysis != nullptr ? analysis->GetAnalysis() : nullptr;
    std::string json = ",\"winnable\":";
    json += winnable ? (*winnable ? "true" : "false") : "null";
    json += ",\"bestRemaining\":";
    // A count is printed only for a Solvable verdict. With any other verdict, or no answer,
    // BestRemaining is not read and null is printed. "winnable" is fetched separately, so it does
    // not depend on this answer being there.
    json += answer != nullptr && answer->Verdict == SolveVerdict::Solvable
                ? std::to_string(answer->BestRemaining)
                : "null";
    return json;
}

} // namespace

std::string GameStateJson(Scene& scene, const GameSceneRefs& refs, bool withAds) {
    const RefGOManager* hub = refs.Hub.Get();
    const GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    // Without a flow manager the state is reported as MainMenu, so that value alone does not prove
    // that the menu is open.
    const GameState state = flow != nullptr ? flow->GetGameState() : GameState::MainMenu;
    std::string json = "{\"state\":" + JsonQuote(StateName(state));
    const RingsGridManager* board = hub != nullptr ? hub->RingsGridMgr.Get() : nullptr;
    json += ",\"steps\":" + std::to_string(board != nullptr ? board->GetCurStepCount() : 0);
    const bool won = board != nullptr && board->GetIsLevelCompleted();
    // The std::string is needed because a literal and the conditional's result are both char
    // pointers, which cannot be added.
    json += ",\"won\":" + std::string(won ? "true" : "false");
    // No board counts as at rest, since nothing can be moving. This is the reverse of "won", which
    // is false without a board.
    const bool atRest = board == nullptr || board->IsAtRest();
    json += ",\"atRest\":" + std::string(atRest ? "true" : "false");
    json += WinnableJson(refs.Analysis.Get(), won);

    std::vector<std::string> cells;
    if (board != nullptr && board->HasBoard()) {
        // Cells are listed row by row, x running fastest: a 2 by 2 board gives (0,0), (1,0),
        // (0,1), (1,1). Null cells are left out, so readers must go by the printed x and y and not
        // by the place in the array.
        for (int32_t y = 0; y < board->GetGridYSize(); ++y) {
            for (int32_t x = 0; x < board->GetGridXSize(); ++x) {
                const RingsGridCellManager* cell = board->GetGridCell(x, y);
                if (cell == nullptr) {
                    continue;
                }
                std::vector<std::string> rings;
                for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
                    // A reference whose ring is gone is skipped, so "rings" holds only live ones,
                    // in the cell's own order. A cell without any is still listed, with an empty
                    // array.
                    if (const RingManager* alive = ring.Get()) {
                        rings.push_back(RingJson(*alive));
                    }
                }
                cells.push_back("{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                                ",\"blocked\":" + (cell->GetIsBlocked() ? "true" : "false") +
                                ",\"rings\":" + JsonArray(rings) + "}");
            }
        }
    }
    json += ",\"cells\":" + JsonArray(cells);

    std::vector<std::string> destinations;
    if (const AllDestinationsManager* all =
            hub != nullptr ? hub->AllDestinationsMgr.Get() : nullptr) {
        for (const auto& [color, destinationRef] : all->Destinations) {
            const DestinationManager* destination = destinationRef.Get();
            if (destination == nullptr) {
                continue;
            }
            std::vector<std::string> collected;
            // The list itself may be null, which prints as an empty "collected" just as an empty
            // list does.
            if (const auto* rings = destination->GetCollectedRings()) {
                for (const Ref<RingManager>& ring : *rings) {
                    if (const RingManager* alive = ring.Get()) {
                        collected.push_back(std::to_string(alive->SpawnId));
                    }
                }
            }
            // "count" is the destination's own counter, while "collected" lists only the rings
            // still alive, so the array can be shorter than the count.
            destinations.push_back("{\"color\":" + std::to_string(color) +
                                   ",\"count\":" + std::to_string(destination->RingsCount) +
                                   ",\"collected\":" + JsonArray(collected) + "}");
        }
    }
    json += ",\"destinations\":" + JsonArray(destinations);
    // The key is absent, not null, when ads were not asked for.
    if (withAds) {
        json += AdsJson(scene.GetAds());
    }

    json += ",\"stars\":" + std::to_string(flow != nullptr ? flow->LastLevelStars : 0);
    std::vector<std::string> events;
    for (const ProgressionEvent& event : scene.GetAnalytics().GetEvents()) {
        // Status and name are joined before quoting, so special characters in the name are escaped
        // with the rest.
        events.push_back(
            JsonQuote(std::string(ProgressionStatusName(event.Status)) + " " + event.Name));
    }
    json += ",\"analytics\":" + JsonArray(events);
    json += ",\"stats\":" + StatsJson(refs);

    // Without a picture all three mask numbers are 0, so the object keeps its shape.
    const TargetImageManager* picture = hub != nullptr ? hub->TargetImageMgr.Get() : nullptr;
    json +=
        ",\"mask\":{\"width\":" + std::to_string(picture != nullptr ? picture->PixelWidth : 0) +
        ",\"height\":" + std::to_string(picture != nullptr ? picture->PixelHeight : 0) +
        ",\"opaque\":" + std::to_string(picture != nullptr ? picture->CountOpaqueMaskPixels() : 0) +
        "}";

    std::vector<std::string> lines;
    for (const LogLine& line : scene.GetLog().Lines()) {
        lines.push_back(JsonQuote(line.Text));
    }
    // The last brace closes the object opened with "state". No line break is added, as the caller
    // writes it.
    json += ",\"log\":" + JsonArray(lines) + "}";
    return json;
}

} // namespace tintrove
