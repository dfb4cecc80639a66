// A reward coin's flight as a small state machine (burst, pause, fly), stepped
// in scaled time; a coin not credited with the win is credited when it arrives.
#include "progress/LCCoinEfxManager.h"

#include "core/Constants.h"
#include "core/UtilsEasing.h"
#include "hub/RefGOManager.h"
#include "platform/scene/Scene.h"
#include "progress/AllCoinsManager.h"

namespace tintrove {

void LCCoinEfxManager::OnCreated() {
    if (!CurUIRect) {
        CurUIRect = GetNode().GetComponent<UIRect>();
    }
}

// The three positions must be set before the state changes, because SetEfxState copies them into
// the current leg. Until then the coin is Idle and OnUpdate leaves it alone.
void LCCoinEfxManager::Init(RefGOManager* rgom, Vec2 startPos, Vec2 endPos) {
    RGOM = rgom;
    EfxStartPos = startPos;
    EfxEndPos = endPos;
    PlaceAt(startPos);
    Random& random = GetScene().GetRandom();
    const float dirX = random.Range(-1.0f, 1.0f);
    const float dirY = random.Range(-1.0f, 1.0f);
    const float length = Vec2{dirX, dirY}.Length();
    // A draw of exactly zero length has no direction; the coin then bursts on the spot instead of
    // dividing by zero.
    const Vec2 direction = length > 0.0f ? Vec2{dirX, dirY} / length : Vec2{};
    // One draw sets both how far the coin bursts and how long it takes, so
    // farther coins take longer.
    const float r = random.Range(0.0f, 1.0f);
    const Vec2 range = Constants::LCCoinExpandDistanceRange;
    // An r of 0.5 gives a distance halfway through the range and 0.75 of the duration factor.
    EfxExpandPos = startPos + direction * (range.x + r * (range.y - range.x));
    ExpandingDuration = (0.5f + 0.5f * r) * Constants::LCCoinExpandingDurationFactor;
    SetEfxState(LCCoinEfxState::Expanding);
}

void LCCoinEfxManager::SetEfxState(LCCoinEfxState state) {
    if (state == CurEfxState) {
        return;
    }
    CurEfxState = state;
    RemainingEfxDuration = 0.0f;
    switch (state) {
    case LCCoinEfxState::Expanding:
        CurStartPos = EfxStartPos;
        CurEndPos = EfxExpandPos;
        CurEfxDuration = ExpandingDuration;
        break;
    case LCCoinEfxState::Expanded:
        CurStartPos = EfxExpandPos;
        CurEndPos = EfxExpandPos;
        CurEfxDuration = Constants::LCCoinExpandedDuration;
        break;
    case LCCoinEfxState::Collecting: {
        const Vec2 range = Constants::LCCoinCollectDurationRange;
        CurStartPos = EfxExpandPos;
        CurEndPos = EfxEndPos;
        CurEfxDuration = GetScene().GetRandom().Range(range.x, range.y);
        break;
    }
    case LCCoinEfxState::Idle:
        if (RGOM && RGOM->AllCoinsMgr) {
            if (IsCredited) {
                RGOM->AllCoinsMgr->OnCreditedCoinLanded();
            } else {
                RGOM->AllCoinsMgr->RewardCoins(1);
            }
        } else {
            GetScene().GetLog().Error("Missing AllCoinsManager for an arriving coin");
        }
        GetScene().Destroy(GetNode());
        break;
    }
}

// Scaled time: a paused game freezes the coins in flight.
void LCCoinEfxManager::OnUpdate() {
    if (CurEfxState == LCCoinEfxState::Idle) {
        return;
    }
    RemainingEfxDuration += GetScene().GetClock().GetDeltaTime();
    // The strict comparison keeps p below 1 and means a zero duration moves straight on without
    // being divided by.
    if (RemainingEfxDuration < CurEfxDuration) {
        if (CurEfxState != LCCoinEfxState::Expanded) {
            // Different easings per axis bend the path into a curve.
            const float p = RemainingEfxDuration / CurEfxDuration;
            // Halfway through the time, the usual quadratic curves put x at 0.5 of its way and y
            // at 0.25.
            PlaceAt({Lerp(CurStartPos.x, CurEndPos.x, UtilsEasing::EaseInOutQuad(p)),
                     Lerp(CurStartPos.y, CurEndPos.y, UtilsEasing::EaseInQuad(p))});
        }
        return;
    }
    // At most one state passes per frame, and SetEfxState resets the timer, so time left over from
    // a long frame is dropped.
    switch (CurEfxState) {
    case LCCoinEfxState::Expanding:
        SetEfxState(LCCoinEfxState::Expanded);
        break;
    case LCCoinEfxState::Expanded:
        SetEfxState(LCCoinEfxState::Collecting);
        break;
    case LCCoinEfxState::Collecting:
        SetEfxState(LCCoinEfxState::Idle);
        break;
    case LCCoinEfxState::Idle:
        break;
    }
}

void LCCoinEfxManager::PlaceAt(Vec2 position) const {
    UIRect* rect = CurUIRect.Get();
    // Covers a coin whose CurUIRect is unset. With no UIRect at all the coin does not move, but
    // its states still run and it is still credited.
    if (rect == nullptr) {
        rect = GetNode().GetComponent<UIRect>();
    }
    if (rect != nullptr) {
        rect->AnchoredPosition = position;
    }
}

} // namespace tintrove
