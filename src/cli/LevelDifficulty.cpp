// The difficulty part of `tintrove check`; see LevelDifficulty.h.
#include "cli/LevelDifficulty.h"

#include "core/LevelText.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace tintrove {

// Shares the levels out among threads through one atomic counter. `solved` is read at the same
// index as `files`, so it must be at least as long, and a report stays empty when its level has no
// Solvable result, does not parse or gives no solver model.
std::vector<std::optional<DifficultyReport>>
MeasureEveryLevel(const std::vector<const LevelFiles*>& files,
                  const std::vector<std::optional<SolveResult>>& solved) {
    std::vector<std::optional<DifficultyReport>> reports(files.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // Each fetch-and-add hands out an index once, so no two threads write the same report and
        // no lock is needed. A slow level holds up only its own thread.
        for (size_t i = next++; i < files.size(); i = next++) {
            if (!solved[i] || solved[i]->Verdict != SolveVerdict::Solvable) {
                continue;
            }
            const LevelParseResult parsed = ParseLevelText(files[i]->LevelText.Text);
            std::string error;
            const std::optional<SolverLevel> model =
                parsed.IsOk() ? SolverLevel::FromMetadata(parsed.GetMetadata(), error)
                              : std::nullopt;
            if (model) {
                // The length of the solver's solution is passed on as the level's move count.
                reports[i] =
                    MeasureDifficulty(*model, static_cast<int32_t>(solved[i]->Solution.size()));
            }
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. With 8 cores and 3 files this gives
    // 3 threads: two workers started below and the calling thread.
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                            std::max<size_t>(1, files.size()));
    std::vector<std::thread> workers;
    for (size_t t = 1; t < threads; ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        // The workers use this function's locals by reference, so all must end before it returns.
        worker.join();
    }
    return reports;
}

void WriteDifficultySpikes(const std::vector<std::string>& names,
                           const std::vector<std::optional<double>>& scores, std::ostream& out) {
    // Filled together, so an index into `values` finds its name in `scored`. Unscored levels are
    // in neither.
    std::vector<std::string> scored;
    std::vector<double> values;
    for (size_t i = 0; i < names.size() && i < scores.size(); ++i) {
        if (scores[i]) {
            scored.push_back(names[i]);
            values.push_back(*scores[i]);
        }
    }
    if (values.empty()) {
        return; // no level was proved, so there is no curve to judge
    }
    const std::vector<DifficultySpike> spikes = FindDifficultySpikes(values);
    char line[200];
    for (const DifficultySpike& spike : spikes) {
        // snprintf cuts a line that would overflow the buffer, so a very long name shortens the
        // warning. Position counts from 0 and is printed from 1.
        std::snprintf(line, sizeof line,
                      "warn difficulty spike at play position %zu, %s: %.1f, more than %.1f above "
                      "the median %.1f of the five before it",
                      spike.Position + 1, scored[spike.Position].c_str(), spike.Score,
                      DifficultySpikeMargin, spike.RunningMedian);
        out << line << '\n';
    }
    out << "difficulty curve: " << spikes.size() << (spikes.size() == 1 ? " spike" : " spikes")
        << " in the play order of " << values.size() << " levels\n";
}

} // namespace tintrove
