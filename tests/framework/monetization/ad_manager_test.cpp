/*
 * Drives the ad facade against a scripted backend and checks when an interstitial may show, which
 * calls get through to the backend, and how the wait for a rewarded video plays out on screen. The
 * fixture installs a manual clock, loads a scene with a UI controller whose popup templates are
 * builder functions, and gives the manager a backend that appends action names to a list the
 * fixture owns. Tests set preferences or remote values first, then call the manager or step
 * frames, and finally compare the call list, the stored preferences or the active popup. Popup
 * timing is counted in frames, so the step sizes matter as much as the calls.
 */
#include "framework/monetization/ad_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/common_game_bus.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/popup_test_kit.h"
#include "framework/base/ui_controller.h"
#include "framework/monetization/ad_not_available.h"
#include "framework/monetization/mediated_ads_manager.h"
#include "framework/monetization/video_not_found_popup.h"
#include "framework/screens/no_internet_popup.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "framework/services/remote_config/iap_catalogue.h"
#include "framework/services/remote_config/rc_real_values.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/ad_mediation_service.h"
#include "platform/services/sandbox/sandbox_ad_mediation_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/fake_device_services.h"
#include "support/ui_fixture.h"

namespace {

using Ondel::AdManager;

// The unit is milliseconds: the cases below subtract seconds times 1000 from it to place an
// earlier advert in the past.
constexpr int64_t kNow = 1'800'000'000'000;
// Step takes frames, so waits are written as multiples of this: 100 frames are one game second and
// 50 are half of one. The few extra frames added to a wait carry it past the boundary being
// tested.
constexpr int kFramesPerSecond = 100;

// A backend that says what it is asked and has an interstitial when told.
class RecordingBackend final : public Ondel::AdHelper {
public:
    // The list is borrowed. It belongs to the fixture, while the backend itself is owned by the
    // manager, so the list must outlive the backend.
    explicit RecordingBackend(std::vector<std::string>& callLog) : calls(&callLog) {}
    void InitializeAdNetwork() override { calls->push_back("init"); }
    void ShowBanner() override { calls->push_back("banner"); }
    void HideBanner() override { calls->push_back("hide"); }
    // Availability questions are answered without being recorded, so the expected lists hold
    // actions alone and don't depend on how often the manager asks.
    bool IsInterstitialAvailable() override { return hasInterstitial; }
    void ShowInterstitial() override { calls->push_back("interstitial"); }
    bool IsRewardedAvailable() override { return false; }
    void ShowRewarded() override { calls->push_back("rewarded"); }

