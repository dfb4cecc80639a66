// The coin balance under "pp_coins_earned": loaded at start (and stored at
// once on the first run), written again on every change.
#include "progress/AllCoinsManager.h"

#include "core/Constants.h"
#include "core/DecimalText.h"
#include "core/StoredSetting.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "settings/AudioManager.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tintrove {

void AllCoinsManager::OnStarted() {
    SettingsStore& settings = GetScene().GetSettings();
    const std::string key(Constants::PPCoinsEarned);
    if (settings.HasKey(key)) {
        CoinsEarned = settings.GetInt(key, Constants::InitialCoinCount);
    } else {
        CoinsEarned = Constants::InitialCoinCount;
        StoreCoins();
    }
    if (CoinsText) {
        CoinsText->Text = std::to_string(CoinsEarned);
    }
}

namespace {

// The share of the gap the shown number closes in one frame.
constexpr int64_t CountingDivisor = 20;

int32_t SaturatedInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

// Stepped per frame rather than by the clock: a twentieth of the gap, at least
// one coin, so large rewards roll quickly and small ones tick. The shown text
// is the counter, so whatever the label holds counts towards the balance.
void AllCoinsManager::OnUpdate() {
    TextLabel* text = CoinsText.Get();
    if (text == nullptr) {
        return;
    }
    const int64_t shown = DecimalText::ParseInt32(text->Text).value_or(0);
    const int64_t balance = int64_t{CoinsEarned} - CoinsToFly - CoinsInFlight;
    const float now = static_cast<float>(GetScene().GetClock().GetTime());
    if (shown != balance) {
        const int64_t step = (balance - shown) / CountingDivisor;
        const bool countingUp = shown < balance;
        SetPanelState(countingUp ? 1 : 2);
        if (countingUp && RGOM && RGOM->AudioMgr) {
            RGOM->AudioMgr->PlayCoinCollectAudio();
        }
        const int64_t next = countingUp ? std::min(balance, shown + std::max<int64_t>(step, 1))
                                        : std::max(balance, shown + std::min<int64_t>(step, -1));
        LastAnimTime = now;
        text->Text = std::to_string(next);
    } else if (LastAnimTime > 0.0f && now - LastAnimTime > Constants::LCCoinAnimCoolOffTime) {
        SetPanelState(0);
        LastAnimTime = -1.0f;
    }
}

void AllCoinsManager::SetPanelState(int32_t state) const {
    if (StateAnimator* animator = CoinPanelAnimator.Get()) {
        animator->SetInteger("state", state);
    }
}

// A balance loaded from a damaged file may stand at the very end of the int
// range; it stops there rather than wrapping round to the other end.
void AllCoinsManager::RewardCoins(int32_t coins) {
    CoinsEarned = SaturatedInt32(static_cast<int64_t>(CoinsEarned) + coins);
    StoreCoins();
}

void AllCoinsManager::RewardCoinsToFly(int32_t coins) {
    if (coins <= 0) {
        return;
    }
    RewardCoins(coins);
    CoinsToFly = SaturatedInt32(static_cast<int64_t>(CoinsToFly) + coins);
}

int32_t AllCoinsManager::TakeCreditedCoinsToFly(int32_t coins) {
    const int32_t credited = std::clamp(coins, 0, CoinsToFly);
    CoinsToFly -= credited;
    CoinsInFlight += credited;
    return credited;
}

void AllCoinsManager::OnCreditedCoinLanded() {
    CoinsInFlight = std::max(CoinsInFlight - 1, 0);
}

void AllCoinsManager::ConsumeCoins(int32_t coins) {
    CoinsEarned = SaturatedInt32(static_cast<int64_t>(CoinsEarned) - coins);
    StoreCoins();
}

void AllCoinsManager::SetCoinTextColor(ColorRGBA col) {
    if (CoinsText) {
        CoinsText->Color = col;
    }
}

void AllCoinsManager::StoreCoins() {
    StoredSetting::SetInt(GetScene(), std::string(Constants::PPCoinsEarned), CoinsEarned,
                          "the coin balance");
}

} // namespace tintrove
