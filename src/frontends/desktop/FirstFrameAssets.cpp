#include "frontends/desktop/FirstFrameAssets.h"

#include "content/GameMeshes.h"
#include "content/GameSprites.h"
#include "render/SceneRenderer.h"

namespace tintrove {

FirstFrameAssets::FirstFrameAssets()
    : Font(std::async(std::launch::async, BakeFont, SceneRenderer::FindDefaultFont())),
      Art(std::async(std::launch::async, [] {
          // Both are made once a run; whoever asks first makes them.
          (void)GameSprites();
          (void)GameMeshes();
      })) {}

} // namespace tintrove