    bool hasInterstitial = true;

private:
    std::vector<std::string>* calls;
};

Platform::Button* AddButton(Platform::GameObject& parent, const char* name) {
    Platform::GameObject& object = Platform::AddUIChild(parent, name).gameObject();
    object.AddComponent<Platform::Image>();
    return &object.AddComponent<Platform::Button>();
}

// BuildTestPopup has to run first: the next lines dereference the popup component and its content
// without a null check. The texts and buttons are then wired by hand, because the tests read them
// through these fields.
void BuildWaitPopup(Platform::GameObject& root) {
    Testing::BuildTestPopup<Ondel::AdNotAvailable>(root);
    auto& popup = *root.GetComponent<Ondel::AdNotAvailable>();
    Platform::GameObject& content = popup.content->gameObject();
    auto text = [&content](const char* name) {
        return &Platform::AddUIChild(content, name).gameObject().AddComponent<Platform::Text>();
    };
    popup.txtTitle = text("txtTitle");
    popup.txtMessage = text("txtMessage");
    popup.txtCountdown = text("txtCountdown");
    popup.buttonConfirm = AddButton(content, "buttonConfirm");
    popup.buttonYes = AddButton(content, "buttonYes");
    popup.buttonNo = AddButton(content, "buttonNo");
}

void BuildClosablePopup(Platform::GameObject& root) {
    Testing::BuildTestPopup<Ondel::VideoNotFoundPopup>(root);
    auto& popup = *root.GetComponent<Ondel::VideoNotFoundPopup>();
    popup.buttonClose = AddButton(popup.content->gameObject(), "buttonClose");
}

// No message text is wired here. The tests read the question from the popup's message field and
// answer it through the callback stored there.
void BuildMessagePopup(Platform::GameObject& root) {
    Testing::BuildTestPopup<Ondel::CommonMessagePopup>(root);
    auto& popup = *root.GetComponent<Ondel::CommonMessagePopup>();
    Platform::GameObject& content = popup.content->gameObject();
    popup.txtTitle =
        &Platform::AddUIChild(content, "txtTitle").gameObject().AddComponent<Platform::Text>();
    popup.buttonYes = AddButton(content, "buttonYes");
    popup.buttonNo = AddButton(content, "buttonNo");
}

// The facade with a recording backend, and a UI controller with the popups it opens.
class AdManagerTest : public Testing::UITest {
protected:
    // The clock goes in before the scene is built, so code that reads the time while the scene
    // comes up already sees kNow.
    void SetUp() override {
        UITest::SetUp();
        Platform::Clock::Install(&clock);
        LoadTestScene([this](Platform::Scene& scene) {
            auto& controller =
                scene.CreateGameObject("UIController").AddComponent<Ondel::UIController>();
            // A template is a function that fills an empty root object, so a popup opened by the
            // controller is built by the matching function above.
            controller.templatesContainer.adNotAvailablePopup = {BuildWaitPopup};
            controller.templatesContainer.videoNotFoundPopup = {BuildClosablePopup};
            controller.templatesContainer.commonMessage = {BuildMessagePopup};
            controller.templatesContainer.noInternetPopup = {
                Testing::BuildTestPopup<Ondel::NoInternetPopup>};
            manager = &scene.CreateGameObject("AdManager").AddComponent<AdManager>();
            // Ownership of the backend passes to the manager here; the fixture keeps just the call
            // list and reaches the backend again through Backend().
            manager->adsManager = std::make_unique<RecordingBackend>(calls);
        });
    }

    // The scene goes down while the clock is still installed. The clock is then detached, because
    // it is a member of this fixture and the global pointer would otherwise outlive it.
    void TearDown() override {
        UITest::TearDown();
        Platform::Clock::Install(nullptr);
    }

    // The cast is unchecked. It holds because SetUp put a RecordingBackend there and no test in
    // this fixture replaces it.
    RecordingBackend& Backend() { return static_cast<RecordingBackend&>(*manager->adsManager); }

    // Searches the scene's root objects from the last to the first and returns the first active
    // one that carries a T, so of two active popups of one type the later root wins. Children are
    // not searched, and the result is null when nothing matches.
    template <class T>
    T* Shown() {
        Platform::Scene& scene = *TheEngine().Scenes().ActiveScene();
        for (size_t index = scene.RootCount(); index-- > 0;) {
            T* popup = scene.Root(index).GetComponent<T>();
            if (popup != nullptr && scene.Root(index).ActiveSelf()) return popup;
        }
        return nullptr;
    }

