// The target picture lying on the board: the level's picture, the mask over it
// that the end of the level stamps open, and the picture's animations.
#pragma once

namespace tintrove {

class Scene;
class RefGOManager;
class TargetImageManager;

// Builds the picture's node with its manager wired to `hub`; call inside a
// scene build.
TargetImageManager& BuildTargetPicture(Scene& scene, RefGOManager& hub);

} // namespace tintrove
