// Spawning rings and destinations from their templates, the errors for a
// missing or broken template, and the colour rule with its dimmed shade.
#include "rings/CustomizationManager.h"

#include "RingsTestScene.h"
#include "destinations/DestinationManager.h"
#include "rings/RingModelLiquidManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tintrove {
namespace {

// ApplyMatCol writes two properties from one colour: the colour itself, and a shade that keeps 40
// % of each channel, alpha included. The fraction is cut off, not rounded: 255 * 0.4 = 102 stays
// whole, while 128 * 0.4 = 51.2 becomes 51.
TEST(CustomizationManagerTest, ColourGoesToColorAndSixtyPercentTowardsTransparentToColorDim) {
    struct Case {
        uint8_t Channel;
        uint8_t Dim;
    };
    // 100 dims to 39, not 40: in single precision the sum is 39.999996.
    const std::vector<Case> cases = {{255, 102}, {128, 51}, {100, 39}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Channel));
        Material material;
        // The same value goes into all four channels, so a rule that dimmed the colour but left
        // alpha alone would fail here.
        const Rgba32 colour{c.Channel, c.Channel, c.Channel, c.Channel};
        CustomizationManager::ApplyMatCol(material, colour);
        EXPECT_EQ(material.GetColor("_Color"), colour.ToColor());
        const Rgba32 dim{c.Dim, c.Dim, c.Dim, c.Dim};
        EXPECT_EQ(material.GetColor("_ColorDim"), dim.ToColor());
    }

    // The ring type overload looks up the type's colour and then has to follow the same rule. For
    // red, 255 dims to 102, and 102 / 255 is 0.4 again, in alpha as well as in the red channel.
    Material red;
    CustomizationManager::ApplyMatColForRingType(red, Red);
    EXPECT_EQ(red.GetColor("_Color"), ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(red.GetColor("_ColorDim"), ColorRGBA(0.4f, 0.0f, 0.0f, 0.4f));
}

// A spawned ring comes back as a root node, wired to the hub but resting: the pop-out is a
// separate call, ShowSpawningEfx, so the state is Idle and the scale still one. The caller has to
// parent the ring and start the effect.
TEST(CustomizationManagerTest, SpawnedJellyRingIsColouredTypedAndStillIdleAtTemplateScale) {
    RingsTestScene s;
    SceneNode* node = s.Customization->SpawnRing(Green);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetParent(), nullptr);
    auto* ring = node->GetComponent<RingManager>();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->Type, Green);
    EXPECT_EQ(ring->RGOM.Get(), s.Hub);
    EXPECT_EQ(ring->GetState(), RingState::Idle);
    EXPECT_EQ(node->GetLocalScale(), Vec3::One());
    EXPECT_EQ(ring->GetCurrentColor(), Rgba32(0, 255, 0, 255));
    EXPECT_EQ(ring->CurRenderer->Materials.front().GetColor("_ColorDim"),
              ColorRGBA(0.0f, 0.4f, 0.0f, 0.4f));
}

// The logical type and the surface colour are separate for this model. The ring is typed Red, yet
// _Color still reads white where a jelly ring would read (1, 0, 0, 1).
TEST(CustomizationManagerTest, LiquidRingGetsItsTypeButNoSurfaceColour) {
    RingsTestScene s;
    s.Customization->RingLiquidTemplate = testsupport::RingTemplate();
    s.Customization->CurRingModelType = CustomizationManager::RingModelType::RingLiquid;
    SceneNode* node = s.Customization->SpawnRing(Red);
    ASSERT_NE(node, nullptr);
    auto* ring = node->GetComponent<RingManager>();
    EXPECT_EQ(ring->Type, Red);
    EXPECT_EQ(ring->CurRenderer->Materials.front().GetColor("_Color"), ColorRGBA::White());
}

