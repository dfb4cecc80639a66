// The ring's state machine and motions. Every motion reads its start time and
// length from the scaled clock, except the jiggle, which closes a fixed share of
// its gap each frame. A queued flip waits as a negative elapsed time, so a
// stack flipping ring after ring needs no timer per ring.
#include "rings/RingManager.h"

#include "core/Constants.h"
#include "core/MathParabola.h"
#include "core/Types.h"
#include "hub/RefGOManager.h"
#include "platform/parts/Collider.h"
#include "platform/parts/JiggleBody.h"
#include "platform/parts/MeshRenderer.h"
#include "platform/parts/SoftBodyDeformer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneNode.h"
#include "rings/CustomizationManager.h"
#include "settings/AudioManager.h"
#include "settings/UtilsVibrate.h"

#include <cmath>
#include <string>
#include <utility>

namespace tintrove {

namespace {

constexpr const char* ColorProperty = "_Color";

Vec3 LerpEuler(Vec3 from, Vec3 to, float t) {
    // Each angle on its own and without wrapping: a change of -180 is half a turn.
    return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t), Lerp(from.z, to.z, t)};
}

} // namespace

void RingManager::OnCreated() {
    SceneNode& node = GetNode();
    Jiggle = node.GetComponentInChildren<JiggleBody>(true);
    CurRenderer = node.GetComponentInChildren<MeshRenderer>(true);
    CurSoftBodyDeformer = node.GetComponentInChildren<SoftBodyDeformer>(true);
    CurCollider = node.GetComponentInChildren<Collider>(true);
}

void RingManager::Init(Ref<RefGOManager> rgom) {
    RGOM = std::move(rgom);
}

void RingManager::SetState(RingState state) {
    if (state == State) {
        return;
    }
    const double now = GetScene().GetClock().GetTime();
    StateStartTime = now;
    if (State == RingState::Shaking && Jiggle) {
        Jiggle->SetEnabled(true);
    }

    SceneNode& node = GetNode();
    switch (state) {
    case RingState::Spawning: {
        node.SetLocalPosition({0.0f, Constants::NewRingPopoutYStart, 0.0f});
        const float scale = Constants::NewRingPopoutStartScale;
        node.SetLocalScale({scale, scale, scale});
        break;
    }
    case RingState::Idle:
        CurJigglyEfx = Vec3::Zero();
        TargetJigglyEfx = Vec3::Zero();
        JigglyEfxTime = now;
        break;
    case RingState::Flipping:
        ShouldPlayFlipAudio = true;
        break;
    case RingState::Flying:
    case RingState::Merging:
        break;
    case RingState::Shaking:
        if (Jiggle) {
            Jiggle->SetEnabled(false);
        }
        break;
    case RingState::Smashing:
        StartPos = node.GetPosition();
        StartScale = node.GetLocalScale();
        TargetPos = {StartPos.x, 0.0f, StartPos.z};
        TargetScale = {Constants::RingSmashEndScale, 0.0f, Constants::RingSmashEndScale};
        break;
    }
    if (Constants::AdjustSpecular) {
        // The highlight is off while the ring is in the air.
        ApplySpecular(state != RingState::Flipping && state != RingState::Flying);
    }
    // Last, so that the entry actions above still see the state being left.
    State = state;
}

void RingManager::ApplySpecular(bool on) {
    const int32_t value = on ? 1 : 0;
    if (value == SpecularState) {
        return;
    }
    SpecularState = value;
    if (!CurRenderer) {
        return;
    }
    const float size = on ? Constants::SpecularSize : 0.0f;
    const float smoothness = on ? Constants::SpecularEdgeSmoothness : 0.0f;
    for (Material& material : CurRenderer->Materials) {
        if (on) {
            material.EnableKeyword("DR_SPECULAR_ON");
        } else {
            material.DisableKeyword("DR_SPECULAR_ON");
        }
        material.SetInt("_SpecularEnabled", value);
        material.SetFloat("_FlatSpecularSize", size);
        material.SetFloat("_FlatSpecularEdgeSmoothness", smoothness);
    }
}

void RingManager::ShowSpawningEfx() {
    SetState(RingState::Spawning);
}

void RingManager::OnUpdate() {
    const double time = GetScene().GetClock().GetTime();
    switch (State) {
    case RingState::Spawning:
        UpdateSpawning(time);
        break;
    case RingState::Idle:
        UpdateIdle(time);
        break;
    case RingState::Flipping:
        UpdateFlipping();
        break;
    case RingState::Flying:
        UpdateFlying(time);
        break;
    case RingState::Smashing:
        UpdateSmashing(time);
        break;
    case RingState::Merging:
    case RingState::Shaking:
        break;
    }
}

