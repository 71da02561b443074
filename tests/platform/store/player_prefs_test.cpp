#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include "platform/store/preference_store.h"
#include "support/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Platform::LogLevel;
using Platform::PlayerPrefs;
using Platform::PreferenceStore;
using Testing::LogCapture;
using TempDataDir = Testing::TempDir;

class PlayerPrefsTest : public testing::Test {
protected:
    void TearDown() override { PlayerPrefs::Install(nullptr); }

    TempDataDir dir;
    LogCapture log{"prefs"};
};

TEST_F(PlayerPrefsTest, ForwardsEveryCallToTheInstalledStore) {
    auto store = PreferenceStore::Open(dir.Path());
    PlayerPrefs::Install(store.get());
    ASSERT_TRUE(PlayerPrefs::IsInstalled());

    PlayerPrefs::SetInt("playerCoin", 12);
    PlayerPrefs::SetString("playerName", "Ann");
    store->SetInt("playerGems", 4);
    EXPECT_EQ(store->GetInt("playerCoin"), 12);
    EXPECT_EQ(store->GetString("playerName"), "Ann");
    EXPECT_EQ(PlayerPrefs::GetInt("playerGems"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "x"), "x");
    EXPECT_TRUE(PlayerPrefs::HasKey("playerName"));

    PlayerPrefs::DeleteKey("playerName");
    EXPECT_FALSE(store->HasKey("playerName"));
    PlayerPrefs::Save();
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->GetInt("playerCoin"), 12);

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);
}

#ifdef NDEBUG
TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesDropWithOneWarning) {
    auto store = PreferenceStore::Open(dir.Path());
    store->SetInt("playerCoin", 9);

    EXPECT_FALSE(PlayerPrefs::IsInstalled());
    EXPECT_EQ(PlayerPrefs::GetInt("playerCoin"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("playerName", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("playerCoin"));
    PlayerPrefs::SetInt("playerCoin", 1);
    PlayerPrefs::SetString("playerName", "Ann");
    PlayerPrefs::DeleteKey("playerCoin");
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(log.HasLineContaining(LogLevel::Warning, "playerCoin"));
    EXPECT_EQ(store->GetInt("playerCoin"), 9);
    EXPECT_EQ(PreferenceStore::Open(dir.Path())->GetInt("playerCoin"), 9);

    // A new stretch without a store (after a boot and its shutdown) warns again.
    PlayerPrefs::Install(store.get());
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("playerCoin", 2);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 2);
}
#else
TEST_F(PlayerPrefsTest, WritingWithoutAStoreAsserts) {
    EXPECT_DEATH(PlayerPrefs::SetInt("playerCoin", 1), "PlayerPrefs::Install");
}
#endif

TEST_F(PlayerPrefsTest, ASecondBootSeesOnlyItsOwnStore) {
    TempDataDir otherDir;
    {
        auto firstBoot = PreferenceStore::Open(dir.Path());
        PlayerPrefs::Install(firstBoot.get());
        PlayerPrefs::SetInt("levelProgress", 8);
        PlayerPrefs::Install(nullptr);
    }
    EXPECT_FALSE(PlayerPrefs::IsInstalled());
    EXPECT_EQ(PlayerPrefs::GetInt("levelProgress"), 0);

    auto secondBoot = PreferenceStore::Open(otherDir.Path());
    PlayerPrefs::Install(secondBoot.get());
    EXPECT_EQ(PlayerPrefs::GetInt("levelProgress"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("levelProgress"));
    PlayerPrefs::Install(nullptr);

    auto thirdBoot = PreferenceStore::Open(dir.Path());
    PlayerPrefs::Install(thirdBoot.get());
    EXPECT_EQ(PlayerPrefs::GetInt("levelProgress"), 8);
}

TEST_F(PlayerPrefsTest, DestroyingTheInstalledStoreUninstallsIt) {
    auto store = PreferenceStore::Open(dir.Path());
    PlayerPrefs::Install(store.get());
    store.reset();

    EXPECT_FALSE(PlayerPrefs::IsInstalled());
    EXPECT_EQ(PlayerPrefs::GetInt("levelProgress", 1), 1);
    EXPECT_EQ(log.CountAtLeast(LogLevel::Error), 1);
}

}  // namespace
