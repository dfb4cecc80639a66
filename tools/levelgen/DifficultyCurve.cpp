// Draws the difficulty of a catalogue's levels along its play order as an
// SVG picture: each level's score (solver/Difficulty.h) with its optimum
// beside it, the line a level must stay under (1.5 above the median of the
// five played before it) and the spikes that cross it. The optimum is the
// level's BestMovesCount, which `tintrove check` proves.
//
//     difficultycurve [CATALOGUE] OUT.svg
#include "ToolArguments.h"
#include "core/LevelCatalogueFile.h"
#include "core/LevelPlayOrder.h"
#include "core/LevelText.h"
#include "platform/assets/AssetFiles.h"
#include "solver/Difficulty.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove {
namespace {

// Turns a level catalogue into one SVG chart, with a point for each level from left to right in
// play order. Run resolves the catalogue, walks its levels through PlayOrderSlots, scores each one
// and collects a Point for it. Svg then builds the whole picture as text and touches no file. A
// point's place in the vector is its place in play order, so the vector must not be reordered
// between the two. The output is opened only after every level has been parsed and scored, so a
// bad level leaves an earlier picture untouched.
struct Point {
    std::string Name;
    double Score = 0.0;
    int32_t Optimum = 0;
};

std::string Svg(const std::vector<Point>& points) {
    constexpr double Width = 960;
    constexpr double Height = 400;
    constexpr double Left = 56;
    constexpr double Right = 56;
    constexpr double Top = 40;
    constexpr double Bottom = 48;
    // Starting at 1 keeps the divisions by the two maxima below away from zero. The margin is
    // added to each score because the ceiling line, a median of scores plus that margin, must fit
    // in the plot as well.
    double top = 1.0;
    int32_t topOptimum = 1;
    for (const Point& p : points) {
        top = std::max(top, p.Score + DifficultySpikeMargin);
        topOptimum = std::max(topOptimum, p.Optimum);
    }
    top = std::ceil(top);
    // Rounds up to a multiple of five in whole numbers: 12 gives 16 / 5 * 5 = 15, and 15 stays 15.
    // The axis labels, which go in fives, then end exactly at the top of the plot.
    topOptimum = (topOptimum + 4) / 5 * 5;
    // n levels have n - 1 gaps between them. The test also covers a single level, which would
    // divide by zero; its step is 0 and it sits on the left edge.
    const double step = points.size() > 1 ? (Width - Left - Right) / (points.size() - 1) : 0.0;
    const auto x = [&](size_t i) { return Left + step * i; };
    // SVG's y grows downwards, hence 1.0 - score / top. The plot is 400 - 40 - 48 = 312 high, so a
    // score of 0 lands at 352 and one equal to top at 40.
    const auto y = [&](double score) { return Top + (Height - Top - Bottom) * (1.0 - score / top); };
    // Same height but its own maximum, so the two scales are independent. The double parameter
    // keeps the division from being done in whole numbers.
    const auto yOptimum = [&](double optimum) {
        return Top + (Height - Top - Bottom) * (1.0 - optimum / topOptimum);
    };
    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\""
        << Height << "\" viewBox=\"0 0 " << Width << ' ' << Height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // top was rounded up to a whole number, so the cast loses nothing and the last grid line is
    // the upper edge of the plot.
    for (int score = 0; score <= static_cast<int>(top); ++score) {
        svg << "<line x1=\"" << Left << "\" x2=\"" << Width - Right << "\" y1=\"" << y(score)
            << "\" y2=\"" << y(score) << "\" stroke=\"#e4e4e4\"/>\n"
            << "<text x=\"" << Left - 8 << "\" y=\"" << y(score) + 4
            << "\" text-anchor=\"end\" fill=\"#1f5fbf\">" << score << "</text>\n";
    }
    for (int32_t optimum = 0; optimum <= topOptimum; optimum += 5) {
        svg << "<text x=\"" << Width - Right + 8 << "\" y=\"" << yOptimum(optimum) + 4
            << "\" fill=\"#888\">" << optimum << "</text>\n";
    }
    // Labels every tenth level, counted from one: 1, 11, 21 and so on.
    for (size_t i = 0; i < points.size(); i += 10) {
        svg << "<text x=\"" << x(i) << "\" y=\"" << Height - Bottom + 18
            << "\" text-anchor=\"middle\">" << i + 1 << "</text>\n";
    }
    svg << "<text x=\"" << Width / 2 << "\" y=\"" << Height - 10
        << "\" text-anchor=\"middle\">level in play order</text>\n"
        << "<text x=\"" << Left << "\" y=\"22\" fill=\"#1f5fbf\">difficulty</text>\n"
        << "<text x=\"" << Left + 80 << "\" y=\"22\" fill=\"#c33\">spike: more than "
        << DifficultySpikeMargin << " above the median of the five before</text>\n"
        << "<text x=\"" << Width - Right << "\" y=\"22\" text-anchor=\"end\" fill=\"#888\">"
           "optimum (moves)</text>\n";
    // The optimum, then the ceiling, then the difficulty on top.
    svg << "<polyline fill=\"none\" stroke=\"#aaa\" stroke-width=\"1.5\" points=\"";
    for (size_t i = 0; i < points.size(); ++i) {
        svg << x(i) << ',' << yOptimum(points[i].Optimum) << ' ';
    }
    svg << "\"/>\n<polyline fill=\"none\" stroke=\"#c33\" stroke-dasharray=\"4 3\" points=\"";
    std::vector<double> scores;
    for (const Point& p : points) {
        scores.push_back(p.Score);
    }
    std::vector<double> ceilings = RunningMedians(scores);
    // The first level has none before it to take a median of, so the line starts at the second
    // one. The margin is added in place because the dots below are compared with the same values.
    for (size_t i = 1; i < points.size(); ++i) {
        ceilings[i] += DifficultySpikeMargin;
        svg << x(i) << ',' << y(ceilings[i]) << ' ';
    }
    svg << "\"/>\n<polyline fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"2\" points=\"";
    for (size_t i = 0; i < points.size(); ++i) {
        svg << x(i) << ',' << y(points[i].Score) << ' ';
    }
    svg << "\"/>\n";
    for (size_t i = 0; i < points.size(); ++i) {
        // ceilings[0] never received the margin, so the first level is excluded here too. A score
        // exactly on the line is not a spike.
        const bool spike = i > 0 && points[i].Score > ceilings[i];
        svg << "<circle cx=\"" << x(i) << "\" cy=\"" << y(points[i].Score) << "\" r=\""
            << (spike ? 4.5 : 2.5) << "\" fill=\"" << (spike ? "#c33" : "#1f5fbf") << "\"><title>"
            << points[i].Name << ": difficulty " << points[i].Score << ", optimum "
            << points[i].Optimum << "</title></circle>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

// Returns 0 when the picture is written or help is asked for, 2 when the command line is bad or no
// catalogue can be located, and 1 when a level cannot be used, there is none to draw or the output
// fails.
int Run(int argc, char** argv) {
    const char* usage = "usage: difficultycurve [CATALOGUE] OUT.svg";
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (tools::IsHelp(word)) {
            std::printf("%s\n", usage);
            return 0;
        }
        if (word.starts_with("-")) {
            return tools::BadArguments("difficultycurve", "unknown option " + word, usage);
        }
        words.push_back(word);
    }
    if (words.empty() || words.size() > 2) {
        return tools::BadArguments("difficultycurve", "name the picture to write", usage);
    }
    // The output is the last word in both forms; a catalogue, if given, comes before it.
    const std::string out = words.back();
    std::string catalogueFile = words.size() == 2 ? words[0] : "";
    if (catalogueFile.empty()) {
        const std::string data = FindDataFolder();
        if (data.empty()) {
            std::fprintf(stderr, "difficultycurve: no data folder found; name a catalogue file\n");
            return 2;
        }
        catalogueFile = JoinPath(data, "Levels/Catalogue.txt");
    }
    // The loader takes folder and file name separately. A bare file name has an empty parent path,
    // so "." stands in for it.
    const std::filesystem::path path(catalogueFile);
    const LevelCatalogue catalogue = LoadLevelCatalogue(
        path.has_parent_path() ? path.parent_path().string() : ".", path.filename().string());
    // Catalogue errors are only reported: whatever levels were loaded are still drawn.
    for (const std::string& error : catalogue.Errors) {
        std::fprintf(stderr, "difficultycurve: %s\n", error.c_str());
    }
    std::vector<size_t> groupSizes;
    for (const LevelFilesPerStep& group : catalogue.Groups) {
        groupSizes.push_back(group.LevelMetas.size());
    }
    std::vector<Point> points;
    for (const PlaySlot& slot : PlayOrderSlots(groupSizes)) {
        const LevelFiles& files = catalogue.Groups[slot.Group].LevelMetas[slot.Index];
        const LevelParseResult parsed = ParseLevelText(files.LevelText.Text);
        std::string error = parsed.IsOk() ? "" : DescribeLevelParseError(parsed.GetError());
        // error holds the parser's message or is left for FromMetadata to fill, so the one test of
        // model below handles both kinds of failure.
        const std::optional<SolverLevel> model =
            parsed.IsOk() ? SolverLevel::FromMetadata(parsed.GetMetadata(), error) : std::nullopt;
        if (!model) {
            std::fprintf(stderr, "difficultycurve: %s: %s\n", files.LevelText.Name.c_str(),
                         error.c_str());
            return 1;
        }
        const int32_t optimum = parsed.GetMetadata().BestMovesCount;
        points.push_back({files.LevelText.Name, MeasureDifficulty(*model, optimum).Score, optimum});
    }
    if (points.empty()) {
        std::fprintf(stderr, "difficultycurve: %s: no level to draw\n", catalogueFile.c_str());
        return 1;
    }
    std::ofstream file(out, std::ios::binary);
    file << Svg(points);
    // Closing flushes the buffered text, so a write that fails only at that point still shows in
    // the stream state tested next.
    file.close();
    if (!file) {
        std::fprintf(stderr, "difficultycurve: %s: cannot write\n", out.c_str());
        return 1;
    }
    std::vector<double> scores;
    for (const Point& p : points) {
        scores.push_back(p.Score);
    }
    // This count comes from FindDifficultySpikes, while the red dots come from Svg's own
    // comparison; a change to the spike rule has to keep the two in step.
    std::printf("%zu levels, %zu spikes, drawn in %s\n", points.size(),
                FindDifficultySpikes(scores).size(), out.c_str());
    return 0;
}

} // namespace
} // namespace tintrove

int main(int argc, char** argv) {
    return tintrove::Run(argc, argv);
}
