#include "framework/base/ui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/common_message_popup.h"
#include "framework/base/popup_test_kit.h"
#include "framework/base/top_most_black_overlay.h"
#include "framework/base/ui_feedback.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/screens/rate_us_popup.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace {

using Ondel::CommonMessage;
using Ondel::CommonMessagePopup;
using Ondel::MessageType;

// A message popup with every label and button, each button with a label child.
void BuildMessagePopup(Platform::GameObject& root) {
    Testing::BuildTestPopup<CommonMessagePopup>(root);
    auto& popup = *root.GetComponent<CommonMessagePopup>();
    Platform::GameObject& content = popup.content->gameObject();
    auto text = [&content](const char* name) {
        return &Platform::AddUIChild(content, name).gameObject().AddComponent<Platform::Text>();
    };
    popup.txtTitle = text("txtTitle");
    popup.txtMessage = text("txtMessage");
    auto button = [&content](const char* name, Platform::Handle<Platform::Text>& label) {
        Platform::GameObject& object = Platform::AddUIChild(content, name).gameObject();
        object.AddComponent<Platform::Image>();
        label = Platform::AddUIChild(object, "Label").gameObject().AddComponent<Platform::Text>();
        label->text = "from the template";
        return &object.AddComponent<Platform::Button>();
    };
    Platform::Handle<Platform::Text> closeLabel;
    popup.buttonYes = button("buttonYes", popup.txtYes);
    popup.buttonNo = button("buttonNo", popup.txtNo);
    popup.buttonConfirm = button("buttonConfirm", popup.txtConfirm);
    popup.buttonClose = button("buttonClose", closeLabel);
}

bool IsShown(const Platform::Handle<Platform::Button>& button) {
    return button && button->gameObject().ActiveSelf();
}

class UIControllerTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([](Platform::Scene& scene) {
            auto& made = scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>();
            made.templatesContainer.commonMessage = {BuildMessagePopup};
            made.templatesContainer.rateUsPopup = {Testing::BuildTestPopup<Ondel::RateUsPopup>};
            made.templatesContainer.noInternetPopup = {
                Testing::BuildTestPopup<Ondel::NoInternetPopup>};
            scene.CreateGameObject("UIFeedback").AddComponent<Ondel::UIFeedback>();
        });
        controller = Ondel::UIController::Instance();
        ASSERT_NE(controller, nullptr);
    }

    template <class T>
    int CountOf() {
        int count = 0;
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        for (size_t index = 0; index < scene.RootCount(); ++index) {
            count += scene.Root(index).GetComponent<T>() != nullptr ? 1 : 0;
        }
        return count;
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    Ondel::UIController* controller = nullptr;
};

TEST_F(UIControllerTest, CreationAsksForSixtyFramesASecond) {
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 60);
}

TEST_F(UIControllerTest, InfoWithAnEmptyConfirmLabelSaysOkayAndShowsOnlyTheConfirmButton) {
    CommonMessage message;
    message.title = "Saved";
    message.message = "Your game was saved.";
    message.confirmButton = "";
    CommonMessagePopup* popup = controller->ShowInfoPopup(message);
    ASSERT_NE(popup, nullptr);
    Step(3);  // the popup fills itself 0.02 s of real time later
    EXPECT_EQ(popup->txtTitle->text, "Saved");
    EXPECT_EQ(popup->txtMessage->text, "Your game was saved.");
    EXPECT_EQ(popup->txtConfirm->text, "OKAY");
    EXPECT_TRUE(IsShown(popup->buttonConfirm));
    EXPECT_FALSE(IsShown(popup->buttonYes));
    EXPECT_FALSE(IsShown(popup->buttonNo));
    EXPECT_FALSE(IsShown(popup->buttonClose)) << "the close button stays hidden";
}

TEST_F(UIControllerTest, TheTitleAndTextOverloadBuildsAnInfoRecord) {
    CommonMessagePopup* popup = controller->ShowInfoPopup("Title", "Text");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message.messageType, MessageType::Info);
    EXPECT_EQ(popup->message.confirmButton, "OKAY") << "the record's own default";
    Step(3);
    EXPECT_EQ(popup->txtConfirm->text, "OKAY");
}

TEST_F(UIControllerTest, ConfirmClosesThePopupAndThenCallsBack) {
    int confirmed = 0;
    CommonMessage message;
    message.onConfirmCallback = [&confirmed] { ++confirmed; };
    CommonMessagePopup* popup = controller->ShowInfoPopup(message);
    Step(50);
    popup->buttonConfirm->onClick.Invoke();
    EXPECT_EQ(confirmed, 1);
    Step(110);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
}

