#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/monetization/ad_consent_flow.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/scripted/scripted_input_source.h"
#include "platform/services/ad_consent_service.h"
#include "platform/services/sandbox/sandbox_ad_consent_service.h"
#include "platform/store/preference_store.h"
#include "platform/ui/rect_transform.h"
#include "support/game_app_fixture.h"

namespace {

using Ondel::AdConsentFlow;
using Platform::SandboxAdConsentService;

constexpr const char* kRequiredConfig = R"({"AdConsentRequired": true})";
constexpr int64_t kPatienceFrames = 300;

Platform::GameObject* FindInTree(Platform::GameObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Platform::GameObject* found = FindInTree(object.Child(i), name)) return found;
    }
    return nullptr;
}

Platform::GameObject* Form() {
    return Platform::Engine::Current().Scenes().PersistentScene().FindRoot(
        SandboxAdConsentService::kFormName);
}

// The whole game booted headless with the desktop build's consent provider, answered through
// the game's own pointer.
class AdConsentBootTest : public Testing::GameAppTest {
protected:
    void BootRequiringConsent() {
        Testing::GameAppSetup next;
        next.configJson = kRequiredConfig;
        BootWith(next);
    }

    // Starts the consent step and waits until it answers or the form waits for the player.
    void StartConsentStep() {
        AdConsentFlow::InitGDPR();
        RunUntil([] { return AdConsentFlow::IsConsentFormResponseReceived() || Form() != nullptr; },
                 kPatienceFrames);
    }

    void Tap(const std::string& buttonName) {
        ASSERT_NE(Form(), nullptr);
        Platform::GameObject* button = FindInTree(*Form(), buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        const Platform::Vector2 at =
            ScreenCentreOf(*button->GetComponent<Platform::RectTransform>());
        Pointer()->Press(at);
        StepFrames(2);
        Pointer()->Release(at);
        StepFrames(2);
    }
};

TEST_F(AdConsentBootTest, WithoutTheSettingNoFormIsShownAndAdvertsMayBeRequested) {
    StartConsentStep();
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_EQ(Form(), nullptr);
    EXPECT_FALSE(AdConsentFlow::IsConsentFormRequired());
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
}

TEST_F(AdConsentBootTest, TheRequiredFormIsAnsweredOnceAndTheAnswerOutlivesTheProcess) {
    BootRequiringConsent();
    StartConsentStep();
    ASSERT_NE(Form(), nullptr) << "the configuration asks for the form";
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived());

    Tap("DoNotConsentButton");
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_TRUE(AdConsentFlow::IsConsentFormRequired());
    EXPECT_FALSE(AdConsentFlow::IsConsentObtained());
    EXPECT_EQ(ProblemLines(),
              (std::vector<std::string>{"ads: GDPR ==> " + AdConsentFlow::GetErrorMessage()}));
    log.Clear();

    BootRequiringConsent();
    EXPECT_FALSE(AdConsentFlow::IsConsentFormResponseReceived()) << "a new boot starts clean";
    StartConsentStep();
    ASSERT_NE(Form(), nullptr) << "a refusal is asked about at the next launch";
    Tap("ConsentButton");
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
    EXPECT_EQ(AdConsentFlow::GetErrorMessage(), "");

    ShutdownApp();
    EXPECT_EQ(Platform::PreferenceStore::Open(dataDir.Path())
                  ->GetString(SandboxAdConsentService::kConsentKey),
              SandboxAdConsentService::kObtainedValue)
        << "the answer is in the store file";

    BootRequiringConsent();
    StartConsentStep();
    EXPECT_TRUE(AdConsentFlow::IsConsentFormResponseReceived());
    EXPECT_EQ(Form(), nullptr) << "a consent is not asked for again";
    EXPECT_TRUE(AdConsentFlow::IsConsentObtained());
}

}  // namespace
