/*
 * Drives the sandbox ad network frame by frame and checks what a game would see of its load
 * answers, full-screen adverts, banners and ad inspector. A test starts the service with chosen
 * settings, loads an advert, shows it and moves time on with Step, where 100 steps make one
 * second. Callbacks append short strings to a list, so the order of events is compared along with
 * their content. Taps travel through the scene's event system, and a button behind the adverts
 * tells whether one got past them.
 */
#include "platform/services/sandbox/sandbox_ad_network_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using Platform::AdError;
using Platform::FullScreenAd;
using Platform::FullScreenAdFormat;
using Platform::GameObject;
using Platform::SandboxAdNetworkService;
using Platform::SandboxAdSettings;
using Platform::Vector2;

// Depth-first search that tests the object itself before its children, so with duplicate names the
// first in child order wins. Gives null when nothing matches.
GameObject* FindInTree(GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

// What one load got.
struct LoadResult {
    // Counted, not just flagged, so that a second answer to the same load would show up as 2.
    int calls = 0;
    std::unique_ptr<FullScreenAd> ad;
    std::optional<AdError> error;

    // The returned callback holds a pointer to this LoadResult, so the object has to stay alive
    // and in place until the answer has come.
    Platform::AdNetworkService::LoadCompletion Recorder() {
        return [this](std::unique_ptr<FullScreenAd> got, const std::optional<AdError>& failure) {
            ++calls;
            ad = std::move(got);
            error = failure;
        };
    }
};

// The sandbox network over a scene with its own event system fed by a scripted pointer, and a
// full-screen button under everything that counts the taps reaching the game.
class SandboxAdNetworkServiceTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        LoadTestScene([this](Platform::Scene& scene) {
            // The scene owns the component; the fixture keeps a plain pointer that is good for as
            // long as the scene is loaded.
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Game", 100).gameObject();
            Platform::Image& image = AddImageRect(canvas, "Behind", {}, {1080.0f, 1920.0f});
            image.gameObject().AddComponent<Platform::Button>().onClick.Add(
                [this] { ++tapsBehind; });
        });
        // Comes after the scene is loaded because the lambda above is what sets `events`; before
        // that it is null.
        DrivePointerByFrames(*events);
    }

    // Lets go of the advert first, then the service, and ends the UI environment last. Left to the
    // member destructors, both would outlive that environment.
    void TearDown() override {
        loaded.ad.reset();
        service.reset();
        UITest::TearDown();
    }

    // Calling it again within a test replaces the service, which starts the request count and the
    // fill pattern afresh.
    void Start(SandboxAdSettings settings) {
        service = std::make_unique<SandboxAdNetworkService>(settings);
    }

    // Base settings for the tests: no load latency and short countdowns. With 0 s of latency the
    // answer still arrives in a later frame, not inside LoadAd, so callers have to step.
    static SandboxAdSettings Quick() {
        SandboxAdSettings settings;
        settings.loadSeconds = 0.0f;
        settings.interstitialSeconds = 1.0f;
        settings.rewardedSeconds = 2.0f;
        return settings;
    }

    // Loads one advert of `format` and waits for it.
    void LoadOne(FullScreenAdFormat format) {
        service->LoadAd(format, "unit", loaded.Recorder());
        Step(2);
        // The count is not reset between loads, so a test can use this helper once; further
        // adverts need a LoadResult of their own.
        ASSERT_EQ(loaded.calls, 1);
        ASSERT_NE(loaded.ad, nullptr) << (loaded.error ? loaded.error->message : "");
        Platform::FullScreenAdNotifications& adEvents = loaded.ad->notifications;
        // Hooked up before Show, so that the opening events are caught as well.
        adEvents.onOpened = [this] { notes.push_back("opened"); };
        adEvents.onImpression = [this] { notes.push_back("impression"); };
        adEvents.onClosed = [this] { notes.push_back("closed"); };
        adEvents.onFailedToOpen = [this](const AdError& error) {
            notes.push_back("failed to open: " + error.message);
        };
    }

    // The reward goes into the same list as the notifications, which lets a test check that it
    // comes before "closed".
    void Show() {
        loaded.ad->Show([this](const Platform::AdReward& reward) {
            notes.push_back("reward " + std::to_string(reward.amount));
        });
    }

    // Corners 0 and 2 are diagonally opposite, so their average is the middle. For corners (0, 0)
    // and (1080, 192) that gives (540, 96).
    static Vector2 CenterOf(GameObject& object) {
        Platform::Vector3 corners[4];
        object.GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    // Press and release are queued as two separate frames. Three steps play both and leave one
    // more frame for what the click sets off.
    void Tap(Vector2 at) {
        QueueFrame(Down(at));
        QueueFrame(Up(at));
        Step(3);
    }

    GameObject* OverlayPart(const std::string& name) {
        // Null both when no advert is showing and when the advert has no part of that name.
        GameObject* overlay = service->ShownFullScreenAd();
        return overlay != nullptr ? FindInTree(*overlay, name) : nullptr;
    }

    std::string CountdownText() {
        GameObject* countdown = OverlayPart("Countdown");
        return countdown != nullptr ? countdown->GetComponent<Platform::Text>()->text : "<none>";
    }

    std::unique_ptr<SandboxAdNetworkService> service;
    Platform::EventSystem* events = nullptr;
    LoadResult loaded;
    std::vector<std::string> notes;
    int tapsBehind = 0;
};

