#include "framework/monetization/ad_consent_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/services/ad_consent_service.h"
#include "platform/services/sandbox/sandbox_ad_consent_service.h"
#include "platform/store/preference_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_fixture.h"

namespace {

using Ondel::AdConsentFlow;
using Platform::AdConsentError;
using Platform::AdConsentService;
using Platform::AdConsentStatus;
using Platform::GameObject;
using Platform::SandboxAdConsentService;

// A consent SDK whose completions the test runs by hand.
class ScriptedConsentService final : public AdConsentService {
public:
    void RequestConsentInfoUpdate(Completion onDone) override {
        updates.push_back(std::move(onDone));
    }
    void LoadAndShowConsentFormIfRequired(Completion onDone) override {
        forms.push_back(std::move(onDone));
    }
    AdConsentStatus ConsentStatus() const override { return status; }
    bool CanRequestAds() const override { return canRequestAds; }

    std::vector<Completion> updates;
    std::vector<Completion> forms;
    AdConsentStatus status = AdConsentStatus::Unknown;
    bool canRequestAds = false;
};

// The flow over the real sandbox service on an in-memory store, in a scene whose event system
// reads a scripted pointer.
class AdConsentFlowTest : public Testing::UITest {
protected:
    void SetUp() override {
        AdConsentFlow::Reset();
        UITest::SetUp();
        store = Platform::PreferenceStore::OpenInMemory();
        LoadScene();
    }

    void TearDown() override {
        AdConsentService::Install(nullptr);
        service.reset();
        UITest::TearDown();
        AdConsentFlow::Reset();
    }

    void LoadScene() {
        LoadTestScene([this](Platform::Scene& scene) {
            events = &scene.CreateGameObject("EventSystem").AddComponent<Platform::EventSystem>();
        });
        DrivePointerByFrames(*events);
    }

    // A launch with the form required or not, on the same store.
    void Launch(bool isFormRequired) {
        AdConsentService::Install(nullptr);
        service = std::make_unique<SandboxAdConsentService>(store.get(), isFormRequired);
        AdConsentService::Install(service.get());
    }

    void Tap(const std::string& buttonName) {
        ASSERT_TRUE(service->IsFormShowing());
        GameObject* button = Find(*service->Form(), buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        Platform::Vector3 corners[4];
        button->GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
        Platform::Vector2 center{(corners[0].x + corners[2].x) * 0.5f,
                                 (corners[0].y + corners[2].y) * 0.5f};
        QueueFrame(Down(center));
        QueueFrame(Up(center));
        Step(3);
    }

    static GameObject* Find(GameObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (GameObject* found = Find(object.Child(i), name)) return found;
        }
        return nullptr;
    }

    // The "GDPR ==> " lines written since the last call; other problems fail the test.
    std::vector<std::string> TakeGdprLines() {
        std::vector<std::string> lines;
        for (const std::string& problem : TakeProblems()) {
            if (problem.rfind("GDPR ==> ", 0) == 0) {
                lines.push_back(problem);
            } else {
                ADD_FAILURE() << "unexpected log line: " << problem;
            }
        }
        return lines;
    }

    std::unique_ptr<Platform::PreferenceStore> store;
    std::unique_ptr<SandboxAdConsentService> service;
    Platform::EventSystem* events = nullptr;
};

TEST_F(AdConsentFlowTest, WithoutAFormTheResponseArrivesAtTheNextFrame) {
    Launch(false);
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived());
    AdConsentFlow::InitGDPR();
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived()) << "the SDK answers later";
    Step();
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_FALSE(AdConsentFlow::IsConsentFormRequired());
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
    EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "");
    EXPECT_FALSE(service->IsFormShowing());
}

TEST_F(AdConsentFlowTest, ConsentOnTheFormLetsAdvertsBeRequestedAndIsNotAskedAgain) {
    Launch(true);
    AdConsentFlow::InitGDPR();
    Step(5);
    ASSERT_TRUE(service->IsFormShowing());
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived()) << "waits for the player";
    EXPECT_TRUE(AdConsentFlow::IsConsentFormRequired());
    EXPECT_FALSE(AdConsentFlow::IsConsentObtained());

    Tap("ConsentButton");
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_FALSE(AdConsentFlow::IsConsentFormRequired());
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
    EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "");
    EXPECT_TRUE(TakeGdprLines().empty());

    Launch(true);
    AdConsentFlow::InitGDPR();
    Step();
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_FALSE(service->IsFormShowing()) << "the next launch does not ask again";
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
}

