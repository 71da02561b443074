#include "platform/services/sandbox/sandbox_ad_consent_service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl/sdl_render_device.h"
#include "platform/store/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_render_pass.h"
#include "support/engine_fixture.h"
#include "support/render_pixels.h"
#include "support/temp_dir.h"
#include "support/ui_fixture.h"

namespace {

using Platform::AdConsentError;
using Platform::AdConsentStatus;
using Platform::GameObject;
using Platform::SandboxAdConsentService;
using Platform::Vector2;

Platform::GameObject* FindInTree(GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

// What one request's completion got, and how often it ran.
struct Answer {
    int calls = 0;
    std::optional<AdConsentError> error;

    Platform::AdConsentService::Completion Recorder() {
        return [this](const std::optional<AdConsentError>& got) {
            ++calls;
            error = got;
        };
    }
};

// The sandbox service on a preference file in a temporary data dir, a scene with its own
// event system fed by a scripted pointer, and under the form a full-screen button that counts
// the taps that reach it.
class SandboxAdConsentServiceTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        OpenStore();
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
            GameObject& canvas = AddOverlayCanvas(scene, "Game", 100).gameObject();
            Platform::Image& image = AddImageRect(canvas, "Behind", {}, {1080.0f, 1920.0f});
            image.gameObject().AddComponent<Platform::Button>().onClick.Add(
                [this] { ++tapsBehind; });
        });
        DrivePointerByFrames(*events);
    }

    void TearDown() override {
        service.reset();
        secondLaunch.reset();
        UITest::TearDown();
        store.reset();
    }

    // A launch: the store as a fresh process opens it.
    void OpenStore() {
        store.reset();
        store = Platform::PreferenceStore::Open(dir.Path());
    }

    GameObject& FormPart(const SandboxAdConsentService& owner, const std::string& name) {
        GameObject* form = owner.Form();
        EXPECT_NE(form, nullptr) << "no form is showing";
        GameObject* found = form != nullptr ? FindInTree(*form, name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found != nullptr ? *found : TheEngine().Scenes().ActiveScene()->Root(0);
    }

    // The centre of an element of an overlay canvas, in screen pixels.
    static Vector2 CenterOf(GameObject& object) {
        Platform::Vector3 corners[4];
        object.GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    void Tap(Vector2 at) {
        QueueFrame(Down(at));
        QueueFrame(Up(at));
        Step(3);
    }

    void TapOnForm(const SandboxAdConsentService& owner, const std::string& name) {
        Tap(CenterOf(FormPart(owner, name)));
    }

    // Updates the consent information and waits for the answer.
    void Update(SandboxAdConsentService& owner) {
        Answer update;
        owner.RequestConsentInfoUpdate(update.Recorder());
        Step();
        ASSERT_EQ(update.calls, 1);
        ASSERT_FALSE(update.error.has_value()) << update.error->message;
    }

    Testing::TempDir dir;
    std::unique_ptr<Platform::PreferenceStore> store;
    std::unique_ptr<SandboxAdConsentService> service;
    std::unique_ptr<SandboxAdConsentService> secondLaunch;
    Platform::EventSystem* events = nullptr;
    int tapsBehind = 0;
};

TEST_F(SandboxAdConsentServiceTest, WithoutAFormEveryAnswerComesFromTheNextFrame) {
    service = std::make_unique<SandboxAdConsentService>(store.get(), false);
    EXPECT_EQ(service->ConsentStatus(), AdConsentStatus::Unknown);
    EXPECT_FALSE(service->CanRequestAds()) << "nothing is known before the update";

    Answer update;
    Answer form;
    service->RequestConsentInfoUpdate([&](const std::optional<AdConsentError>& error) {
        update.Recorder()(error);
        // As the start-up does: the form is asked for from the update's completion.
        service->LoadAndShowConsentFormIfRequired(form.Recorder());
        EXPECT_EQ(form.calls, 0) << "never inside the call that asked";
    });
    EXPECT_EQ(update.calls, 0) << "never inside the call that asked";

    Step();
    EXPECT_EQ(update.calls, 1);
    EXPECT_EQ(form.calls, 1) << "a request from a completion is answered in the same frame";
    EXPECT_FALSE(update.error.has_value());
    EXPECT_FALSE(form.error.has_value());
    EXPECT_EQ(service->ConsentStatus(), AdConsentStatus::NotRequired);
    EXPECT_TRUE(service->CanRequestAds());
    EXPECT_FALSE(service->IsFormShowing());
    EXPECT_FALSE(store->HasKey(SandboxAdConsentService::kConsentKey)) << "nothing was answered";

    Step(5);
    EXPECT_EQ(update.calls, 1) << "each completion runs once";
    EXPECT_EQ(form.calls, 1);
}

TEST_F(SandboxAdConsentServiceTest, ConsentIsKeptAndALaterLaunchDoesNotAskAgain) {
    service = std::make_unique<SandboxAdConsentService>(store.get(), true);
    Update(*service);
    EXPECT_EQ(service->ConsentStatus(), AdConsentStatus::Required);
    EXPECT_FALSE(service->CanRequestAds());

    Answer form;
    service->LoadAndShowConsentFormIfRequired(form.Recorder());
    ASSERT_TRUE(service->IsFormShowing());
    EXPECT_EQ(service->Form()->Name(), SandboxAdConsentService::kFormName);
    Step(10);
    EXPECT_EQ(form.calls, 0) << "the form waits for the player";

    Tap(UITest::ScreenAt({0.0f, 700.0f}));
    EXPECT_EQ(tapsBehind, 0) << "the dimmed backdrop keeps taps from the game";
    EXPECT_TRUE(service->IsFormShowing()) << "a tap beside the buttons answers nothing";

    TapOnForm(*service, "ConsentButton");
    EXPECT_EQ(form.calls, 1);
    EXPECT_FALSE(form.error.has_value());
    EXPECT_EQ(service->ConsentStatus(), AdConsentStatus::Obtained);
    EXPECT_TRUE(service->CanRequestAds());
    EXPECT_FALSE(service->IsFormShowing());
    EXPECT_EQ(tapsBehind, 0);
    EXPECT_EQ(TheEngine().Scenes().PersistentScene().FindRoot(SandboxAdConsentService::kFormName),
              nullptr)
        << "the form is gone";

    service.reset();
    OpenStore();
    secondLaunch = std::make_unique<SandboxAdConsentService>(store.get(), true);
    EXPECT_TRUE(secondLaunch->CanRequestAds()) << "an earlier consent counts before the update";
    Update(*secondLaunch);
    EXPECT_EQ(secondLaunch->ConsentStatus(), AdConsentStatus::Obtained);
    Answer again;
    secondLaunch->LoadAndShowConsentFormIfRequired(again.Recorder());
    EXPECT_FALSE(secondLaunch->IsFormShowing());
    Step();
    EXPECT_EQ(again.calls, 1);
    EXPECT_FALSE(again.error.has_value());
}

TEST_F(SandboxAdConsentServiceTest, RefusalIsAnErrorAndTheNextLaunchAsksAgain) {
    service = std::make_unique<SandboxAdConsentService>(store.get(), true);
    Update(*service);
    Answer form;
    service->LoadAndShowConsentFormIfRequired(form.Recorder());
    TapOnForm(*service, "DoNotConsentButton");
    ASSERT_EQ(form.calls, 1);
    ASSERT_TRUE(form.error.has_value());
    EXPECT_FALSE(form.error->message.empty());
    EXPECT_EQ(service->ConsentStatus(), AdConsentStatus::Required);
    EXPECT_FALSE(service->CanRequestAds());
    EXPECT_FALSE(service->IsFormShowing());
    EXPECT_EQ(store->GetString(SandboxAdConsentService::kConsentKey),
              SandboxAdConsentService::kDeclinedValue);

    service.reset();
    OpenStore();
    secondLaunch = std::make_unique<SandboxAdConsentService>(store.get(), true);
    EXPECT_FALSE(secondLaunch->CanRequestAds());
    Update(*secondLaunch);
    EXPECT_EQ(secondLaunch->ConsentStatus(), AdConsentStatus::Required);
    Answer again;
    secondLaunch->LoadAndShowConsentFormIfRequired(again.Recorder());
    EXPECT_TRUE(secondLaunch->IsFormShowing()) << "a refusal is asked about again";
    TapOnForm(*secondLaunch, "ConsentButton");
    EXPECT_EQ(again.calls, 1);
    EXPECT_FALSE(again.error.has_value());
    EXPECT_EQ(store->GetString(SandboxAdConsentService::kConsentKey),
              SandboxAdConsentService::kObtainedValue);
}

TEST_F(SandboxAdConsentServiceTest, TheFormRefusesWhatItCannotShow) {
    service = std::make_unique<SandboxAdConsentService>(store.get(), true);
    Answer early;
    service->LoadAndShowConsentFormIfRequired(early.Recorder());
    EXPECT_FALSE(service->IsFormShowing());
    Step();
    ASSERT_EQ(early.calls, 1);
    EXPECT_TRUE(early.error.has_value()) << "a form before any update";

    Update(*service);
    Answer first;
    Answer second;
    service->LoadAndShowConsentFormIfRequired(first.Recorder());
    GameObject* shown = service->Form();
    service->LoadAndShowConsentFormIfRequired(second.Recorder());
    Step();
    ASSERT_EQ(second.calls, 1);
    EXPECT_TRUE(second.error.has_value()) << "a second form while one shows";
    EXPECT_EQ(service->Form(), shown) << "the first form stays";
    EXPECT_EQ(first.calls, 0);

    TapOnForm(*service, "ConsentButton");
    EXPECT_EQ(first.calls, 1) << "and it still answers its own request";
    EXPECT_FALSE(first.error.has_value());
    EXPECT_EQ(second.calls, 1);
}

TEST_F(SandboxAdConsentServiceTest, AnswersSurviveASceneChange) {
    TheEngine().Scenes().RegisterScene("Next", [](Platform::Scene& scene) {
        scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
    });
    service = std::make_unique<SandboxAdConsentService>(store.get(), false);
    Answer update;
    service->RequestConsentInfoUpdate(update.Recorder());
    TheEngine().Scenes().LoadScene("Next");
    Step(2);
    EXPECT_EQ(TheEngine().Scenes().ActiveScene()->Name(), "Next");
    EXPECT_EQ(update.calls, 1);
}

TEST_F(SandboxAdConsentServiceTest, AServiceGoneWithItsFormShowingTakesTheFormAlong) {
    service = std::make_unique<SandboxAdConsentService>(store.get(), true);
    Update(*service);
    Answer form;
    service->LoadAndShowConsentFormIfRequired(form.Recorder());
    ASSERT_TRUE(service->IsFormShowing());
    service.reset();
    Step();
    EXPECT_EQ(TheEngine().Scenes().PersistentScene().FindRoot(SandboxAdConsentService::kFormName),
              nullptr);
    Tap(UITest::ScreenAt({}));
    EXPECT_EQ(form.calls, 0) << "nobody is left to answer";
    EXPECT_EQ(tapsBehind, 1) << "the game has its screen back";
}

TEST_F(SandboxAdConsentServiceTest, WithoutAStoreTheAnswerHoldsForTheRun) {
    service = std::make_unique<SandboxAdConsentService>(nullptr, true);
    Update(*service);
    Answer form;
    service->LoadAndShowConsentFormIfRequired(form.Recorder());
    TapOnForm(*service, "ConsentButton");
    EXPECT_EQ(form.calls, 1);
    EXPECT_TRUE(service->CanRequestAds());
    Update(*service);
    EXPECT_EQ(service->ConsentStatus(), AdConsentStatus::Obtained);
}

// The form on the real offscreen SDL device with the real fonts, over a bright game screen.
// Set BROLT_CONSENT_SCREENSHOT to a file name to keep the picture.
class SandboxAdConsentFormPictureTest : public Testing::EngineTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        EngineTest::SetUp();
        render = Testing::CreateOffscreenRenderSystem(kWidth, kHeight);
        ASSERT_NE(render, nullptr);
        TheEngine().AddSystem(*render);
        render->AddPass(pass, Platform::UIRenderPass::kOrder);
        LoadTestScene([](Platform::Scene& scene) {
            GameObject& cameraObject = scene.CreateGameObject("Main Camera");
            cameraObject.transform().SetPosition({0.0f, 0.0f, -90.0f});
            cameraObject.AddComponent<Platform::Camera>().backgroundColor =
                Platform::Color::FromBytes(240, 200, 40);
        });
    }

    void TearDown() override {
        service.reset();
        if (render) render->RemovePass(pass);
        render.reset();
        Platform::Screen::Reset();
        EngineTest::TearDown();
    }

    Platform::ScreenRect BoundsOf(const std::string& name) {
        GameObject* found = FindInTree(*service->Form(), name);
        EXPECT_NE(found, nullptr) << name;
        if (found == nullptr) return {};
        Platform::Vector3 corners[4];
        found->GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
        // Overlay units are pixels from the bottom left.
        return {corners[0].x, kHeight - corners[2].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }

    std::unique_ptr<Platform::RenderSystem> render;
    Platform::UIRenderPass pass;
    std::unique_ptr<SandboxAdConsentService> service;
};

