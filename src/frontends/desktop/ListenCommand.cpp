// The run is paced to the wall clock frame by frame, so the device hears the
// game as a player would; every sound is made before the first frame, so no
// play waits for its clip and the printed times are the times heard.
#include "frontends/desktop/ListenCommand.h"

#include "board/RingsGridManager.h"
#include "cli/ReplayScript.h"
#include "audio/SoundBank.h"
#include "core/GameData.h"
#include "core/LevelsManager.h"
#include "flow/GameStateManager.h"
#include "frontends/common/OpenAlOutput.h"
#include "frontends/desktop/QuietAudioLibraries.h"
#include "frontends/headless/HeadlessGame.h"
#include "platform/assets/AssetFiles.h"
#include "platform/parts/AudioSource.h"
#include "platform/storage/MemorySettingsStore.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

namespace tintrove {

namespace {

using Clock = std::chrono::steady_clock;

// Words and Actions run in parallel: Words[i] is the text Actions[i] was parsed from, kept for
// printing. Seed stays empty unless one is given.
struct Options {
    std::string LevelFile;
    std::optional<uint64_t> Seed;
    float Tail = 2.0f;
    std::vector<std::string> Words;
    std::vector<ReplayAction> Actions;
};

// Returns an empty string on success, or the first problem found. Options may stand anywhere; of
// the other words, the first is the level file and the rest are actions in playing order.
std::string ParseOptions(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasValue = i + 1 < args.size();
        const char* value = hasValue ? args[i + 1].c_str() : "";
        // Without a following word the range is empty, so the number parsers below have valid
        // pointers and simply fail.
        const char* end = value + (hasValue ? args[i + 1].size() : 0);
        if (word == "--seed") {
            uint64_t seed = 0;
            const auto [stop, error] = std::from_chars(value, end, seed);
            // The whole word has to be consumed, so "12x" is refused. "-1" fails as well, since an
            // unsigned parse takes no minus sign.
            if (!hasValue || error != std::errc() || stop != end) {
                return "--seed needs a non-negative whole number";
            }
            options.Seed = seed;
            // Steps over the value, which would otherwise be read as the level file or an action.
            ++i;
        } else if (word == "--tail") {
            double seconds = 0.0;
            const auto [stop, error] = std::from_chars(value, end, seconds);
            // Written as a negated comparison so that "nan", which the parser accepts, is refused
            // too; "inf" fails the upper limit.
            if (!hasValue || error != std::errc() || stop != end || !(seconds >= 0.0) ||
                seconds > 60.0) {
                return "--tail needs seconds from 0 to 60";
            }
            options.Tail = static_cast<float>(seconds);
            ++i;
        } else if (word.starts_with("--")) {
            return "unknown option " + word;
        } else if (options.LevelFile.empty()) {
            options.LevelFile = word;
        } else if (std::optional<ReplayAction> action = ParseReplayAction(word)) {
            options.Actions.push_back(*action);
            options.Words.push_back(word);
        } else {
            return "bad action " + word;
        }
    }
    if (options.LevelFile.empty()) {
        return "no level file";
    }
    return {};
}

// Hears every play on the way to the device and prints it.
class LoggedOutput final : public AudioOutput {
public:
    // Borrows the device and the stream, which must outlive it. Printed times count from `opened`.
    LoggedOutput(OpenAlOutput& device, std::ostream& out, Clock::time_point opened)
        : Device(device), Out(out), Opened(opened) {}

    void OnPlay(const AudioSource& source, float volume) override {
        std::array<char, 160> line{};
        // The line is cut at 159 characters if a clip's name is very long. A source without a clip
        // is still logged, as "none", though the device then plays nothing.
        std::snprintf(line.data(), line.size(), "sound %s pan %.2f pitch %.3f volume %.2f",
                      source.Clip != nullptr ? source.Clip->GetName().c_str() : "none",
                      static_cast<double>(source.GetPan()), static_cast<double>(source.GetPitch()),
                      static_cast<double>(volume));
        Print(line.data());
        // Printed before it is passed on, so the time is that of the request and leaves out the
        // device's own work.
        Device.OnPlay(source, volume);
    }
    void OnStop(const AudioSource& source) override { Device.OnStop(source); }
    void OnVolumeChanged(const AudioSource& source, float volume) override {
        Device.OnVolumeChanged(source, volume);
    }

