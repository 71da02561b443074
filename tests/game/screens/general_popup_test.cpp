/*
 * Builds a message popup in a small test scene and checks what opening and closing do to its
 * texts, icon and panel size. A message is opened either by type, which picks fixed texts and
 * sometimes an icon, or with a given title and text. An icon message enlarges the panel and
 * closing puts the former size back, so the two calls work as a pair around the remembered size.
 * Closing also depends on the holder: a popup under the registry is switched off, any other is
 * destroyed.
 */
#include "game/screens/general_popup.h"

#include <gtest/gtest.h>

#include <string>

#include "game/screens/popups.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace Brolt {
namespace {

using Platform::Vector2;

const Vector2 kPanelSize{920.0f, 560.0f};

// The popup under an object that may carry the registry, as the game scene holds it.
class GeneralPopupTest : public Testing::UITest {
protected:
    // Wires the popup by hand, setting its references right after the component is added. The raw
    // pointers kept in the fixture point into the loaded scene, so a test that builds again must
    // use the new ones, as the close test does on its second pass.
    void Build(bool isUnderRegistry) {
        LoadTestScene([this, isUnderRegistry](Platform::Scene& scene) {
            Platform::GameObject& holder = AddOverlayCanvas(scene, "Holder").gameObject();
            if (isUnderRegistry) holder.AddComponent<Popups>();
            Platform::GameObject& root = holder.CreateChild("GeneralPopup");
            Platform::RectTransform& panel = AddRect(root, "Panel", {}, kPanelSize);
            title = &AddRect(panel.gameObject(), "Title", {}, {600.0f, 100.0f})
                         .gameObject()
                         .AddComponent<Platform::Text>();
            desc = &AddRect(panel.gameObject(), "Desc", {}, {600.0f, 300.0f})
                        .gameObject()
                        .AddComponent<Platform::Text>();
            icon = &AddImageRect(panel.gameObject(), "Icon", {}, {200.0f, 200.0f});
            popup = &root.AddComponent<GeneralPopup>();
            popup->popupParent = panel;
            popup->titleText = *title;
            popup->descText = *desc;
            popup->icon = *icon;
            // The type test tells the two icons apart by these sprite names.
            popup->noInternetIcon = Platform::Sprite::Emoji(U'\U0001F4E1', "net");
            popup->noVideoFoundIcon = Platform::Sprite::Emoji(U'\U0001F3AC', "video");
            panelRect = &panel;
        });
    }

    bool IsIconShown() const { return icon->gameObject().ActiveSelf(); }

    GeneralPopup* popup = nullptr;
    Platform::Text* title = nullptr;
    Platform::Text* desc = nullptr;
    Platform::Image* icon = nullptr;
    Platform::RectTransform* panelRect = nullptr;
};

struct TypeCase {
    PopupType type;
    const char* title;
    const char* desc;
    const char* iconName;  // null: no icon and the panel keeps its size
};

const TypeCase kTypes[] = {
    {PopupType::Support, "Support", "Tell us what went wrong and we will get back to you soon.",
     nullptr},
    {PopupType::PurchaseFalied, "Oops!", "Please check your connection and try again.", nullptr},
    {PopupType::NoInternet, "No Internet", "Please check your connection and try again.", "net"},
    {PopupType::NoVideoFound, "No Videos",
     "There is no video at the moment. Please try again later.", "video"},
};

TEST_F(GeneralPopupTest, EachTypeShowsItsTextsAndOnlyIconMessagesGrowTo800High) {
    Build(true);
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // All types share one popup, so the starting state is put back for each pass; otherwise
        // leftovers of one type could decide the next result.
        panelRect->SetSizeDelta(kPanelSize);
        icon->gameObject().SetActive(true);  // left on by an earlier message
        // The close that ended the pass before switched the popup off, as it sits under the
        // registry.
        popup->gameObject().SetActive(true);
        popup->ShowPopup(c.type);
        EXPECT_EQ(title->text, c.title);
        EXPECT_EQ(desc->text, c.desc);
        EXPECT_EQ(IsIconShown(), c.iconName != nullptr);
        // Only the height changes: an icon message takes the panel from 920 by 560 to 920 by 800.
        const float height = c.iconName != nullptr ? 800.0f : kPanelSize.y;
        EXPECT_EQ(panelRect->SizeDelta(), Vector2(kPanelSize.x, height));
        if (c.iconName != nullptr) {
            EXPECT_EQ(icon->sprite.name, c.iconName);
        }
        popup->OnClickClose();
    }
}

TEST_F(GeneralPopupTest, ClosingRestoresTheSizeRememberedWhenTheMessageOpened) {
    Build(true);
    popup->gameObject().SetActive(true);
    popup->ShowPopup(PopupType::NoInternet);
    ASSERT_EQ(panelRect->SizeDelta().y, 800.0f);
    popup->OnClickClose();
    EXPECT_EQ(panelRect->SizeDelta(), kPanelSize);

    // A second icon message on a panel left enlarged would remember 800 and never shrink.
    popup->gameObject().SetActive(true);
    popup->ShowPopup(PopupType::NoVideoFound);
    popup->OnClickClose();
    EXPECT_EQ(panelRect->SizeDelta(), kPanelSize);
}

TEST_F(GeneralPopupTest, AValueOutsideTheTypesShowsThePlaceholderTexts) {
    Build(true);
    // The cast makes a value that matches no known type, so the popup must fall back to
    // placeholder texts, no icon and an unchanged panel.
    popup->ShowPopup(static_cast<PopupType>(7));
    EXPECT_EQ(title->text, "Title");
    EXPECT_EQ(desc->text, "Description");
    EXPECT_FALSE(IsIconShown());
    EXPECT_EQ(panelRect->SizeDelta(), kPanelSize);
}

TEST_F(GeneralPopupTest, TitleAndMessageAreShownAsGiven) {
    Build(true);
    popup->ShowPopup("Not Enough Gems!", "Collect gems in boss levels.");
    EXPECT_EQ(title->text, "Not Enough Gems!");
    EXPECT_EQ(desc->text, "Collect gems in boss levels.");
}

TEST_F(GeneralPopupTest, CloseSwitchesOffTheRegistrysPopupAndDestroysAnyOtherCopy) {
    for (const bool isUnderRegistry : {true, false}) {
        SCOPED_TRACE(isUnderRegistry);
        Build(isUnderRegistry);
        // A handle is needed because it gives null once the popup is destroyed, which the
        // fixture's raw pointer cannot show.
        Platform::Handle<GeneralPopup> handle = *popup;
        popup->gameObject().SetActive(true);
        popup->OnClickClose();
        // A step runs before the check, so the test asks that the copy is gone by then, not within
        // the click itself.
        Step();
        ASSERT_EQ(handle.Get() != nullptr, isUnderRegistry);
        if (isUnderRegistry) {
            EXPECT_FALSE(handle->gameObject().ActiveSelf());
        }
    }
}

}  // namespace
}  // namespace Brolt
