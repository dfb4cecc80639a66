// Reads the replay's options and actions, plays them on a headless game and
// writes what the board, the destinations and the log then hold as JSON.
#include "cli/ReplayCommand.h"

#include "board/RingsGridCellManager.h"
#include "board/RingsGridManager.h"
#include "cli/JsonText.h"
#include "cli/ReplayScript.h"
#include "cli/ToolMessage.h"
#include "content/GameData.h"
#include "content/GameScene.h"
#include "content/HeadlessGame.h"
#include "core/Constants.h"
#include "core/LevelsManager.h"
#include "destinations/AllDestinationsManager.h"
#include "destinations/DestinationManager.h"
#include "destinations/TargetImageManager.h"
#include "flow/GameStateManager.h"
#include "flow/RefGOManager.h"
#include "platform/assets/AssetFiles.h"
#include "platform/scene/Scene.h"
#include "platform/storage/FileSettingsStore.h"
#include "platform/storage/MemorySettingsStore.h"
#include "rings/RingManager.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

namespace tintrove {

namespace {

struct Options {
    std::string LevelFile;
    std::optional<uint64_t> Seed;
    int Fps = 60;
    bool Settle = true;
    std::string SettingsFile;
    // The ads simulator's placeholder fill, so the pacing's ads can be seen.
    bool AdsDemo = false;
    std::vector<ReplayAction> Actions;
};

template <class T> bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Fills `options`, or returns the reason the arguments are bad.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasValue = i + 1 < args.size();
        if (word == "--seed") {
            uint64_t seed = 0;
            if (!hasValue || !ParseNumber(args[i + 1], seed)) {
                return "--seed needs a non-negative whole number";
            }
            options.Seed = seed;
            ++i;
        } else if (word == "--fps") {
            if (!hasValue || !ParseNumber(args[i + 1], options.Fps) || options.Fps < 1 ||
                options.Fps > 1000) {
                return "--fps needs a whole number from 1 to 1000";
            }
            ++i;
        } else if (word == "--ads-demo") {
            options.AdsDemo = true;
        } else if (word == "--no-settle") {
            options.Settle = false;
        } else if (word == "--settings") {
            if (!hasValue || args[i + 1].empty()) {
                return "--settings needs a file";
            }
            options.SettingsFile = args[++i];
        } else if (word.starts_with("--")) {
            return "unknown option " + word;
        } else if (options.LevelFile.empty()) {
            options.LevelFile = word;
        } else if (std::optional<ReplayAction> action = ParseReplayAction(word)) {
            options.Actions.push_back(*action);
        } else {
            return "bad action " + word;
        }
    }
    if (options.LevelFile.empty()) {
        return "no level file";
    }
    return {};
}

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
    return "{\"id\":" + std::to_string(ring.SpawnId) + ",\"color\":" + std::to_string(ring.Type) +
           "}";
}

std::string AdsJson(const AdsService& ads) {
    return std::string(",\"ads\":{\"bannerRequests\":") + std::to_string(ads.GetBannerRequests()) +
           ",\"bannerShown\":" + (ads.IsBannerShown() ? "true" : "false") +
           ",\"interstitials\":" + std::to_string(ads.GetInterstitialsShown()) +
           ",\"interstitialOpen\":" + (ads.IsInterstitialShown() ? "true" : "false") + "}";
}

