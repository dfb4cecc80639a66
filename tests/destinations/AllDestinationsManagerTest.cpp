// Building the level's destinations: one per colour of the finished picture, in
// column-by-column order of first appearance, in a row beyond the board; a
// retry rebuilds them; a hand-over by colour finds its destination or reports it.
#include "destinations/AllDestinationsManager.h"

#include "DestinationsTestScene.h"

#include <gtest/gtest.h>

namespace tintrove::destinationstest {
namespace {

// Checks how the row of destinations follows from a level and how it is replaced, looked up and
// reported on. StartLevel stores the level in the levels manager and calls StartNewGame, which
// reads it back, removes the old row and spawns the new one. The tests then read the ordered list
// of colour and destination pairs directly, or go through the lookup by colour. Objects are held
// as Ref, which turns false once its target is destroyed, and a frame is run before that is
// tested.
struct Built {
    uint32_t Colour = 0;
    int32_t Count = 0;
    float X = 0.0f;
};

// One level and the row it must give. Z follows the board's depth, half of GridYSize plus 0.7:
// five cells give 3.2 and an empty board 0.7. X steps by one per destination around the row's
// centre.
struct BuildCase {
    const char* Name;
    int32_t GridXSize;
    int32_t GridYSize;
    LevelGrid End;
    float Z;
    std::vector<Built> Expected;
    // The rings at the start; none when empty.
    LevelGrid Start = {};
};

class AllDestinationsManagerTest : public DestinationsTestScene {};

TEST_F(AllDestinationsManagerTest, BuildsOneDestinationPerColourInFirstAppearanceOrder) {
    const std::vector<BuildCase> cases = {
        {"one colour stands at the centre",
         2,
         5,
         {{Red, Red, 0, 0, 0}, {0, 0, 0, 0, 0}},
         3.2f,
         {{Red, 2, 0.0f}}},
        // Blue at (0, 0), green at (1, 0), red at (0, 1): the scan runs down
        // column 0 before column 1.
        {"column by column",
         2,
         2,
         {{Blue, Red}, {Green, 0}},
         1.7f,
         {{Blue, 1, -1.0f}, {Red, 1, 0.0f}, {Green, 1, 1.0f}}},
        {"repeated colours count every cell",
         3,
         3,
         {{Green, Red, Green}, {Red, Red, 0}, {Blue, Green, Red}},
         2.2f,
         {{Green, 3, -1.0f}, {Red, 4, 0.0f}, {Blue, 1, 1.0f}}},
        {"no coloured cell", 3, 2, {{0, 0}, {0, 0}, {0, 0}}, 1.7f, {}},
        {"an empty board", 0, 0, {}, 0.7f, {}},
        // Column 0 is blocked: the row stands over the columns with rings,
        // where the camera centres, half a cell right of the grid's middle.
        {"centred over the columns that hold rings",
         4,
         1,
         {{0}, {Red}, {Red}, {Blue}},
         1.2f,
         {{Red, 2, 0.0f}, {Blue, 1, 1.0f}},
         {{0}, {Blue}, {Red}, {Red}}},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LevelMetadata level = LevelWithEnd(c.GridXSize, c.GridYSize, c.End);
        if (!c.Start.empty()) {
            level.StartGridData = c.Start;
        }
        StartLevel(level);
        ASSERT_EQ(AllDestinations->Destinations.size(), c.Expected.size());
        for (size_t i = 0; i < c.Expected.size(); ++i) {
            const auto& [colour, destination] = AllDestinations->Destinations[i];
            EXPECT_EQ(colour, c.Expected[i].Colour);
            ASSERT_TRUE(destination);
            EXPECT_EQ(destination->DestinationType, c.Expected[i].Colour);
            EXPECT_EQ(destination->GetRingsCount(), c.Expected[i].Count);
            // Nothing gathered yet until the board says so: "0/N".
            EXPECT_EQ(destination->RingCountText->Text,
                      "0/" + std::to_string(c.Expected[i].Count));
            EXPECT_FALSE(destination->IsCollectedRings());
            const Vec3 position = destination->GetNode().GetPosition();
            EXPECT_NEAR(position.x, c.Expected[i].X, 1e-5f);
            EXPECT_NEAR(position.y, 0.0f, 1e-5f);
            EXPECT_NEAR(position.z, c.Z, 1e-5f);
            EXPECT_EQ(AllDestinations->GetDestinationMgrForType(colour), destination.Get());
        }
        EXPECT_TRUE(TestScene.GetLog().Errors().empty());
        Driver.RunFrames(1);
    }
}

TEST_F(AllDestinationsManagerTest, RetryDestroysTheOldDestinationsAndBuildsTheSameRow) {
    const LevelMetadata level = LevelWithEnd(2, 2, {{Blue, Red}, {Green, Red}});
    StartLevel(level);
    // A copy, because the next StartLevel replaces the list; its Refs are what later shows that
    // the old objects are gone.
    const AllDestinationsManager::DestinationMap first = AllDestinations->Destinations;
    // A collected stack goes with its destination.
    std::vector<Ref<RingManager>> stack = MakeStack(Red, 2, Vec3(0.0f, 0.0f, 0.0f));
    // Index 1 is the red destination: column 0 reads blue, then red, before green in column 1.
    first[1].second->CollectRings(stack);
    // Set by hand to a value other than zero, so that the zero expected below can only come from
    // the restart.
    AllDestinations->TotalRingCount = 5;

    StartLevel(level);
    Driver.RunFrames(1);

    for (const auto& entry : first) {
        EXPECT_FALSE(entry.second);
    }
    for (const Ref<RingManager>& ring : stack) {
        EXPECT_FALSE(ring);
    }
    EXPECT_EQ(AllDestinations->TotalRingCount, 0);
    ASSERT_EQ(AllDestinations->Destinations.size(), 3u);
    const std::vector<uint32_t> order = {Blue, Red, Green};
    for (size_t i = 0; i < order.size(); ++i) {
        const auto& [colour, destination] = AllDestinations->Destinations[i];
        EXPECT_EQ(colour, order[i]);
        ASSERT_TRUE(destination);
        EXPECT_FALSE(destination->IsCollectedRings());
        // Gives -1, 0 and 1 again, so the new row does not shift or line up behind the old one.
        EXPECT_NEAR(destination->GetNode().GetPosition().x, -1.0f + static_cast<float>(i), 1e-5f);
    }
}

TEST_F(AllDestinationsManagerTest, HandOverByColourReachesItsDestinationOrReportsTheColour) {
    StartLevel(LevelWithEnd(1, 2, {{Red, Red}}));
    std::vector<Ref<RingManager>> blues = MakeStack(Blue, 2, Vec3(0.0f, 0.0f, 0.0f));
    // Remembered before the hand-over to show afterwards that the rings were not moved to another
    // parent.
    SceneNode* cell = blues[0]->GetNode().GetParent();

    AllDestinations->CollectRings(Blue, blues);

    // The whole log is compared: one message for the stack, not one for each of its two rings.
    EXPECT_EQ(TestScene.GetLog().Errors(),
              std::vector<std::string>{"Missing destination for " + std::to_string(Blue)});
    EXPECT_EQ(AllDestinations->GetDestinationMgrForType(Blue), nullptr);
    for (const Ref<RingManager>& ring : blues) {
        EXPECT_EQ(ring->GetNode().GetParent(), cell);
        EXPECT_EQ(ring->GetState(), RingState::Idle);
    }

    std::vector<Ref<RingManager>> reds = MakeStack(Red, 2, Vec3(0.0f, 0.0f, 0.0f));
    AllDestinations->CollectRings(Red, reds);
    DestinationManager* red = AllDestinations->GetDestinationMgrForType(Red);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->IsCollectedRings());
    // No frame has run since the call, so the new parent is set at once and not when a ring lands.
    // Index 0 is the bottom ring, the last one to start its flip.
    EXPECT_EQ(reds[0]->GetNode().GetParent(), &red->GetNode());
}

TEST_F(AllDestinationsManagerTest, AMissingLevelOrTemplateIsReported) {
    // No level loaded: the old row still goes, and nothing is built.
    StartLevel(LevelWithEnd(1, 1, {{Red}}));
    const Ref<DestinationManager> old = AllDestinations->Destinations[0].second;
    Levels->CurLevelMetadata.reset();
    // Called directly because StartLevel would put a level back first.
    AllDestinations->StartNewGame();
    Driver.RunFrames(1);
    EXPECT_FALSE(old);
    EXPECT_TRUE(AllDestinations->Destinations.empty());
    EXPECT_EQ(TestScene.GetLog().Errors(),
              std::vector<std::string>{"No level to build destinations for"});

    // A template that makes no destination is reported for every colour.
    TestScene.GetLog().Clear();
    // The builder adds nothing, so the template yields a node without a DestinationManager.
    Customization->DestinationGenericTemplate = Template{"Broken", [](SceneNode&) {}};
    StartLevel(LevelWithEnd(2, 1, {{Red}, {Blue}}));
    // A failed spawn leaves no entry at all, so code walking the list does not meet a null
    // destination for it.
    EXPECT_TRUE(AllDestinations->Destinations.empty());
    const std::vector<std::string> errors = TestScene.GetLog().Errors();
    // Two messages are logged per colour, and the one naming the colour comes second, hence
    // indices 1 and 3. The size is asserted first because those indices are read next.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[1], "Failed to spawn destination for " + std::to_string(Red));
    EXPECT_EQ(errors[3], "Failed to spawn destination for " + std::to_string(Blue));
}

} // namespace
} // namespace tintrove::destinationstest
