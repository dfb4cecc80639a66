// One ring piece: its logical colour, its state machine and every motion of the
// ring itself (pop-out, resting jiggle, parabolic flip, straight flight, smash).
// Cells, destinations and the end-of-level sequence only say where to go and
// which state to take; the merge effect drives a `Merging` ring from outside.
#pragma once

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tintrove {

class RefGOManager;
class JiggleBody;
class MeshRenderer;
class Collider;
class SoftBodyDeformer;

enum class RingState : int32_t {
    Spawning = 0,
    Idle = 1,
    Flipping = 2,
    Flying = 3,
    Merging = 4,
    Shaking = 5,
    Smashing = 6,
};

// Picks the length of a flip and the gap between rings queued one after another.
enum class RingFlipType : int32_t {
    Collecting = 0,
    Undo = 1,
    Smashing = 2,
};

class RingManager : public Component {
public:
    // Called when a smash flip lands; the routine it returns runs on the main
    // thread queue, not inside the ring's update.
    using OnSmashing = std::function<Routine(RingManager&)>;
    using OnSmashingId = uint64_t;
    struct OnSmashingSubscription {
        OnSmashingId Id = 0;
        OnSmashing Handler;
    };

    uint32_t Type = 0;
    std::vector<OnSmashingSubscription> OnSmashingCB;
    Ref<RefGOManager> RGOM;
    Ref<JiggleBody> Jiggle;
    Ref<MeshRenderer> CurRenderer;
    Ref<Collider> CurCollider;
    RingState State = RingState::Idle;
    Vec3 StartPos;
    Vec3 StartRotEuler;
    Vec3 StartScale = Vec3::One();
    Vec3 TargetPos;
    Vec3 TargetRotEuler;
    Vec3 TargetScale = Vec3::One();
    // Clock readings are kept in double, as the clock gives them, so that long
    // sessions do not blur the millisecond timing of the motions.
    double StateStartTime = 0.0;
    float CurFlipDuration = 0.0f;
    float CurFlipLapsedTime = 0.0f;
    float CurFlyDuration = 0.0f;
    bool IsInitialized = false;
    bool ShouldPlayFlipAudio = false;
    int32_t SpecularState = -1;
    double JigglyEfxTime = 0.0;
    Vec3 CurJigglyEfx;
    Vec3 TargetJigglyEfx;
    RingFlipType CurFlipType = RingFlipType::Collecting;
    Ref<SoftBodyDeformer> CurSoftBodyDeformer;
    // The ring's place in the order of spawning in this scene, from 0; the
    // tools name rings by it.
    int32_t SpawnId = -1;

    void Init(Ref<RefGOManager> rgom);

    void SetState(RingState state);
    RingState GetState() const { return State; }
    void ShowSpawningEfx();

    void StartFlipping(Vec3 targetPos, Vec3 changeRotEuler, RingFlipType flipType, float flipDelay,
                       int32_t number);
    void StartFlying(Vec3 targetPos, Vec3 targetRotEuler, Vec3 targetScale, float duration);

    void ApplyRingType(uint32_t type);
    void SetCurrentColor(Rgba32 newCol);
    Rgba32 GetCurrentColor() const;
    void SetCollisionEnabled(bool enabled);
    void RemoveSoftBodyDeformer();

    // Handlers run in subscription order; the id unsubscribes.
    OnSmashingId SubscribeOnSmashingCB(OnSmashing handler);
    void UnsubscribeOnSmashingCB(OnSmashingId id);

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void UpdateSpawning(double time);
    void UpdateIdle(double time);
    void UpdateFlipping();
    void UpdateFlying(double time);
    void UpdateSmashing(double time);
    void EndFlip();
    void SnapToTargetPos();
    void ApplySpecular(bool on);

    OnSmashingId NextOnSmashingId = 1;
};

} // namespace tintrove