TEST_F(AdConsentFlowTest, RefusalKeepsTheMessageLogsItAndTheNextBootAsksAgain) {
    Launch(true);
    AdConsentFlow::InitGDPR();
    Step();
    Tap("DoNotConsentButton");
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    // What the splash reads to show its error.
    EXPECT_TRUE(AdConsentFlow::IsConsentFormRequired());
    EXPECT_FALSE(AdConsentFlow::IsConsentObtained());
    const std::string message = AdConsentFlow::GetErrorMessage();
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(TakeGdprLines(), (std::vector<std::string>{"GDPR ==> " + message}));

    // A new boot: the engine down and up again, the statics back to their start.
    AdConsentService::Install(nullptr);
    service.reset();
    Platform::Engine::Shutdown();
    Platform::RunState::ResetAll();
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "");
    Platform::Engine::Boot();
    LoadScene();

    Launch(true);
    AdConsentFlow::InitGDPR();
    Step();
    EXPECT_TRUE(service->IsFormShowing()) << "a refusal is asked about at the next launch";
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived());
    Tap("ConsentButton");
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
    EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "");
}

TEST_F(AdConsentFlowTest, ErrorsOfTheUpdateAndOfTheFormAreKept) {
    struct Case {
        const char* name;
        bool isUpdateError;
        std::vector<std::string> gdprLines;
    };
    const Case cases[] = {{"update", true, {}}, {"form", false, {"GDPR ==> boom"}}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        ScriptedConsentService scripted;
        scripted.status = AdConsentStatus::Required;
        AdConsentService::Install(&scripted);
        AdConsentFlow::InitGDPR();
        ASSERT_EQ(scripted.updates.size(), 1u);
        if (entry.isUpdateError) {
            scripted.updates[0](AdConsentError{"boom"});
            EXPECT_TRUE(scripted.forms.empty()) << "no form after a failed update";
        } else {
            scripted.updates[0](std::nullopt);
            ASSERT_EQ(scripted.forms.size(), 1u);
            EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived());
            scripted.forms[0](AdConsentError{"boom"});
        }
        EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
        EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "boom");
        std::vector<std::string> problems = TakeProblems();
        if (entry.isUpdateError) {
            EXPECT_EQ(problems, (std::vector<std::string>{"boom"}));
        } else {
            EXPECT_EQ(problems, entry.gdprLines);
        }
        AdConsentService::Install(nullptr);
        AdConsentFlow::Reset();
    }
}

TEST_F(AdConsentFlowTest, OneFlowAtATimeAndAnEarlierBootsAnswerIsIgnored) {
    ScriptedConsentService scripted;
    AdConsentService::Install(&scripted);
    AdConsentFlow::InitGDPR();
    AdConsentFlow::InitGDPR();
    EXPECT_EQ(scripted.updates.size(), 1u) << "a second call while one runs asks nothing";

    // The boot ends with the request unanswered; the next boot starts its own.
    AdConsentFlow::Reset();
    AdConsentFlow::InitGDPR();
    ASSERT_EQ(scripted.updates.size(), 2u);
    scripted.updates[0](AdConsentError{"stale"});
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "");

    scripted.updates[1](std::nullopt);
    ASSERT_EQ(scripted.forms.size(), 1u);
    scripted.forms[0](std::nullopt);
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "");

    AdConsentFlow::InitGDPR();
    EXPECT_EQ(scripted.updates.size(), 3u) << "after a response the flow may run again";
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived());
}

TEST_F(AdConsentFlowTest, WithNothingInstalledNoFormIsNeeded) {
    AdConsentFlow::InitGDPR();
    Step();
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
    EXPECT_FALSE(AdConsentFlow::IsConsentFormRequired());
}

}  // namespace