void RingManager::UpdateSpawning(double time) {
    const auto e = static_cast<float>(time - StateStartTime);
    constexpr float P = Constants::NewRingPopoutDuration;
    constexpr float S = Constants::NewRingSettleDuration;
    constexpr float H = Constants::RingHeight;
    SceneNode& node = GetNode();
    if (e <= P) {
        const float t = e / P;
        node.SetLocalPosition(
            {0.0f, Lerp(Constants::NewRingPopoutYStart, Constants::NewRingPopoutYEnd, t), 0.0f});
        const float scale =
            Lerp(Constants::NewRingPopoutStartScale, Constants::NewRingPopoutEndScale, t);
        node.SetLocalScale({scale, scale, scale});
    } else if (e <= P + S) {
        const float t = (e - P) / S;
        node.SetLocalPosition({0.0f, Lerp(Constants::NewRingPopoutYEnd, H * 0.5f, t), 0.0f});
        const float scale = Lerp(Constants::NewRingPopoutEndScale, 1.0f, t);
        node.SetLocalScale({scale, scale, scale});
    } else {
        // The resting place of the lowest ring of a stack: a pop-out only ever
        // runs for a ring that is alone in its cell.
        node.SetLocalPosition({0.0f, H * 0.5f, 0.0f});
        node.SetLocalScale(Vec3::One());
        SetState(RingState::Idle);
    }
}

void RingManager::UpdateIdle(double time) {
    if (!Constants::EnableJigglyEffect || !CurSoftBodyDeformer) {
        return;
    }
    if (time - JigglyEfxTime > Constants::JigglyEffectUpdateTime) {
        JigglyEfxTime = time;
        Random& random = GetScene().GetRandom();
        const float x = random.Range(-1.0f, 1.0f);
        const float z = random.Range(-1.0f, 1.0f);
        TargetJigglyEfx = Vec3(x, 0.0f, z).Normalized() * Constants::JigglyEffectScale;
    }
    // A fixed share of the gap per frame, not per second.
    CurJigglyEfx = Vec3::Lerp(CurJigglyEfx, TargetJigglyEfx, Constants::JigglyEffectStutter);
    if (!CurSoftBodyDeformer->Sensors.empty()) {
        CurSoftBodyDeformer->Sensors.front().LocalTranslationOffset = CurJigglyEfx;
    }
}

void RingManager::UpdateFlipping() {
    CurFlipLapsedTime += GetScene().GetClock().GetDeltaTime();
    if (CurFlipLapsedTime < 0.0f) {
        return; // still waiting for its turn in the queue
    }
    if (CurFlipLapsedTime >= CurFlipDuration) {
        EndFlip();
        return;
    }
    if (ShouldPlayFlipAudio) {
        // Once per flip, at take-off; a flip skipped over in one frame stays silent.
        ShouldPlayFlipAudio = false;
        if (RGOM && RGOM->AudioMgr) {
            AudioManager& audio = *RGOM->AudioMgr;
            audio.PlayFlipAudio(audio.GetPanAt(StartPos.x));
        }
        UtilsVibrate::Vibrate(GetScene(), HapticKind::ImpactLight);
    }
    const float t = CurFlipLapsedTime / CurFlipDuration;
    SceneNode& node = GetNode();
    node.SetPosition(MathParabola::Parabola(StartPos, TargetPos, Constants::FlipParabolaHeight, t));
    node.SetRotation(Quat::Euler(LerpEuler(StartRotEuler, TargetRotEuler, t)));
}

void RingManager::EndFlip() {
    SnapToTargetPos();
    if (CurFlipType == RingFlipType::Smashing) {
        // A copy, so a handler may unsubscribe (or subscribe) while the list runs.
        const std::vector<OnSmashingSubscription> handlers = OnSmashingCB;
        MainThreadQueue& queue = GetScene().GetMainThreadQueue();
        for (const OnSmashingSubscription& subscription : handlers) {
            if (subscription.Handler) {
                // Every handler's routine runs, in subscription order, on the
                // main-thread queue rather than inside this update.
                queue.Enqueue(subscription.Handler(*this));
            }
            if (!IsAlive()) {
                return; // a handler destroyed the ring at once
            }
        }
    }
    SetState(RingState::Idle);
}

void RingManager::UpdateFlying(double time) {
    const auto e = static_cast<float>(time - StateStartTime);
    SceneNode& node = GetNode();
    // A zero or negative length means "arrive at once" rather than 0 / 0.
    if (CurFlyDuration > 0.0f && e <= CurFlyDuration) {
        const float t = e / CurFlyDuration;
        node.SetPosition(Vec3::Lerp(StartPos, TargetPos, t));
        node.SetRotation(Quat::Euler(LerpEuler(StartRotEuler, TargetRotEuler, t)));
        node.SetLocalScale(Vec3::Lerp(StartScale, TargetScale, t));
    } else {
        node.SetPosition(TargetPos);
        node.SetRotation(Quat::Euler(TargetRotEuler));
        node.SetLocalScale(TargetScale);
        SetState(RingState::Idle);
    }
}