TEST_F(SandboxAdConsentFormPictureTest, DimsTheGameAndShowsThePanelWithBothAnswers) {
    service = std::make_unique<SandboxAdConsentService>(nullptr, true);
    Answer update;
    service->RequestConsentInfoUpdate(update.Recorder());
    Step();
    Answer form;
    service->LoadAndShowConsentFormIfRequired(form.Recorder());
    Step(3);
    Platform::PixelImage picture = render->Device().ReadPixels();
    if (const char* path = std::getenv("BROLT_CONSENT_SCREENSHOT")) {
        Platform::SavePng(picture, path);
    }

    Testing::Rgba corner = Testing::PixelAt(picture, 5, 5);
    EXPECT_LT(corner.r, 120) << "the game behind is dimmed: " << corner;
    EXPECT_GT(corner.r, 40) << "but still shows through: " << corner;

    Platform::ScreenRect panel = BoundsOf("Panel");
    EXPECT_GT(panel.width, kWidth * 0.7f);
    EXPECT_LT(panel.x + panel.width, kWidth) << "the panel fits the screen";
    EXPECT_TRUE(
        Testing::IsNear(Testing::PixelAt(picture, static_cast<int>(panel.x + panel.width / 2),
                                         static_cast<int>(panel.y + 10)),
                        {250, 250, 252, 255}, 4))
        << "the panel is light";

    struct Part {
        const char* name;
        bool (*isInk)(const Testing::Rgba&);
        int minimumPixels;
    };
    const Part parts[] = {
        {"Title", [](const Testing::Rgba& p) { return p.r < 100 && p.g < 100 && p.b < 100; }, 200},
        {"Message", [](const Testing::Rgba& p) { return p.r < 150 && p.g < 150; }, 400},
        // The blue button, with its white label on it.
        {"ConsentButton", [](const Testing::Rgba& p) { return p.b > 200 && p.r < 60; }, 5000},
        {"ConsentButton", [](const Testing::Rgba& p) { return p.r > 230 && p.b > 230; }, 150},
        // The grey button with its blue label.
        {"DoNotConsentButton", [](const Testing::Rgba& p) { return p.b > 200 && p.r < 60; }, 150},
    };
    for (const Part& part : parts) {
        EXPECT_GE(Testing::CountPixelsWhere(picture, BoundsOf(part.name), part.isInk),
                  part.minimumPixels)
            << part.name;
    }
}

}  // namespace
