// The ads service is set up once, as the scene is created.
#include "ads/AdsInitializer.h"

namespace tintrove {

// The game has no ads service yet, so there is nothing to initialise.
void AdsInitializer::OnCreated() {}

} // namespace tintrove
