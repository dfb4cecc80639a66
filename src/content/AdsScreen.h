// The advertisement areas: a banner strip along the bottom of the screen and a
// full-screen interstitial with a close control. They show the local ads
// simulator's placeholders, so with no fill (the default) nothing appears.
#pragma once

namespace tintrove {

class SceneNode;

// Builds both over every other screen of the canvas.
void BuildAdsPlaceholders(SceneNode& canvas);

} // namespace tintrove