void RingManager::UpdateSmashing(double time) {
    const auto e = static_cast<float>(time - StateStartTime);
    SceneNode& node = GetNode();
    if (e <= Constants::RingSmashDuration) {
        const float t = e / Constants::RingSmashDuration;
        node.SetPosition(Vec3::Lerp(StartPos, TargetPos, t));
        node.SetLocalScale(Vec3::Lerp(StartScale, TargetScale, t));
    } else {
        GetScene().Destroy(node);
    }
}

void RingManager::StartFlipping(Vec3 targetPos, Vec3 changeRotEuler, RingFlipType flipType,
                                float flipDelay, int32_t number) {
    if (!std::isfinite(flipDelay)) {
        // A ring told to wait forever (or for NaN) would keep the board busy for good.
        GetScene().GetLog().Error("Flip delay is not a number of seconds: " +
                                  std::to_string(flipDelay));
        flipDelay = 0.0f;
    }
    CurFlipType = flipType;
    SceneNode& node = GetNode();
    if (!IsInitialized) {
        // Only the first flip reads the scene: later flips start where the last
        // one landed, so the angles accumulate (0, -180, -360, ...).
        IsInitialized = true;
        StartPos = node.GetPosition();
        StartRotEuler = node.GetEulerAngles();
    }
    if (State == RingState::Flipping) {
        SnapToTargetPos();
        SetState(RingState::Idle);
    }
    TargetPos = targetPos;
    // Upside down the ring's forward axis points the other way, so a turn about
    // z must be mirrored to roll the same way on the board.
    const float f = node.GetForward().z;
    TargetRotEuler = StartRotEuler + Vec3(changeRotEuler.x, changeRotEuler.y, f * changeRotEuler.z);

    float gap = 0.0f;
    switch (flipType) {
    case RingFlipType::Collecting:
        CurFlipDuration = Constants::CollectingFlipDuration;
        gap = Constants::CollectingFlipGapDuration;
        break;
    case RingFlipType::Undo:
        CurFlipDuration = Constants::UndoFlipDuration;
        gap = Constants::UndoFlipGapDuration;
        break;
    case RingFlipType::Smashing:
        CurFlipDuration = Constants::SmashFlipDuration;
        gap = Constants::SmashFlipGapDuration;
        break;
    }
    CurFlipLapsedTime = -flipDelay - gap * static_cast<float>(number);
    SetState(RingState::Flipping);
}

void RingManager::StartFlying(Vec3 targetPos, Vec3 targetRotEuler, Vec3 targetScale,
                              float duration) {
    if (State == RingState::Flying) {
        return;
    }
    SceneNode& node = GetNode();
    StartPos = node.GetPosition();
    StartRotEuler = node.GetEulerAngles();
    StartScale = node.GetLocalScale();
    TargetPos = targetPos;
    TargetRotEuler = targetRotEuler;
    TargetScale = targetScale;
    CurFlyDuration = duration;
    SetState(RingState::Flying);
}

void RingManager::SnapToTargetPos() {
    SceneNode& node = GetNode();
    node.SetPosition(TargetPos);
    node.SetRotation(Quat::Euler(TargetRotEuler));
    StartPos = TargetPos;
    StartRotEuler = TargetRotEuler;
}

void RingManager::ApplyRingType(uint32_t type) {
    if (type == Type) {
        return;
    }
    if (CurRenderer) {
        CustomizationManager::ApplyMatColForRingType(CurRenderer->GetMaterial(), type);
    }
    Type = type;
}

void RingManager::SetCurrentColor(Rgba32 newCol) {
    if (CurRenderer) {
        CustomizationManager::ApplyMatCol(CurRenderer->GetMaterial(), newCol);
    }
}

Rgba32 RingManager::GetCurrentColor() const {
    if (!CurRenderer || CurRenderer->Materials.empty()) {
        // Nothing shows a colour: the logical colour is the one it would show.
        return Types::ConvertUIntToColor32(Type);
    }
    return CurRenderer->Materials.front().GetColor(ColorProperty).ToRgba32();
}

void RingManager::SetCollisionEnabled(bool enabled) {
    if (CurCollider) {
        CurCollider->SetEnabled(enabled);
    }
}

void RingManager::RemoveSoftBodyDeformer() {
    SoftBodyDeformer* deformer = CurSoftBodyDeformer.Get();
    if (deformer == nullptr) {
        return;
    }
    deformer->ResetMotion();
    if (!deformer->Sensors.empty()) {
        deformer->RemoveSensor(0);
    }
    GetScene().DestroyImmediate(*deformer);
    CurSoftBodyDeformer.Reset();
}

RingManager::OnSmashingId RingManager::SubscribeOnSmashingCB(OnSmashing handler) {
    const OnSmashingId id = NextOnSmashingId++;
    OnSmashingCB.push_back({id, std::move(handler)});
    return id;
}

void RingManager::UnsubscribeOnSmashingCB(OnSmashingId id) {
    std::erase_if(OnSmashingCB,
                  [id](const OnSmashingSubscription& entry) { return entry.Id == id; });
}

} // namespace tintrove