// Pins both sides of the latency: no answer inside the call or shortly before the 0.5 s are over,
// and one answer shortly after.
TEST_F(SandboxAdNetworkServiceTest, AnAnswerComesAfterTheLoadLatencyInRealTime) {
    SandboxAdSettings settings = Quick();
    settings.loadSeconds = 0.5f;
    Start(settings);
    service->LoadAd(FullScreenAdFormat::Interstitial, "unit", loaded.Recorder());
    EXPECT_EQ(loaded.calls, 0) << "never inside the call";
    Step(45);
    EXPECT_EQ(loaded.calls, 0) << "0.45 s of 0.5";
    // 45 + 10 frames make 0.55 s, past the 0.5 s latency.
    Step(10);
    EXPECT_EQ(loaded.calls, 1);
    EXPECT_NE(loaded.ad, nullptr);
}

struct FillCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    float fill;
    // The expected answer to each request in turn; its length also sets how many requests are
    // made.
    std::vector<bool> filled;
};

class SandboxAdFillTest : public SandboxAdNetworkServiceTest,
                          public testing::WithParamInterface<FillCase> {};

// Sends the requests one after another to a single service, since the pattern depends on how many
// came before.
TEST_P(SandboxAdFillTest, FillIsSpreadEvenlyOverRequests) {
    SandboxAdSettings settings = Quick();
    settings.fill = GetParam().fill;
    Start(settings);
    std::vector<bool> got;
    for (size_t request = 0; request < GetParam().filled.size(); ++request) {
        // A fresh result for each request. The step below delivers the answer before this object
        // goes out of scope.
        LoadResult result;
        service->LoadAd(FullScreenAdFormat::Rewarded, "unit", result.Recorder());
        Step(1);
        ASSERT_EQ(result.calls, 1);
        // Both sides are true for a refusal and both false for a fill, so having an advert and an
        // error together fails, as does having neither.
        EXPECT_EQ(result.ad == nullptr, result.error.has_value()) << "one of the two";
        if (result.error) {
            EXPECT_EQ(result.error->message, SandboxAdNetworkService::kNoFillMessage);
        }
        got.push_back(result.ad != nullptr);
    }
    EXPECT_EQ(got, GetParam().filled);
}

// The rows match a running total that starts at 0.5 and grows by `fill` per request, with a fill
// whenever it reaches 1 and 1 then taken off. For 0.25 it goes 0.75 (no), 1.0 (yes, back to 0),
// 0.25, 0.5, 0.75 (no), 1.0 (yes).
INSTANTIATE_TEST_SUITE_P(
    Fills, SandboxAdFillTest,
    testing::Values(FillCase{"Always", 1.0f, {true, true, true, true}},
                    FillCase{"Never", 0.0f, {false, false, false, false}},
                    FillCase{"Half", 0.5f, {true, false, true, false}},
                    FillCase{"AQuarter", 0.25f, {false, true, false, false, false, true}}),
    [](const testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

// Follows an interstitial with a 1 s countdown from opening to closing, including an attempt to
// close it too soon.
TEST_F(SandboxAdNetworkServiceTest, InterstitialCanBeClosedOnlyAfterItsCountdown) {
    Start(Quick());
    LoadOne(FullScreenAdFormat::Interstitial);
    Show();
    ASSERT_NE(service->ShownFullScreenAd(), nullptr);
    EXPECT_FALSE(loaded.ad->CanShowAd()) << "an advert shows once";
    EXPECT_FALSE(service->CanCloseFullScreenAd());
    EXPECT_EQ(CountdownText(), "Close in 1 s");
    Step(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "impression"}));

    // Asks the service directly, as there is no button to tap yet; the request is ignored and the
    // advert stays up.
    service->CloseFullScreenAd();
    EXPECT_NE(service->ShownFullScreenAd(), nullptr) << "the close button is not there yet";
    // With the single step above this makes 101 frames, or 1.01 s, just past the countdown.
    Step(100);
    ASSERT_TRUE(service->CanCloseFullScreenAd());
    EXPECT_EQ(CountdownText(), "Tap X to close");

    Tap(CenterOf(*OverlayPart("CloseButton")));
    EXPECT_EQ(service->ShownFullScreenAd(), nullptr);
    EXPECT_EQ(notes.back(), "closed");
    EXPECT_EQ(tapsBehind, 0) << "the advert keeps taps from the game";
}