TEST_F(UIControllerTest, AQuestionShowsYesAndNoAndLeavesClosingToTheCallbacks) {
    std::vector<std::string> answers;
    CommonMessage message;
    message.yesButton = "SURE";
    message.noButton = "";
    message.onYesCallback = [&answers] { answers.push_back("yes"); };
    message.onNoCallback = [&answers] { answers.push_back("no"); };
    CommonMessagePopup* popup = controller->ShowConfirmationPopup(message);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message.messageType, MessageType::Confirmation);
    Step(3);
    EXPECT_TRUE(IsShown(popup->buttonYes));
    EXPECT_TRUE(IsShown(popup->buttonNo));
    EXPECT_FALSE(IsShown(popup->buttonConfirm));
    EXPECT_EQ(popup->txtYes->text, "SURE");
    EXPECT_EQ(popup->txtNo->text, "from the template") << "an empty label keeps the template's";

    popup->buttonYes->onClick.Invoke();
    popup->buttonNo->onClick.Invoke();
    Step(150);
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "no"}));
    EXPECT_TRUE(popup->gameObject().ActiveSelf()) << "neither button closes it";
    EXPECT_EQ(device.haptics.size(), 2u) << "each press plays the light haptic";
}

TEST_F(UIControllerTest, EveryShowIsAFreshCopy) {
    controller->ShowInfoPopup("One", "");
    controller->ShowInfoPopup("Two", "");
    EXPECT_EQ(CountOf<CommonMessagePopup>(), 2);
}

// The game scene lasts the whole run: a prompt shown again and again must not pile up hidden
// copies in it.
TEST_F(UIControllerTest, ShowingAgainReplacesTheClosedCopyButNotAShownOne) {
    CommonMessagePopup* first = controller->ShowInfoPopup("One", "");
    controller->ShowInfoPopup("Two", "");
    EXPECT_EQ(CountOf<CommonMessagePopup>(), 2) << "both still shown";
    first->ClosePopup();
    Step(110);  // past the 1 s deactivation
    controller->ShowInfoPopup("Three", "");
    Step();
    EXPECT_EQ(CountOf<CommonMessagePopup>(), 2) << "the closed copy went, the shown one stayed";
    for (int round = 0; round < 5; ++round) {
        controller->ShowRateUsPopup();
        Step();
        Platform::GameObject* rateUs = TheEngine().Scenes().ActiveScene()->FindRoot("RateUsPopup");
        ASSERT_NE(rateUs, nullptr);
        rateUs->GetComponent<Ondel::RateUsPopup>()->ClosePopup();
        Step(110);
    }
    EXPECT_EQ(CountOf<Ondel::RateUsPopup>(), 1);
}

TEST_F(UIControllerTest, RateUsOpensUntilThePlayerHasRated) {
    controller->ShowRateUsPopup();
    EXPECT_EQ(CountOf<Ondel::RateUsPopup>(), 1);
    Ondel::Prefs::SetIsRateUsRated(true);
    controller->ShowRateUsPopup();
    EXPECT_EQ(CountOf<Ondel::RateUsPopup>(), 1) << "nothing once rated";
}

TEST_F(UIControllerTest, TheInternetGuardOpensTheNoInternetPopupOnlyWhenAskedAndOffline) {
    struct Case {
        bool isReachable;
        bool showPopup;
        bool expected;
        int popups;
    };
    const Case cases[] = {{true, true, true, 0}, {false, false, false, 0}, {false, true, false, 1}};
    for (const Case& c : cases) {
        device.isReachable = c.isReachable;
        const int before = CountOf<Ondel::NoInternetPopup>();
        EXPECT_EQ(Ondel::MonoParent::IsInternetOn(c.showPopup), c.expected);
        EXPECT_EQ(CountOf<Ondel::NoInternetPopup>() - before, c.popups)
            << "reachable " << c.isReachable << ", popup asked " << c.showPopup;
    }
}

TEST_F(UIControllerTest, TheBlackOverlayComesToTheFrontWhenShown) {
    Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
    Platform::Canvas& canvas = AddOverlayCanvas(scene, "Overlay");
    auto& overlay = canvas.gameObject().AddComponent<Ondel::TopMostBlackOverlay>();
    overlay._image = AddImageRect(canvas.gameObject(), "_image", {}, {10.0f, 10.0f});
    overlay._image->gameObject().SetActive(false);
    Ondel::Prefs::SetCurrentCanvasOrder(9);

    overlay.ShowOverlay();
    EXPECT_TRUE(overlay._image->gameObject().ActiveSelf());
    EXPECT_EQ(canvas.sortingOrder, 9);
    EXPECT_EQ(Ondel::Prefs::CurrentCanvasOrder(), 10);
    overlay.HideOverlay();
    EXPECT_FALSE(overlay._image->gameObject().ActiveSelf());
}

}  // namespace
