/*
 * Eases one volume factor towards a lower level while a lead sound plays and back to 1 afterwards,
 * and hands it to the music sources whenever it moves. The step depends on unscaled frame time, so
 * the fade ignores time scaling.
 */
#include "content/MusicDucking.h"

#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace tintrove {

void MusicDucking::OnUpdate() {
    const bool leading = std::any_of(Leads.begin(), Leads.end(), [](const Ref<AudioSource>& lead) {
        return lead && lead->IsPlaying();
    });
    const float target = leading ? DuckedTo : 1.0f;
    const float delta = static_cast<float>(GetScene().GetClock().GetUnscaledDeltaTime());
    const float time = std::max(target < Duck ? DownTime : UpTime, 1e-3f);
    // With DownTime 0.08, a frame of 0.08 s takes the factor from 1 to 0.3 + 0.7 * 0.37, about
    // 0.56.
    const float next = target + (Duck - target) * std::exp(-std::max(delta, 0.0f) / time);
    if (std::fabs(next - Duck) < 1e-5f && next == target) {
        return; // a steady frame changes nothing
    }
    // Snapping to the target ends the endless exponential tail and lets the steady-frame test
    // above succeed.
    Duck = std::fabs(next - target) < 1e-3f ? target : next;
    for (const Ref<AudioSource>& music : Musics) {
        if (music) {
            music->SetDuck(Duck);
        }
    }
}

} // namespace tintrove
