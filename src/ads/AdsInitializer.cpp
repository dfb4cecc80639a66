// The ads service is set up once, as the scene is created.
#include "ads/AdsInitializer.h"

#include "platform/scene/Scene.h"

namespace tintrove {

void AdsInitializer::OnCreated() {
    AdsService& ads = GetScene().GetAds();
    if (!ads.IsInitialized()) {
        ads.Initialize();
    }
}

} // namespace tintrove
