/*
 * Checks how the groups above an object combine. One test draws an image under two nested groups
 * and reads the resulting colour from the recorded draw calls. The other builds a small tree of
 * objects directly, without loading a scene, and calls the static queries on a leaf, changing one
 * group at a time so that each answer depends on the settings before it.
 */
#include "platform/ui/canvas_group.h"

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using Platform::CanvasGroup;
using Platform::GameObject;

class CanvasGroupTest : public Testing::UITest {};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTreeIntoWhatIsDrawn) {
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
    LoadTestScene([&](Platform::Scene& scene) {
        Platform::Canvas& canvas = AddOverlayCanvas(scene, "Canvas");
        Platform::RectTransform& panel =
            AddRect(canvas.gameObject(), "Panel", {}, {100.0f, 100.0f});
        outer = &panel.gameObject().AddComponent<CanvasGroup>();
        outer->alpha = 0.5f;
        Platform::RectTransform& card = AddRect(panel.gameObject(), "Card", {}, {50.0f, 50.0f});
        inner = &card.gameObject().AddComponent<CanvasGroup>();
        inner->alpha = 0.4f;
        // ignoreParentGroups does not stop the parents' alpha.
        inner->ignoreParentGroups = true;
        AddImageRect(card.gameObject(), "Image", {}, {10.0f, 10.0f}).color = {1.0f, 1.0f, 1.0f,
                                                                              0.5f};
    });
    auto drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 1u);
    // Outer group, inner group and the image's own alpha multiply: 0.5 x 0.4 x 0.5 = 0.1.
    EXPECT_NEAR(drawn[0].color.a, 0.5f * 0.4f * 0.5f, 1e-5f);

    outer->alpha = 1.7f;  // an overshooting ease
    // A disabled group counts as absent, so its 0.4 drops out and 1 x 0.5 remains.
    inner->SetEnabled(false);
    Step();
    drawn = Device().CallsLabelled("rect");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-5f) << "clamped to 1, disabled group ignored";

    outer->alpha = 0.0f;
    Step();
    // At zero alpha the image is left out of the draw calls, not drawn transparent.
    EXPECT_TRUE(Device().CallsLabelled("rect").empty());
}

TEST(CanvasGroupWalkTest, InteractableAndBlockingStopAtAGroupThatIgnoresItsParents) {
    GameObject root("Root");
    auto& top = root.AddComponent<CanvasGroup>();
    GameObject& middle = root.CreateChild("Middle");
    auto& middleGroup = middle.AddComponent<CanvasGroup>();
    GameObject& leaf = middle.CreateChild("Leaf");

    top.interactable = false;
    top.blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(leaf));

    // The walk up from the leaf now ends at the middle group, so the refusals set on the top one
    // no longer reach it.
    middleGroup.ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf));

    middleGroup.interactable = false;
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf));
    // The sibling has no group of its own and is not under the middle one, so the top group still
    // decides for it.
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(root.CreateChild("Sibling")));

    top.SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(root.CreateChild("Other")));
}

}  // namespace
