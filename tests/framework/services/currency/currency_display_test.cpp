#include "framework/services/currency/currency_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/audio_controller.h"
#include "framework/app/input_manager.h"
#include "framework/services/currency/currency_manager.h"
#include "framework/services/prefs.h"
#include "platform/audio/audio_source.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "support/audio_fixture.h"
#include "support/temp_dir.h"

namespace {

using Ondel::CurrencyDisplay;
using Ondel::CurrencyManager;
using Ondel::GameUserProfile;

// Frames of 0.01 s: the 0.2 s wait for the change, the 0.75 s start, ten steps of 0.05 s, and
// a frame more per wait, which starts at the end of its frame.
constexpr int kCountFrames = 20 + 75 + 10 * 5 + 30;

class CurrencyDisplayTest : public Testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        store = Platform::PreferenceStore::Open(dir.Path());
        Platform::PlayerPrefs::Install(store.get());
        GameUserProfile::Reset();
        GameUserProfile::SetCoins(1000);
        Ondel::Prefs::SetIsSoundEnabled(true);
        LoadTestScene([this](Platform::Scene& scene) {
            Platform::GameObject& services = scene.CreateGameObject("Services");
            services.AddComponent<Ondel::InputManager>();
            auto& audio = services.AddComponent<Ondel::AudioController>();
            audio.lowSoundSource = &services.AddComponent<Platform::AudioSource>();
            // Longer than a count, so every chord of one is still sounding at its end.
            audio.addCoinsSoundChord = Testing::MakeToneClip("add_coins_chord", 10.0);
            Platform::GameObject& object = scene.CreateGameObject("CurrencyDisplay");
            label = &scene.CreateGameObject("txtGemsBalance").AddComponent<Platform::Text>();
            Platform::GameObject& coin = scene.CreateGameObject("coinImg");
            coin.transform().SetPosition({300, 1800, 0});
            auto& made = object.AddComponent<CurrencyDisplay>();
            made.txtGemsBalance = label;
            made.coinImg = &coin.transform();
            display = &made;
        });
    }
    void TearDown() override {
        AudioTest::TearDown();
        GameUserProfile::Reset();
        Platform::PlayerPrefs::Install(nullptr);
    }

    /// The label's text at every frame until the count is surely over.
    std::vector<std::string> ShownDuringCount() {
        std::vector<std::string> shown;
        for (int frame = 0; frame < kCountFrames; ++frame) {
            Step();
            touch.push_back(Ondel::InputManager::isTouchAvailable);
            if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
        }
        return shown;
    }

    Testing::TempDir dir;
    std::unique_ptr<Platform::PreferenceStore> store;
    Platform::Text* label = nullptr;
    CurrencyDisplay* display = nullptr;
    /// Whether touch was on, at each frame of ShownDuringCount.
    std::vector<bool> touch;
    /// Coin chords started after `firstChord` (voice ids only grow).
    int ChordsSince(Platform::VoiceId firstChord) const {
        int count = 0;
        for (const auto& voice : backend.Voices()) {
            if (voice.clipName == "add_coins_chord" && voice.id >= firstChord) ++count;
        }
        return count;
    }
    Platform::VoiceId NextVoice() const {
        Platform::VoiceId next = 0;
        for (const auto& voice : backend.Voices()) next = std::max(next, voice.id + 1);
        return next;
    }
};

struct CountCase {
    const char* name;
    int change;
    std::vector<std::string> shown;
};

TEST_F(CurrencyDisplayTest, AChangeCountsInTenStepsAndEndsOnTheTrueBalance) {
    const CountCase cases[] = {
        {"up by 100", 100,
         {"1,000", "1,010", "1,020", "1,030", "1,040", "1,050", "1,060", "1,070", "1,080",
          "1,090", "1,100"}},
        {"up by 7: steps of 0", 7, {"1,100", "1,107"}},
        {"down by 25: steps of -2", -25,
         {"1,107", "1,105", "1,103", "1,101", "1,099", "1,097", "1,095", "1,093", "1,091",
          "1,089", "1,082"}},
    };
    Step(110);  // the display has started and recorded its coin
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        touch.clear();
        const Platform::VoiceId firstChord = NextVoice();
        if (c.change > 0) {
            CurrencyManager::AddCoins(c.change);
        } else {
            ASSERT_TRUE(CurrencyManager::DeductGems(-c.change));
        }
        EXPECT_EQ(ShownDuringCount(), c.shown);
        EXPECT_EQ(display->lastBalance, GameUserProfile::Coins());
        EXPECT_EQ(ChordsSince(firstChord), 10);
        EXPECT_NE(std::find(touch.begin(), touch.end(), false), touch.end())
            << "touch is off while the count starts";
        ASSERT_FALSE(touch.empty());
        EXPECT_TRUE(touch.back());
    }
}

// A loss or the pause popup stops game time while a count may be running; touch must come
// back all the same, or every button of the game-over screen stays dead.
TEST_F(CurrencyDisplayTest, ACountFinishesAndGivesTouchBackWhileTheGameIsPaused) {
    Step(110);
    CurrencyManager::AddCoins(100);
    Platform::Time::SetTimeScale(0.0f);
    Step(kCountFrames);
    EXPECT_EQ(label->text, "1,100");
    EXPECT_TRUE(Ondel::InputManager::isTouchAvailable);
}

TEST_F(CurrencyDisplayTest, AnInactiveDisplayShowsTheNewBalanceWithoutCounting) {
    Step(110);
    display->gameObject().SetActive(false);
    const Platform::VoiceId firstChord = NextVoice();
    CurrencyManager::AddCoins(234);
    Step(kCountFrames);
    EXPECT_EQ(ChordsSince(firstChord), 0);
    display->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "1,234");
}

TEST_F(CurrencyDisplayTest, TheLastDisplayToStartGivesTheCoinsTheirTarget) {
    CurrencyDisplay::ResetCoinPosition();
    Step(50);
    EXPECT_EQ(CurrencyDisplay::PositionedCoin(), Platform::Vector3());
    Step(60);
    EXPECT_EQ(CurrencyDisplay::PositionedCoin(), Platform::Vector3(300, 1800, 0));
}

TEST(CurrencyDisplayFormatTest, BalancesHaveGroupSeparatorsAndNoDecimals) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"}, {-1000, "-1,000"},
        {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const auto& [balance, text] : cases) {
        EXPECT_EQ(CurrencyDisplay::FormatBalance(balance), text) << balance;
    }
}

}  // namespace