    void Print(const std::string& what) {
        // Seconds with three decimals: a play 1250 ms after opening starts its line with "1.250 ".
        const double seconds = std::chrono::duration<double>(Clock::now() - Opened).count();
        std::array<char, 32> time{};
        std::snprintf(time.data(), time.size(), "%.3f ", seconds);
        Out << time.data() << what << '\n';
    }

private:
    OpenAlOutput& Device;
    std::ostream& Out;
    Clock::time_point Opened;
};

} // namespace

// Returns 2 for bad arguments or an unreadable or malformed level, 1 when there is no sound
// device, and 0 once the level has been played through. The files are checked before the device is
// opened.
int ListenCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (const std::string problem = ParseOptions(args, options); !problem.empty()) {
        err << "tintrove --listen: " << problem << '\n' << Usage << '\n';
        return 2;
    }
    std::string readError;
    std::optional<std::string> text = ReadTextFile(options.LevelFile, readError);
    if (!text) {
        err << options.LevelFile << ": cannot read: " << readError << '\n';
        return 2;
    }
    // Parsed here so that a malformed level is reported with its token position. The text itself
    // is handed on later to build the game data.
    const LevelParseResult parsed = LevelsManager::LoadMetadata(*text);
    if (!parsed.IsOk()) {
        err << options.LevelFile << ": malformed level text: " << parsed.GetError().What
            << " (token " << parsed.GetError().TokenPos << ")\n";
        return 2;
    }

    QuietAudioLibraries();
    std::string warning;
    std::unique_ptr<OpenAlOutput> device = OpenAlOutput::Open(warning);
    if (device == nullptr) {
        err << "tintrove --listen: " << warning << ", so there is nothing to hear the level on\n";
        return 1;
    }
    // The clock starts here, ahead of the synthesis below, so "start" is printed with a time above
    // zero.
    LoggedOutput output(*device, out, Clock::now());
    const SoundBank sounds = SoundBank::Create();
    for (const auto& clip : sounds.AllClips()) {
        // Called for its effect: the returned samples are dropped, but the clip has made them by
        // then.
        clip->GetSamples();
    }

    MemorySettingsStore store;
    const GameData data =
        SingleLevelGameData(FindDataFolder(), options.LevelFile, std::move(*text));
    HeadlessGame game(store, data, sounds, 60, options.Seed);
    // From here on the game's plays pass through the logger to the device.
    game.GetScene().GetAudio().SetOutput(&output);
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(game.GetDriver().GetDelta()));
    // Unpaced until the level has started: the camera's easing into its
    // framing makes no sound worth waiting for.
    std::optional<Clock::time_point> pacedFrom;
    int64_t frames = 0;
    bool won = false;
    bool complete = false;
    // The level's turns are printed in the frame they happen.
    game.GetDriver().SetAfterFrame([&] {
        const RingsGridManager* board = game.GetBoard();
        // The flags make each turn print once, although its condition may hold for many frames.
        if (!won && board != nullptr && board->GetIsLevelCompleted()) {
            won = true;
            output.Print("won");
        }
        if (!complete && game.GetState() == GameState::LevelComplete) {
            complete = true;
            output.Print("level-complete");
        }
        // No windowed front end runs here, so the callback does the per-frame device update
        // itself.
        device->Update();
        if (pacedFrom) {
            // Each deadline is counted from the start of pacing, not from the last wake-up, so
            // small delays do not add up. With a frame of 0.02 s, frame 50 is due at 1 s; a frame
            // that is already late does not sleep, which lets the run catch up.
            std::this_thread::sleep_until(*pacedFrom + frame * ++frames);
        }
    });

    game.GetDriver().SetBackgroundSlicesPerFrame(HeadlessGame::AnsweringSlicesPerFrame);
    game.StartLevel();
    // Set after StartLevel returns, so the frames it ran are neither slept for nor counted.
    pacedFrom = Clock::now();
    output.Print("start");
    for (size_t i = 0; i < options.Actions.size(); ++i) {
        output.Print("action " + options.Words[i]);
        PerformReplayAction(game, options.Actions[i]);
        // The next action waits until the board has settled, so actions are spaced by the game's
        // own motion.
        game.RunUntilRest();
    }
    // A board emptied by the last move is won in one of the frames after it.
    game.RunSeconds(0.5f);
    if (won) {
        // Waited for only after a win; otherwise the tail follows at once.
        game.RunUntil([&complete] { return complete; });
    }
    // Keeps the frames running, still paced, so that the last sounds can ring out before the
    // device closes.
    game.RunSeconds(options.Tail);
    output.Print("end");
    // Detached before the locals are destroyed, so nothing the game does while it is torn down is
    // printed after "end".
    game.GetScene().GetAudio().SetOutput(nullptr);
    return 0;
}

} // namespace tintrove
