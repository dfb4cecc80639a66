/*
 * Creates the bank and checks that its music is longer than 60.
 */
#include "content/SoundBank.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(SoundBankTest, Placeholder) {
    const SoundBank bank = SoundBank::Create();
    EXPECT_GT(bank.Music->GetLength(), 60.0f);
}

} // namespace
} // namespace tintrove