// Unlike an interstitial, a rewarded advert can be closed from the start; the price of leaving
// early is the reward.
TEST_F(SandboxAdNetworkServiceTest, RewardedClosedEarlyClosesWithoutTheNetworksReward) {
    Start(Quick());
    LoadOne(FullScreenAdFormat::Rewarded);
    Show();
    ASSERT_TRUE(service->CanCloseFullScreenAd()) << "a rewarded advert may be closed at once";
    EXPECT_EQ(CountdownText(), "Reward in 2 s");
    // After 0.5 s there are 1.5 s left, shown as 2 because the countdown rounds up.
    Step(50);
    EXPECT_EQ(CountdownText(), "Reward in 2 s");
    // 110 frames in total leave 0.9 s, which rounds up to 1.
    Step(60);
    EXPECT_EQ(CountdownText(), "Reward in 1 s");

    Tap(CenterOf(*OverlayPart("CloseButton")));
    EXPECT_EQ(service->ShownFullScreenAd(), nullptr);
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "impression", "closed"}));
    // Runs 3 s further, well beyond the 2 s reward time, to show that closing also stopped the
    // pending reward.
    Step(300);
    EXPECT_EQ(notes.back(), "closed") << "no reward after an early close";
}

TEST_F(SandboxAdNetworkServiceTest, RewardedWatchedToTheEndRewardsBeforeItCloses) {
    Start(Quick());
    LoadOne(FullScreenAdFormat::Rewarded);
    Show();
    // 2.1 s, just past the reward time. The advert stays open after the reward until it is closed.
    Step(210);
    EXPECT_EQ(CountdownText(), "Reward earned");
    ASSERT_EQ(notes.back(), "reward 1");
    service->CloseFullScreenAd();
    Step(1);
    EXPECT_EQ(notes, (std::vector<std::string>{"opened", "impression", "reward 1", "closed"}));
}

// The setting affects showing, not loading: LoadOne still gets its advert, and the error comes
// from Show.
TEST_F(SandboxAdNetworkServiceTest, OpenFailureShowsNothingAndSaysSoNextFrame) {
    SandboxAdSettings settings = Quick();
    settings.isOpenFailing = true;
    Start(settings);
    LoadOne(FullScreenAdFormat::Interstitial);
    Show();
    EXPECT_EQ(service->ShownFullScreenAd(), nullptr);
    // Nothing is reported inside Show itself; the failure is delivered by the next frame.
    EXPECT_TRUE(notes.empty());
    Step(1);
    EXPECT_EQ(notes, (std::vector<std::string>{std::string("failed to open: ") +
                                               SandboxAdNetworkService::kOpenFailureMessage}));
}

TEST_F(SandboxAdNetworkServiceTest, SecondFullScreenAdWhileOneShowsFailsToOpen) {
    Start(Quick());
    LoadOne(FullScreenAdFormat::Rewarded);
    LoadResult second;
    // Loaded before the first advert is shown, so two adverts can be ready together; what gets
    // refused is showing the second.
    service->LoadAd(FullScreenAdFormat::Interstitial, "unit", second.Recorder());
    Step(2);
    ASSERT_NE(second.ad, nullptr);
    std::string secondNote;
    second.ad->notifications.onFailedToOpen = [&secondNote](const AdError& error) {
        secondNote = error.message;
    };
    Show();
    // Kept to compare addresses later, which proves that the first overlay stayed and was not
    // replaced by a new one.
    GameObject* first = service->ShownFullScreenAd();
    second.ad->Show();
    Step(1);
    EXPECT_EQ(service->ShownFullScreenAd(), first);
    EXPECT_FALSE(secondNote.empty());
}

// Follows a banner from load to Destroy. In contrast to the full-screen adverts, it must not block
// the game's input.
TEST_F(SandboxAdNetworkServiceTest, BannerShowsInItsBandAndLetsTapsThrough) {
    SandboxAdSettings settings = Quick();
    settings.bannerHeightFraction = 0.1f;
    Start(settings);
    std::unique_ptr<Platform::BannerView> view = service->CreateBannerView("banner-unit");
    std::vector<std::string> bannerNotes;
    view->notifications.onLoaded = [&bannerNotes] { bannerNotes.push_back("loaded"); };
    view->notifications.onImpression = [&bannerNotes] { bannerNotes.push_back("impression"); };
    EXPECT_EQ(service->ShownBanner(), nullptr) << "nothing before a load";
    view->LoadAd();
    Step(2);
    ASSERT_NE(service->ShownBanner(), nullptr);
    EXPECT_EQ(bannerNotes, (std::vector<std::string>{"loaded", "impression"}));

    GameObject* strip = FindInTree(*service->ShownBanner(), "Strip");
    ASSERT_NE(strip, nullptr);
    Platform::Vector3 corners[4];
    strip->GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
    // The strip starts at the bottom edge, spans the full width and takes the configured tenth of
    // the screen height.
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 0.1f * kScreenHeight);
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, static_cast<float>(kScreenWidth));
    GameObject* badge = FindInTree(*service->ShownBanner(), "TestAdBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(FindInTree(*badge, "Label")->GetComponent<Platform::Text>()->text, "Test ad");

    // The button behind fills the screen, so a tap in the middle of the strip reaches it if the
    // banner lets the tap pass.
    Tap(CenterOf(*strip));
    EXPECT_EQ(tapsBehind, 1) << "the test banner takes no taps from the game";
    // Takes effect at once; no frame is stepped before the check.
    view->Destroy();
    EXPECT_EQ(service->ShownBanner(), nullptr);
}

