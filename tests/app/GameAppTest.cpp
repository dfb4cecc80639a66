// The app object every front end runs the game through: the services a front
// end supplies reach the scene before it is built, a share code given at the
// start opens in the first frame, and a refused one is named in one line.
#include "app/GameApp.h"

#include "core/LevelShareCode.h"
#include "core/LevelText.h"
#include "core/LevelsManager.h"
#include "hub/RefGOManager.h"
#include "platform/storage/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tintrove {
namespace {

std::string DataFolder() {
    return std::string(TINTROVE_SOURCE_DIR) + "/data";
}

// Makes the code from the level file at run time, so the tests hold no literal code to go stale
// when a level changes.
std::string ShippedLevelCode(const char* file) {
    std::ifstream in(DataFolder() + "/Levels/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    return LevelShareCode::Make(ParseLevelText(text.str()).GetMetadata(), {});
}

// A front end that feeds empty input at 60 frames a second and counts what it draws.
class CountingFrontEnd final : public FrontEnd {
public:
    // Leaves the pointer input as it was passed and always returns true, so the front end never
    // asks to stop.
    bool PollFrame(PointerInput&, float& realDelta) override {
        realDelta = 1.0f / 60.0f;
        return true;
    }
    void Present(const Scene&) override { ++Presented; }

    int Presented = 0;
};

TEST(GameAppTest, TheFrontEndsServicesReachTheScene) {
    MemorySettingsStore store;
    FrontEndServices services;
    services.ScreenWidth = 720;
    services.ScreenHeight = 1280;
    services.ScreenDpi = 200.0f;
    auto pasteBoard = std::make_unique<Clipboard>();
    pasteBoard->SetText("pasted");
    services.PasteBoard = std::move(pasteBoard);
    services.Work = BackgroundWorkPlace::WorkerThread;
    // Declared before the app, because the echo callback holds a reference to it and must not
    // outlive it.
    std::vector<std::string> echoed;
    services.ErrorEcho = [&echoed](const LogLine& line) { echoed.push_back(line.Text); };
    services.AdsFill = true;

    GameApp app(store, std::move(services), 1);
    Scene& scene = app.GetScene();
    EXPECT_EQ(scene.GetScreen().Width, 720);
    EXPECT_EQ(scene.GetScreen().Height, 1280);
    EXPECT_FLOAT_EQ(scene.GetScreen().Dpi, 200.0f);
    EXPECT_EQ(scene.GetClipboard().GetText(), "pasted");
    EXPECT_TRUE(scene.GetAds().HasFill());
    // With a worker thread asked for, background work is a separate object from the sliced work;
    // the next test shows both as one object when no services are given.
    EXPECT_NE(&scene.GetBackgroundWork(), &scene.GetSlicedWork());
    EXPECT_EQ(&scene.GetSettings(), &store);
    // Only error lines are echoed.
    scene.GetLog().Info("an info line");
    scene.GetLog().Error("an error line");
    EXPECT_EQ(echoed, std::vector<std::string>{"an error line"});

    // The hub is still empty here, which proves that the checks above saw the services before the
    // scene was built.
    EXPECT_EQ(app.GetRefs().Hub.Get(), nullptr);
    app.Build(LoadGameData(DataFolder()), SoundBank::Create());
    EXPECT_NE(app.GetRefs().Hub.Get(), nullptr);
}

TEST(GameAppTest, WithoutServicesTheGameRunsOnTheScenesOwn) {
    MemorySettingsStore store;
    GameApp app(store, FrontEndServices{});
    EXPECT_EQ(&app.GetScene().GetBackgroundWork(), &app.GetScene().GetSlicedWork());
    EXPECT_FALSE(app.GetScene().GetAds().HasFill());
}

TEST(GameAppTest, AShareCodeGivenAtTheStartOpensInTheFirstFrame) {
    MemorySettingsStore store;
    GameApp app(store, FrontEndServices{}, 1);
    app.Build(LoadGameData(DataFolder()), SoundBank::Create());
    // Keeps every answer in order, so comparing with a single true catches a refusal, a missing
    // call and a repeated call alike.
    std::vector<bool> heard;
    app.OpenShareCodeAtStart(ShippedLevelCode("Level_0006.txt"),
                             [&heard](bool opened) { heard.push_back(opened); });
    // The request only waits at this point; the callback is due during the first RunFrame.
    EXPECT_TRUE(heard.empty());

    CountingFrontEnd frontEnd;
    ASSERT_TRUE(app.RunFrame(frontEnd));
    EXPECT_EQ(frontEnd.Presented, 1);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(app.GetRefs().Hub->LevelsMgr->IsPlayingSharedLevel());
}

TEST(GameAppTest, AStartCodeIsRefusedInOneLineOrAccepted) {
    const std::string code = ShippedLevelCode("Level_0003.txt");
    EXPECT_EQ(GameApp::RefuseStartCode(code), std::nullopt);
    // A whole link is accepted too, with the code picked out of its query even when another
    // parameter follows it.
    EXPECT_EQ(GameApp::RefuseStartCode("https://example.org/play?code=" + code + "&from=menu"),
              std::nullopt);

    std::string damaged = code;
    // Swaps the middle character for one that is sure to differ: an 'A' becomes 'B', and anything
    // else becomes 'A'. The length stays the same, so the refusal cannot rest on a missing or
    // extra character.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    for (const std::string& bad : {damaged, std::string("not a code")}) {
        const std::optional<std::string> refused = GameApp::RefuseStartCode(bad);
        // Stops the test here when a bad code is accepted, since the lines below read the message
        // through the optional.
        ASSERT_TRUE(refused.has_value()) << bad;
        EXPECT_NE(refused->find(": share code refused: "), std::string::npos) << *refused;
        // The message must hold no line break at all, not even at its end.
        EXPECT_EQ(refused->find('\n'), std::string::npos) << *refused;
    }
}

} // namespace
} // namespace tintrove