// The empty colour is a normal request and returns null without a log entry. A missing template
// also returns null but logs one error that names the model, or its bare number when the value
// lies outside the enum, as 5 does.
TEST(CustomizationManagerTest, NoRingForTheEmptyColourOrAMissingTemplate) {
    struct Case {
        CustomizationManager::RingModelType Model;
        bool ClearJelly;
        uint32_t Type;
        std::vector<std::string> Errors;
    };
    using Model = CustomizationManager::RingModelType;
    const std::vector<Case> cases = {
        {Model::RingJelly, false, Types::UnknownRing, {}},
        {Model::RingJelly, true, Red, {"Prefab doesn't exists for RingJelly"}},
        {Model::RingLiquid, false, Red, {"Prefab doesn't exists for RingLiquid"}},
        {static_cast<Model>(5), false, Red, {"Prefab doesn't exists for 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Errors.empty() ? "empty colour" : c.Errors.front());
        RingsTestScene s;
        if (c.ClearJelly) {
            // A default-built Template counts as missing. The liquid case needs no such step,
            // because the test scene sets no liquid template.
            s.Customization->RingJellyTemplate = Template{};
        }
        s.Customization->CurRingModelType = c.Model;
        // Counted just before the call, so that a failed spawn which left a stray root node in the
        // scene would show.
        const size_t roots = s.TheScene.GetRootCount();
        EXPECT_EQ(s.Customization->SpawnRing(c.Type), nullptr);
        EXPECT_EQ(s.TheScene.GetLog().Errors(), c.Errors);
        EXPECT_EQ(s.TheScene.GetRootCount(), roots);
    }
}

// The missing manager can be noticed only once the template has been instantiated, so the
// half-made node must be removed again. The root count is compared without running a frame, so it
// has to be back to its old value as soon as the calls return.
TEST(CustomizationManagerTest, TemplateWithoutItsManagerIsReportedAndLeavesNothingBehind) {
    RingsTestScene s;
    s.Customization->RingJellyTemplate =
        Template{"BrokenRing", [](SceneNode& root) { root.AddComponent<MeshRenderer>(); }};
    s.Customization->DestinationGenericTemplate =
        Template{"BrokenDestination", [](SceneNode& root) { root.AddComponent<MeshRenderer>(); }};
    const size_t roots = s.TheScene.GetRootCount();
    EXPECT_EQ(s.Customization->SpawnRing(Red), nullptr);
    EXPECT_EQ(s.Customization->SpawnDestination<DestinationManager>(Red), nullptr);
    EXPECT_EQ(s.TheScene.GetRootCount(), roots);
    EXPECT_EQ(s.TheScene.GetLog().Errors(),
              (std::vector<std::string>{
                  "Ring template has no RingManager: BrokenRing",
                  "Destination template has no DestinationManager: BrokenDestination"}));
}

// Colouring has to reach the root's own mesh, a child's mesh and one on an inactive child. An
// indicator skipped because it was hidden at spawn time would show the wrong colour once it is
// switched on.
TEST(CustomizationManagerTest, DestinationHasEveryMeshColouredAndIsInitialised) {
    RingsTestScene s;
    s.Customization->DestinationGenericTemplate =
        Template{"Destination", [](SceneNode& root) {
                     root.AddComponent<DestinationManager>();
                     root.AddComponent<MeshRenderer>();
                     root.CreateChild("Base").AddComponent<MeshRenderer>();
                     SceneNode& hidden = root.CreateChild("Indicator");
                     hidden.AddComponent<MeshRenderer>();
                     hidden.SetActive(false);
                 }};
    // The empty colour is turned down quietly here too: the log checked at the end of the test
    // holds only the missing template's error.
    EXPECT_EQ(s.Customization->SpawnDestination<DestinationManager>(Types::UnknownRing), nullptr);

    DestinationManager* destination = s.Customization->SpawnDestination<DestinationManager>(Yellow);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(destination->DestinationType, Yellow);
    EXPECT_EQ(destination->RGOM.Get(), s.Hub);
    // The true asks for inactive nodes as well. Three are expected, on the root, Base and
    // Indicator, and the assertion keeps the loop below from passing on a shorter list.
    const auto renderers = destination->GetNode().GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 3u);
    for (MeshRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->GetMaterial().GetColor("_Color"), ColorRGBA(1.0f, 1.0f, 0.0f, 1.0f));
        EXPECT_EQ(renderer->GetMaterial().GetColor("_ColorDim"), ColorRGBA(0.4f, 0.4f, 0.0f, 0.4f));
    }

    s.Customization->DestinationGenericTemplate = Template{};
    EXPECT_EQ(s.Customization->SpawnDestination<DestinationManager>(Yellow), nullptr);
    EXPECT_EQ(s.TheScene.GetLog().Errors(),
              std::vector<std::string>{"Prefab doesn't exists for DestinationGenericTemplate"});
}

TEST(CustomizationManagerTest, LiquidModelColoursOnlyItsLiquidMesh) {
    Scene scene;
    RingModelLiquidManager* liquid = nullptr;
    MeshRenderer* mesh = nullptr;
    scene.Build([&](Scene& s) {
        SceneNode& ring = s.CreateNode("Ring");
        liquid = &ring.AddComponent<RingModelLiquidManager>();
        mesh = &ring.CreateChild("Liquid").AddComponent<MeshRenderer>();
        // SetColor reaches the mesh through this reference, so it has to be set before the first
        // call.
        liquid->CurLiquidRenderer = mesh;
    });
    liquid->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    EXPECT_EQ(mesh->GetMaterial().GetColor("_Color"), ColorRGBA(0.2f, 0.4f, 0.6f, 1.0f));

    // A cleared reference must make SetColor do nothing, since a model may have no liquid mesh
    // assigned.
    liquid->CurLiquidRenderer = nullptr;
    liquid->SetColor({1.0f, 0.0f, 0.0f, 1.0f}); // nothing to colour, nothing breaks
}

} // namespace
} // namespace tintrove