// Two ways for a banner to stay hidden: its view is gone before the answer, or the answer is a
// refusal.
TEST_F(SandboxAdNetworkServiceTest, BannerDestroyedOrUnfilledBeforeItsAnswerNeverShows) {
    SandboxAdSettings settings = Quick();
    settings.loadSeconds = 0.2f;
    Start(settings);
    std::unique_ptr<Platform::BannerView> gone = service->CreateBannerView("banner-unit");
    bool goneAnswered = false;
    gone->notifications.onLoaded = [&goneAnswered] { goneAnswered = true; };
    gone->LoadAd();
    // Dropped while the load is still waiting. The 30 frames make 0.3 s, past the 0.2 s latency,
    // so an answer would have come by then.
    gone.reset();
    Step(30);
    EXPECT_FALSE(goneAnswered);
    EXPECT_EQ(service->ShownBanner(), nullptr);

    // The second half needs a new service, as the settings are handed over when it is built.
    settings.fill = 0.0f;
    Start(settings);
    std::unique_ptr<Platform::BannerView> unfilled = service->CreateBannerView("banner-unit");
    std::string failure;
    unfilled->notifications.onFailedToLoad = [&failure](const AdError& error) {
        failure = error.message;
    };
    unfilled->LoadAd();
    Step(30);
    EXPECT_EQ(failure, SandboxAdNetworkService::kNoFillMessage);
    EXPECT_EQ(service->ShownBanner(), nullptr);
}

}  // namespace

namespace {

// Opens the inspector after one load, reads its text, then checks tap blocking, a refused second
// open and closing by its button.
TEST_F(SandboxAdNetworkServiceTest, AdInspectorListsTheStateKeepsTapsFromTheGameAndClosesNextFrame) {
    SandboxAdSettings settings = Quick();
    // At 0.5 the first request is filled, as in the "Half" row above, so LoadOne succeeds while
    // the inspector has a fill other than 0 or 1 to print.
    settings.fill = 0.5f;
    settings.isOpenFailing = true;
    Start(settings);
    LoadOne(FullScreenAdFormat::Interstitial);
    std::vector<std::string> done;
    // Given to both opens, so the two answers land in one list in the order they arrive.
    const auto record = [&done](const std::optional<AdError>& error) {
        done.push_back(error ? error->message : "closed");
    };

    service->OpenAdInspector(record);
    GameObject* inspector = service->ShownInspector();
    ASSERT_NE(inspector, nullptr);
    // A reference into the inspector's own text component, to be read while the inspector is still
    // open.
    const std::string& body = FindInTree(*inspector, "Body")->GetComponent<Platform::Text>()->text;
    for (const char* line : {"Requests made: 1", "Fill: 0.50", "Shows fail to open: yes",
                             "Load time: 0.00 s", "Rewarded reward after: 2.00 s"}) {
        EXPECT_NE(body.find(line), std::string::npos) << line << " in\n" << body;
    }
    Tap(CenterOf(*FindInTree(*inspector, "Body")));
    EXPECT_EQ(tapsBehind, 0) << "the backdrop keeps taps from the game";

    // A second open while it shows is refused a frame later; the first stays.
    service->OpenAdInspector(record);
    // The refusal is not delivered inside the call, so the list is still empty here.
    EXPECT_TRUE(done.empty());
    Step(1);
    EXPECT_EQ(done, std::vector<std::string>{"The ad inspector is already open."});
    EXPECT_EQ(service->ShownInspector(), inspector);

    // The three frames of the tap cover both the click and the close answer, so no further step is
    // needed before the checks.
    Tap(CenterOf(*FindInTree(*inspector, "CloseButton")));
    EXPECT_EQ(service->ShownInspector(), nullptr);
    EXPECT_EQ(done, (std::vector<std::string>{"The ad inspector is already open.", "closed"}));
    Step(2);
    EXPECT_EQ(done.size(), 2u) << "each open answers once";
}

}  // namespace