    Testing::MemoryPrefs prefs;
    Testing::FakeDeviceServices device;
    Platform::ManualClock clock{kNow};
    std::vector<std::string> calls;
    AdManager* manager = nullptr;
};

// The comparison is strict: with the delay of 120 s in force here, 120 s since the last advert is
// still refused and 121 s is allowed. Time alone is not enough, as the last two rows fail for want
// of a loaded advert and because ads were removed.
TEST_F(AdManagerTest, InterstitialIsAllowedOnlyOnceTheDelayHasPassed) {
    struct Case {
        const char* name;
        int64_t secondsSinceLast;
        bool hasInterstitial;
        bool isAdsRemoved;
        bool canDisplay;
    };
    const Case cases[] = {{"just shown", 0, true, false, false},
                          {"exactly the delay", 120, true, false, false},
                          {"past the delay", 121, true, false, true},
                          {"past the delay, none loaded", 121, false, false, false},
                          {"ads removed", 10'000, true, true, false}};
    for (const Case& entry : cases) {
        Ondel::Prefs::SetAdsLastDisplayedInterstitial(kNow - entry.secondsSinceLast * 1000);
        // The preference holds a number, not a flag: 1 makes the manager treat ads as removed, -1
        // as not removed.
        Ondel::Prefs::SetAdsRemovedBy(entry.isAdsRemoved ? 1 : -1);
        Backend().hasInterstitial = entry.hasInterstitial;
        EXPECT_EQ(manager->CanDisplayInterstitialAd(), entry.canDisplay) << entry.name;
    }
}

// 31 s would be refused under the 120 s seen in the test above, so the yes here can come only from
// the remote value of 30.
TEST_F(AdManagerTest, TheDelayComesFromRemoteValues) {
    Ondel::RCRealValues::SetDelayBetweenInterstitialAd(30);
    Ondel::Prefs::SetAdsLastDisplayedInterstitial(kNow - 31'000);
    EXPECT_TRUE(manager->CanDisplayInterstitialAd());
}

// Five steps leave three entries. The second start adds nothing, and once the purchase event has
// been raised the list gains a hide where a second banner would have been.
TEST_F(AdManagerTest, BannerAndStartGoToTheBackendOnceAndNotAfterAdRemoval) {
    manager->InitializeAdNetwork();
    manager->InitializeAdNetwork();
    manager->TryShowBanner();
    Ondel::IapCatalogue::SetRemoveAdsKey("com.test.removeads");
    Ondel::CommonGameBus::OnNoAdsPurchased.Invoke();
    EXPECT_TRUE(Ondel::GameUserProfile::IsAdsRemoved());
    manager->TryShowBanner();
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "banner", "hide"}));
}

// The tag given to ShowInterstitial comes back as the argument of the close action. The action is
// dropped after its first run, so a backend that reports the close twice still yields a single 7.
TEST_F(AdManagerTest, ShownInterstitialKeepsItsTagAndRunsItsCloseActionOnce) {
    std::vector<int> closedTags;
    manager->ShowInterstitial(7, [&closedTags](int tag) { closedTags.push_back(tag); });
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial"}));
    manager->OnInterstitialClosed();
    manager->OnInterstitialClosed();
    EXPECT_EQ(closedTags, (std::vector<int>{7}));
    // The stored time is what later delay checks count from, and it equals the reading of the
    // manual clock.
    EXPECT_EQ(Ondel::Prefs::AdsLastDisplayedInterstitial(), kNow);

    // With nothing loaded the request never gets to the backend, so the list keeps its one entry
    // from the first advert.
    Backend().hasInterstitial = false;
    manager->ShowInterstitial(8, [&closedTags](int tag) { closedTags.push_back(tag); });
    EXPECT_EQ(calls.size(), 1u) << "nothing to show";
}

TEST_F(AdManagerTest, MediationBackendStartsItsSdkWithTheAppKeyAndNeverHasAnAdvert) {
    Platform::SandboxAdMediationService mediation;
    Platform::AdMediationService::Install(&mediation);
    // The key must be stored before the start, since InitializeAdNetwork takes no argument and the
    // service is later found to hold this value as its game id.
    Ondel::Prefs::SetMediationAppKey("1a2b3c4d5");
    Ondel::MediatedAdsManager backend;
    backend.InitializeAdNetwork();
    // The service is a local object, so the global pointer is cleared as soon as the start is
    // done. Its settings are still read below, from the object itself.
    Platform::AdMediationService::Install(nullptr);
    EXPECT_TRUE(Ondel::MediatedAdsManager::IsInitialised());
    EXPECT_EQ(mediation.Settings().gameId, "1a2b3c4d5");
    EXPECT_TRUE(mediation.Settings().enableTestAds);
    EXPECT_FALSE(backend.IsInterstitialAvailable());
    EXPECT_FALSE(backend.IsRewardedAvailable());
    // This asks the facade, whose backend is the recording one, and that one answers no to
    // rewarded adverts.
    EXPECT_FALSE(manager->IsRewardedAvailable(true));
    // The initialised state is static and would carry over into later tests without this reset.
    Ondel::MediatedAdsManager::Reset();
}

// Counted from the opening, the checks fall at 2, 104, 306 and 361 frames. That is just after the
// start, just past 1 s, just past the 3 s wait, and just past the further half second before the
// question appears.
TEST_F(AdManagerTest, WaitingPopupCountsDownInGameSecondsThenAsksToRetry) {
    Ondel::RCRealValues::SetRewardedVideoWaitingTime(3);
    Ondel::AdNotAvailable* wait = Ondel::UIController::Instance()->ShowLookingForVideoPopup();
    ASSERT_NE(wait, nullptr);
    Step(2);
    EXPECT_EQ(wait->txtTitle->text, "Please wait");
    EXPECT_EQ(wait->txtMessage->text, "We are fetching video");
    EXPECT_EQ(wait->txtCountdown->text, "3");
    EXPECT_TRUE(wait->buttonConfirm->gameObject().ActiveSelf());
    EXPECT_FALSE(wait->buttonYes->gameObject().ActiveSelf());
    Step(kFramesPerSecond + 2);
    EXPECT_EQ(wait->txtCountdown->text, "2");
    Step(2 * kFramesPerSecond + 2);
    EXPECT_EQ(wait->txtCountdown->text, "") << "empty at 0";
    EXPECT_EQ(Shown<Ondel::CommonMessagePopup>(), nullptr) << "0.5 s before the question";
    Step(kFramesPerSecond / 2 + 5);
    Ondel::CommonMessagePopup* question = Shown<Ondel::CommonMessagePopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message.title, "Retry");
    EXPECT_EQ(question->message.message, "Would you like to retry");
    EXPECT_EQ(question->message.confirmButton, "Retry");

