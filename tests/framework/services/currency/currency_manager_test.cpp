#include "framework/services/currency/currency_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/app/audio_controller.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "support/audio_fixture.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "support/temp_dir.h"

namespace {

using Ondel::CurrencyManager;
using Ondel::GameUserProfile;

class CurrencyManagerTest : public Testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        store = Platform::PreferenceStore::Open(dir.Path());
        Platform::PlayerPrefs::Install(store.get());
        GameUserProfile::Reset();
        Ondel::Prefs::SetIsSoundEnabled(true);
        LoadSpeaker();
        auto& audio = speakerObject->AddComponent<Ondel::AudioController>();
        audio.audioSource = speaker;
        audio.addCoinsSound = Testing::MakeToneClip("add_coins", 10.0);
        Step();
        token = CurrencyManager::OnCurrencyUpdated.Add(
            [this](int change) { changes.push_back(change); });
    }
    void TearDown() override {
        CurrencyManager::OnCurrencyUpdated.Remove(token);
        CurrencyManager::InstallGameBalance(nullptr);
        AudioTest::TearDown();
        GameUserProfile::Reset();
        Platform::PlayerPrefs::Install(nullptr);
    }
    /// Add-coins sounds started so far (the clip outlasts the test, so none has ended).
    int Sounds() const {
        int count = 0;
        for (const auto& voice : backend.Voices()) count += voice.clipName == "add_coins" ? 1 : 0;
        return count;
    }

    Testing::TempDir dir;
    std::unique_ptr<Platform::PreferenceStore> store;
    std::vector<int> changes;
    Platform::Event<int>::Token token = 0;
};

struct AddCase {
    const char* name;
    int amount;
    int balanceAfter;
};

TEST_F(CurrencyManagerTest, AddCoinsGrowsByPositiveAmountsAndAlwaysNotifiesTheChange) {
    const AddCase cases[] = {
        {"positive", 25, 125},
        {"zero", 0, 100},
        {"negative is no spend", -5, 100},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameUserProfile::SetCoins(100);
        changes.clear();
        const int soundsBefore = Sounds();
        CurrencyManager::AddCoins(c.amount);
        EXPECT_EQ(CurrencyManager::GetCurrentGemsBalance(), c.balanceAfter);
        EXPECT_EQ(changes, std::vector<int>{c.amount});
        EXPECT_EQ(Sounds(), soundsBefore + 1);
    }
}

struct DeductCase {
    const char* name;
    int balance;
    int amount;
    bool spent;
    int balanceAfter;
    int investedAfter;
    std::vector<int> changes;
};

TEST_F(CurrencyManagerTest, DeductGemsNeverTakesTheBalanceBelowZero) {
    const DeductCase cases[] = {
        {"less than the balance", 50, 20, true, 30, 20, {-20}},
        {"the whole balance", 50, 50, true, 0, 50, {-50}},
        {"one more than the balance", 50, 51, false, 50, 0, {}},
        {"from nothing", 0, 1, false, 0, 0, {}},
    };
    for (const DeductCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameUserProfile::SetCoins(c.balance);
        GameUserProfile::SetInvestedCoin(0);
        changes.clear();
        const int soundsBefore = Sounds();
        EXPECT_EQ(CurrencyManager::DeductGems(c.amount), c.spent);
        EXPECT_EQ(GameUserProfile::Coins(), c.balanceAfter);
        EXPECT_EQ(GameUserProfile::InvestedCoin(), c.investedAfter);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(Sounds(), soundsBefore) << "a spend plays no add-coins sound";
    }
}

TEST_F(CurrencyManagerTest, AThrowingListenerLosesNoGrant) {
    auto throwing = CurrencyManager::OnCurrencyUpdated.Add(
        [](int) { throw std::runtime_error("listener broke"); });
    GameUserProfile::SetCoins(10);
    EXPECT_NO_THROW(CurrencyManager::AddCoins(5));
    EXPECT_EQ(GameUserProfile::Coins(), 15);
    CurrencyManager::OnCurrencyUpdated.Remove(throwing);
}

TEST_F(CurrencyManagerTest, AnInstalledGameBalanceCarriesEveryChange) {
    int gameCoins = 40;
    CurrencyManager::InstallGameBalance([&gameCoins](int change) {
        gameCoins += change;
        GameUserProfile::SetCoins(gameCoins);
    });
    GameUserProfile::SetCoins(gameCoins);
    CurrencyManager::AddCoins(10);
    EXPECT_TRUE(CurrencyManager::DeductGems(30));
    EXPECT_FALSE(CurrencyManager::DeductGems(21));
    EXPECT_EQ(gameCoins, 20);
    EXPECT_EQ(GameUserProfile::Coins(), 20);
    EXPECT_EQ(changes, (std::vector<int>{10, -30}));
}

}  // namespace
