// Scanning a stamp image once into its runs of copied texels.
#include "destinations/StampRuns.h"

#include <cstring>

namespace tintrove {

// Caches a stamp's copied texels as runs per row, keyed by the texture and its revision. Follow
// must run before the rows or the uniform value are read, and again after the stamp changes.
// Holding the texture in Source keeps it alive, so a new texture can't turn up at the same address
// and pass for the old one.
void StampRuns::Follow(const std::shared_ptr<const PixelTexture>& stamp) {
    // Pending writes are not part of any upload yet, so they force a rescan.
    if (stamp == Source && (stamp == nullptr || (stamp->GetRevision() == SourceRevision &&
                                                 stamp->GetPendingRows().IsEmpty()))) {
        return;
    }
    Source = stamp;
    SourceRevision = stamp != nullptr ? stamp->GetRevision() : 0;
    Rows.clear();
    // A stamp with no copied texel stays uniform with an all-zero value, so uniform alone doesn't
    // mean there is something to copy.
    Uniform = true;
    UniformValue = {};
    if (stamp == nullptr || stamp->IsEmpty()) {
        return;
    }
    const int32_t width = stamp->GetWidth();
    const uint8_t* pixels = stamp->GetPixels().data();
    bool seenAny = false;
    Rows.resize(static_cast<size_t>(stamp->GetHeight()));
    for (int32_t y = 0; y < stamp->GetHeight(); ++y) {
        std::vector<Run>& runs = Rows[static_cast<size_t>(y)];
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* texel = row + static_cast<size_t>(x) * 4;
            if (texel[3] < CopiedAlphaMin) {
                continue;
            }
            Texel value;
            std::memcpy(value.data(), texel, 4);
            // A skipped texel leaves End short of x and so breaks the run: four equal texels with
            // the third skipped give 0 to 2 and 3 to 4. A difference in alpha alone also starts a
            // new run.
            if (!runs.empty() && runs.back().End == x && runs.back().Value == value) {
                runs.back().End = x + 1;
            } else {
                runs.push_back({x, x + 1, value});
            }
            if (!seenAny) {
                UniformValue = value;
                seenAny = true;
            } else if (value != UniformValue) {
                Uniform = false;
            }
        }
    }
}

const std::vector<StampRuns::Run>& StampRuns::GetRow(int32_t row) const {
    // Rows out of range share this one empty list, so the returned reference is valid for them
    // too.
    static const std::vector<Run> None;
    return row >= 0 && static_cast<size_t>(row) < Rows.size() ? Rows[static_cast<size_t>(row)]
                                                              : None;
}

} // namespace tintrove
