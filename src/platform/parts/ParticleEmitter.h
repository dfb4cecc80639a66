// A particle burst: started with a colour, it plays for its duration. The
// renderer spawns and draws the particles from these settings and the time
// since Play, each particle an instance of the emitter's mesh; the game sets
// the start colour and plays it.
#pragma once

#include "platform/assets/MeshData.h"
#include "platform/math/Color.h"
#include "platform/parts/Shading.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <memory>

namespace tintrove {

class ParticleEmitter final : public Component {
public:
    ColorRGBA StartColor = ColorRGBA::White();
    float Duration = 1.0f;   // seconds of scaled time
    int32_t BurstCount = 24; // particles per play
    float StartSpeed = 3.0f; // world units per second
    float StartSize = 0.12f; // world units
    float Gravity = 9.8f;    // world units per second squared
    // Particles stop falling at this height; with SplatOnGround they stay
    // where they land, flattened into splats, and shrink away as the play ends.
    float GroundHeight = 0.02f;
    bool SplatOnGround = false;
    std::shared_ptr<const MeshData> Mesh;
    // What a landed particle becomes, spreading flat from its own shape as it
    // lands; the particle's mesh squashed when not given.
    std::shared_ptr<const MeshData> SplatMesh;
    std::shared_ptr<const Shading> Look;
    bool PlayOnStart = false;
    // A one-shot effect: its node is destroyed once a play has run its duration.
    bool DestroyWhenDone = false;

    void Play() { PlayedAt = GetScene().GetClock().GetTime(); }
    void Stop() { PlayedAt = -1.0; }
    bool IsPlaying() const {
        return PlayedAt >= 0.0 && GetScene().GetClock().GetTime() - PlayedAt < Duration;
    }
    // Seconds since the last Play, or a negative value when it never played.
    double GetPlayTime() const {
        return PlayedAt >= 0.0 ? GetScene().GetClock().GetTime() - PlayedAt : -1.0;
    }

protected:
    void OnStarted() override {
        if (PlayOnStart) {
            Play();
        }
    }
    void OnUpdate() override {
        if (DestroyWhenDone && PlayedAt >= 0.0 &&
            GetScene().GetClock().GetTime() - PlayedAt >= Duration) {
            GetScene().Destroy(GetNode());
        }
    }

private:
    double PlayedAt = -1.0;
};

} // namespace tintrove
