// The scene's star and coin UI: the level-complete screen's three stars, the
// coin panel with its counter, and the layer the reward coins fly on from the
// stars to the panel.
#pragma once

namespace tintrove {

class SceneNode;
class RefGOManager;
struct SoundBank;

// The stars row of the level-complete screen `complete`, with its
// LCStarsManager set on the hub.
void BuildLevelCompleteStars(SceneNode& complete, RefGOManager& hub, const SoundBank& sounds);

// The coin panel and the flying coins' layer, straight under the canvas and
// above every screen: coins still in flight when the player moves on arrive
// over the next screen. The hub's AllCoinsManager must be set; its
// LCAllCoinsManager, CoinImg and CoinsViewGO are set here.
void BuildCoinPanelAndFlights(SceneNode& canvas, RefGOManager& hub);

} // namespace tintrove