std::string ReplayJson(HeadlessGame& game, bool adsDemo) {
    std::string json = "{\"state\":" + JsonQuote(StateName(game.GetState()));
    const RingsGridManager* board = game.GetBoard();
    json += ",\"steps\":" + std::to_string(board != nullptr ? board->GetCurStepCount() : 0);
    json +=
        ",\"won\":" + std::string(board != nullptr && board->IsLevelCompleted ? "true" : "false");

    std::vector<std::string> cells;
    if (board != nullptr && board->HasBoard()) {
        for (int32_t y = 0; y < board->GridYSize; ++y) {
            for (int32_t x = 0; x < board->GridXSize; ++x) {
                const RingsGridCellManager* cell = board->GetGridCell(x, y);
                if (cell == nullptr) {
                    continue;
                }
                std::vector<std::string> rings;
                for (const Ref<RingManager>& ring : cell->RingMgrsInCell) {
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
    const RefGOManager* hub = game.GetRefs().Hub.Get();
    if (const AllDestinationsManager* all =
            hub != nullptr ? hub->AllDestinationsMgr.Get() : nullptr) {
        for (const auto& [color, destinationRef] : all->Destinations) {
            const DestinationManager* destination = destinationRef.Get();
            if (destination == nullptr) {
                continue;
            }
            std::vector<std::string> collected;
            if (const auto* rings = destination->GetCollectedRings()) {
                for (const Ref<RingManager>& ring : *rings) {
                    if (const RingManager* alive = ring.Get()) {
                        collected.push_back(std::to_string(alive->SpawnId));
                    }
                }
            }
            destinations.push_back("{\"color\":" + std::to_string(color) +
                                   ",\"count\":" + std::to_string(destination->RingsCount) +
                                   ",\"collected\":" + JsonArray(collected) + "}");
        }
    }
    json += ",\"destinations\":" + JsonArray(destinations);
    if (adsDemo) {
        json += AdsJson(game.GetScene().GetAds());
    }

    const GameStateManager* flow = hub != nullptr ? hub->GameStateMgr.Get() : nullptr;
    json += ",\"stars\":" + std::to_string(flow != nullptr ? flow->LastLevelStars : 0);
    std::vector<std::string> events;
    for (const ProgressionEvent& event : game.GetScene().GetAnalytics().GetEvents()) {
        events.push_back(
            JsonQuote(std::string(ProgressionStatusName(event.Status)) + " " + event.Name));
    }
    json += ",\"analytics\":" + JsonArray(events);

    const TargetImageManager* picture = hub != nullptr ? hub->TargetImageMgr.Get() : nullptr;
    json +=
        ",\"mask\":{\"width\":" + std::to_string(picture != nullptr ? picture->PixelWidth : 0) +
        ",\"height\":" + std::to_string(picture != nullptr ? picture->PixelHeight : 0) +
        ",\"opaque\":" + std::to_string(picture != nullptr ? picture->CountOpaqueMaskPixels() : 0) +
        "}";

    std::vector<std::string> lines;
    for (const LogLine& line : game.GetScene().GetLog().Lines()) {
        lines.push_back(JsonQuote(line.Text));
    }
    json += ",\"log\":" + JsonArray(lines) + "}";
    return json;
}

} // namespace

int ReplayCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
        ToolMessage::WriteUsageError(err, "replay", problem, Usage);
        return 2;
    }
    std::optional<ToolMessage::LevelFile> level =
        ToolMessage::ReadLevelFile("replay", options.LevelFile, err);
    if (!level) {
        return 2;
    }

    std::unique_ptr<SettingsStore> store;
    if (options.SettingsFile.empty()) {
        store = std::make_unique<MemorySettingsStore>();
    } else {
        auto fileStore = std::make_unique<FileSettingsStore>(options.SettingsFile);
        const FileSettingsStore::OpenResult opened = fileStore->Open();
        if (opened.Status == FileSettingsStore::OpenStatus::RecoveredFromCorrupt ||
            opened.Status == FileSettingsStore::OpenStatus::Unreadable) {
            err << ToolMessage::Line("replay", {}, opened.Message) << '\n';
        }
        store = std::move(fileStore);
    }

    const GameData data =
        SingleLevelGameData(FindDataFolder(), options.LevelFile, std::move(level->Text));
    HeadlessGame game(*store, data, options.Fps, options.Seed);
    game.GetScene().GetAds().SetFill(options.AdsDemo);
    game.StartLevel();
    if (const std::string problem = PlayReplayActions(game, options.Actions, options.Settle);
        !problem.empty()) {
        err << ToolMessage::Line("replay", options.LevelFile, problem) << '\n';
        return 2;
    }
    // A won level goes on to its level-complete screen, which stores the
    // awards a moment later: the replay ends once they are stored.
    if (!options.Settle) {
        if (const RingsGridManager* board = game.GetBoard();
            board != nullptr && board->IsLevelCompleted) {
            game.RunUntilLevelEndStored();
        }
    }
    out << ReplayJson(game, options.AdsDemo) << '\n';
    return 0;
}

} // namespace tintrove
