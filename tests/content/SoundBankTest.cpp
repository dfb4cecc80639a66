// The synthesised sounds are audible, in range and of a sensible length.
#include "content/SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tintrove {
namespace {

TEST(SoundBankTest, EveryClipIsAudibleAndInRange) {
    const SoundBank bank = SoundBank::Synthesise();
    for (const auto& clip :
         {bank.Flip, bank.Wrong, bank.Collected, bank.CoinCollect, bank.Merge, bank.Music}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->GetLength(), 0.05f) << clip->Name;
        float peak = 0.0f;
        for (float sample : clip->Samples) {
            ASSERT_TRUE(std::isfinite(sample)) << clip->Name;
            peak = std::fmax(peak, std::fabs(sample));
        }
        EXPECT_GT(peak, 0.05f) << clip->Name;
        EXPECT_LE(peak, 1.0f) << clip->Name;
    }
    EXPECT_GE(bank.Music->GetLength(), 8.0f);
}

} // namespace
} // namespace tintrove
