#include "app/scenes/effect_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/localization/localization_handler.h"
#include "framework/services/prefs.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/particle_system.h"
#include "platform/render/world_text.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/engine_fixture.h"

namespace App {
namespace {

// A praise word below its particle object, as the effect template builds it.
class EffectTextTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Scene& scene = LoadTestScene();
        Platform::GameObject& effect = scene.CreateGameObject("great");
        system = &effect.AddComponent<Platform::ParticleSystem>();
        system->duration = 1.0f;
        Platform::GameObject& word = effect.CreateChild("Word");
        word.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        text = &word.AddComponent<Platform::WorldText>();
        text->text = "Great!";
        effectText = &word.AddComponent<EffectText>();
        Step();
    }

    void TearDown() override {
        EngineTest::TearDown();
        if (store) Platform::PlayerPrefs::Install(nullptr);
    }

    float LocalY() const { return text->transform().LocalPosition().y; }

    Platform::ParticleSystem* system = nullptr;
    Platform::WorldText* text = nullptr;
    EffectText* effectText = nullptr;
    // Installed by the tests that switch the language.
    std::unique_ptr<Platform::PreferenceStore> store;
};

TEST_F(EffectTextTest, TheWordFollowsItsSystemFromPopToFade) {
    EXPECT_FALSE(text->isVisible);
    system->Play();
    Step(15);  // past the peak of the pop
    EXPECT_TRUE(text->isVisible);
    EXPECT_GT(text->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(text->color.a, 1.0f);
    Step(25);  // settled, not yet fading
    EXPECT_NEAR(text->transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(text->color.a, 1.0f);
    float risen = LocalY();
    EXPECT_GT(risen, 0.5f);
    Step(55);  // near the end
    EXPECT_LT(text->color.a, 0.15f);
    EXPECT_GT(LocalY(), risen);
    Step(10);
    EXPECT_FALSE(text->isVisible);
}

TEST_F(EffectTextTest, StoppingTheSystemHidesTheWord) {
    system->Play();
    Step(20);
    ASSERT_TRUE(text->isVisible);
    system->Stop();
    Step();
    EXPECT_FALSE(text->isVisible);
}

TEST_F(EffectTextTest, AKeyedWordPopsInTheLanguageCurrentThen) {
    using Norvik::Localization::LanguageType;
    using Norvik::Localization::LocalizationHandler;
    store = Platform::PreferenceStore::OpenInMemory();
    Platform::PlayerPrefs::Install(store.get());
    Ondel::Prefs::SetHasLanguageSelected(true);
    Ondel::Prefs::SetGameLanguage("German");
    TheEngine()
        .Scenes()
        .ActiveScene()
        ->CreateGameObject("Localization")
        .AddComponent<LocalizationHandler>();
    effectText->key = "praise_great";

    for (LanguageType language : {LanguageType::German, LanguageType::Russian}) {
        const std::string word =
            LocalizationHandler::GetTranslationForLanguage("praise_great", language);
        LocalizationHandler::ChangeLanguage(language);
        // The holder switches the effect on, and the spawner measures the word, before a frame.
        system->gameObject().SetActive(false);
        system->gameObject().SetActive(true);
        EXPECT_EQ(text->text, word);
        text->text = "stale";
        system->Play();
        Step(5);
        ASSERT_TRUE(text->isVisible);
        EXPECT_EQ(text->text, word) << "read again when it pops in";
        system->Stop();
        Step();
    }
    EXPECT_NE(text->text, "Great!");
}

}  // namespace
}  // namespace App
