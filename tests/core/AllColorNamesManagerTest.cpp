// Colour names as the popup asks for them, loaded when the component starts.
#include "core/AllColorNamesManager.h"

#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

namespace tintrove {
namespace {

TEST(AllColorNamesManagerTest, NamesComeFromTheDatabaseOnceStarted) {
    Scene scene;
    auto& names = scene.CreateNode("Names").AddComponent<AllColorNamesManager>();
    names.ColorsDBText = {"ColorsDB.txt", "4278190335_Red_\n65535_Blue_\n4278190335_Scarlet_"};
    EXPECT_EQ(names.GetColorName({255, 0, 0, 255}), "FF0000"); // not loaded before it starts
    scene.RunFrame(0.1f);

    EXPECT_EQ(names.GetColorName({255, 0, 0, 255}), "Red");
    EXPECT_EQ(names.GetColorName({0, 0, 255, 255}), "Blue");
    EXPECT_EQ(names.GetColorName({255, 0, 0, 254}), "FF0000"); // alpha counts
    EXPECT_EQ(names.GetColorName({255, 128, 0, 255}), "FF8000");
    // The repeated colour keeps its first name, and the repeat is reported.
    ASSERT_EQ(scene.GetLog().Lines().size(), 1u);
    EXPECT_EQ(scene.GetLog().Lines()[0].Level, LogLevel::Warning);
}

} // namespace
} // namespace tintrove
