// The hub of the scene: one reference to every manager and to the few shared
// scene objects and templates. Every component keeps the hub in its `RGOM`
// field and reaches the managers of its own floor and the floors below through
// it. The scene fills it; the game never writes it, and it owns nothing.
#pragma once

#include "platform/base/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

namespace tintrove {

class Button;
class Canvas;
class SceneNode;
class TextLabel;
class UIFlowGraph;
class UIImage;

class CustomizationManager;
class GameStateManager;
class RingsGridManager;
class LevelsManager;
class InGameManager;
class AllDestinationsManager;
class TargetImageManager;
class AudioManager;
class AllStarsManager;
class AllCoinsManager;
class LCAllCoinsManager;
class LCStarsManager;
class LevelCompleteUIManager;
class LevelEndSkipManager;
class InGameHUDManager;
class RingMixingRulesManager;
class RingEfxManager;
class AllRulesUIManager;
class AllColorNamesManager;
class SettingsManager;
class AdsManager;

class RefGOManager : public Component {
public:
    Ref<CustomizationManager> CustomizationMgr;
    Ref<GameStateManager> GameStateMgr;
    Ref<RingsGridManager> RingsGridMgr;
    Ref<LevelsManager> LevelsMgr;
    Ref<InGameManager> InGameMgr;
    Ref<AllDestinationsManager> AllDestinationsMgr;
    Ref<TargetImageManager> TargetImageMgr;
    Ref<AudioManager> AudioMgr;
    Ref<AllStarsManager> AllStarsMgr;
    Ref<AllCoinsManager> AllCoinsMgr;
    Ref<LCAllCoinsManager> LCAllCoinsMgr;
    Ref<LCStarsManager> LCStarsMgr;
    Ref<LevelCompleteUIManager> LevelCompleteUIMgr;
    Ref<LevelEndSkipManager> LevelEndSkipMgr;
    Ref<InGameHUDManager> InGameHUDMgr;
    Ref<RingMixingRulesManager> RingMixingRulesMgr;
    Ref<RingEfxManager> RingEfxMgr;
    Ref<AllRulesUIManager> AllRulesUIMgr;
    Ref<AllColorNamesManager> AllColorNamesMgr;
    Ref<SettingsManager> SettingsMgr;
    Ref<AdsManager> AdsMgr;
    Template RingsGridCellTemplate;
    Template PaintExplosion;
    Template PaintBlastTemplate;
    Ref<Canvas> MainCanvas;
    tintrove::UIFlowGraph* UIFlowGraph = nullptr; // the scene's flow graph service
    Ref<SceneNode> NUXContainer;
    Ref<TextLabel> LevelText;
    Ref<Button> LCNextLevelBtn;
    Ref<Button> LCRetryBtn;
    Ref<UIImage> CoinImg;
    Ref<SceneNode> CoinsViewGO;
};

} // namespace tintrove