    // Running the callback directly has the effect of answering yes, without a click on the
    // button. The wait must then begin afresh in a new popup, which is why the pointer is compared
    // with the first one.
    question->message.onYesCallback();
    Step(2);
    Ondel::AdNotAvailable* again = Shown<Ondel::AdNotAvailable>();
    ASSERT_NE(again, nullptr) << "yes waits again";
    EXPECT_NE(again, wait);
}

// The device goes offline half a second after the popup opened, so a check made at opening time
// would miss it: the wait has to look at the connection while it runs. The 110 frames that follow
// give it more than a full second to notice.
TEST_F(AdManagerTest, WaitingPopupGivesWayToNoInternetWhenOffline) {
    Ondel::AdNotAvailable* wait = Ondel::UIController::Instance()->ShowLookingForVideoPopup();
    ASSERT_NE(wait, nullptr);
    Step(kFramesPerSecond / 2);
    EXPECT_EQ(Shown<Ondel::NoInternetPopup>(), nullptr);
    device.isReachable = false;
    Step(kFramesPerSecond + 10);
    EXPECT_NE(Shown<Ondel::NoInternetPopup>(), nullptr);
    EXPECT_EQ(Shown<Ondel::CommonMessagePopup>(), nullptr);
}

// The history is a string that grows at its end: starting from "1", closing the popup adds a "0"
// and keeps the earlier entry, which gives "10".
TEST_F(AdManagerTest, NoVideoPopupCloseMarksTheRatingHistory) {
    Ondel::Prefs::SetRateUsValidation("1");
    Ondel::UIController::Instance()->NoVideoFoundPopup();
    auto* popup = Shown<Ondel::VideoNotFoundPopup>();
    ASSERT_NE(popup, nullptr);
    Step(2);
    popup->buttonClose->onClick.Invoke();
    EXPECT_EQ(Ondel::Prefs::RateUsValidation(), "10");
}

}  // namespace
