#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/base/ui_controller.h"
#include "framework/screens/account_deleted.h"
#include "framework/screens/consent_settings_popup.h"
#include "framework/screens/delete_account_button.h"
#include "framework/screens/delete_account_popup.h"
#include "framework/screens/settings_screen.h"
#include "framework/services/cloud/cloud_auth_helper.h"
#include "framework/services/prefs.h"
#include "framework/services/profile/game_user_profile.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/local/local_cloud_backend.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "support/game_app_fixture.h"
#include "support/local_cloud_mount.h"
#include "support/local_test_server.h"

namespace {

using Json = nlohmann::json;
using Platform::LocalCloudBackend;

constexpr const char* kPlayer = "player-4";
constexpr const char* kSecret = "deletion-s3cret";
constexpr int kTapGapFrames = 30;

template <class T>
T* ShownRoot(const char* name) {
    Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
    if (scene == nullptr) return nullptr;
    Platform::GameObject* root = scene->FindRoot(name);
    if (root == nullptr || !root->ActiveSelf()) return nullptr;
    return root->GetComponent<T>();
}

// The whole game signed in to the local cloud on loopback deletes the player's account from the
// settings screen, as the player would: the node and the cloud user are really gone.
class AccountDeletionFlowTest : public Testing::GameAppTest {
protected:
    AccountDeletionFlowTest() {
        isBootedInSetUp = false;
        backend.SetKeepAliveInterval(std::chrono::milliseconds(200));
        backend.AddPlayer(kPlayer, kSecret);
        Testing::MountLocalCloud(server, backend);
        user = Testing::SignInLocalCloudUser(backend, kPlayer, kSecret);
    }
    ~AccountDeletionFlowTest() override { backend.Shutdown(); }

    void BootSignedIn() {
        setup.storedInts = {{"k_IsATTDetermined", 1},
                            {"k_IsConsentAllowed", 1},
                            {"k_IsConsentVerified", 1},
                            {"levelProgress", 7}};
        setup.configJson = Testing::SignedInCloudConfig(server, kPlayer, kSecret);
        BootApp();
    }
    void PatchNode(const Json& updates) {
        ASSERT_EQ(Testing::RequestUserNode(backend, user, "PATCH", updates.dump()), 200);
    }
    int ReadNodeStatus() { return Testing::RequestUserNode(backend, user, "GET"); }
    void Tap(const Platform::Handle<Platform::Button>& button) {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
        StepFrames(kTapGapFrames);
    }

    LocalCloudBackend backend;
    Testing::LocalTestServer server;
    Testing::LocalCloudUser user;
};

TEST_F(AccountDeletionFlowTest,
       DeletingFromTheSettingsRemovesTheNodeAndTheUserAndRestartsAsAGuest) {
    PatchNode({{"o", 1}, {"e/c", 60}});
    BootSignedIn();
    ASSERT_TRUE(RunRealTimeUntil([] { return !Ondel::GameUserProfile::isGuest; }));
    ASSERT_EQ(Ondel::CloudAuthHelper::UserId(), user.userId);

    Ondel::UIController::Instance()->ShowSettingsPopup();
    auto* settings = ShownRoot<Ondel::SettingsScreen>("SettingsScreen");
    ASSERT_NE(settings, nullptr);
    StepFrames(kTapGapFrames);
    ASSERT_TRUE(settings->deleteAccButton->gameObject().ActiveInHierarchy()) << "signed in";
    Tap(settings->deleteAccButton->btn);
    Ondel::DeleteAccountPopup* deletion = settings->deleteAccButton->popupScript.Get();
    ASSERT_NE(deletion, nullptr);
    EXPECT_EQ(deletion->userId, user.userId);
    deletion->toggle->SetIsOn(true);
    StepFrames(kTapGapFrames);
    Tap(deletion->btnIAgree);

    ASSERT_TRUE(RunRealTimeUntil(
        [] { return ShownRoot<Ondel::AccountDeleted>("AccountDeleted") != nullptr; }));
    EXPECT_TRUE(backend.ValueAt("u/" + user.userId).is_null()) << "the node is gone";
    EXPECT_EQ(ReadNodeStatus(), 401) << "the deleted user's token opens nothing";
    EXPECT_FALSE(Ondel::GameUserProfile::IsLoggedIn());
    EXPECT_EQ(analytics.Named("delete_data_success").size(), 1u);
    const std::vector<Testing::AnalyticsEvent> clicked = analytics.Named("delete_data_clicked");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0].Line(), "delete_data_clicked level_num=7 user_type=")
        << "the game's sender adds the level";

    Tap(ShownRoot<Ondel::AccountDeleted>("AccountDeleted")->btnClose);
    ASSERT_TRUE(RunRealTimeUntil([] {
        return Platform::Engine::Current().Scenes().ActiveScene()->Name() == "SplashScreen";
    }));
    StepFrames(300);
    // A new guest: consent is asked again, and the game starts over.
    EXPECT_FALSE(Ondel::Prefs::IsATTDetermined());
    EXPECT_FALSE(Ondel::Prefs::IsConsentAllowed());
    EXPECT_FALSE(Ondel::Prefs::IsConsentVerified());
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("levelProgress", 0), 0);
    EXPECT_TRUE(Ondel::Prefs::GetPlayerProfile(user.userId).empty());
    Platform::Scene* splash = Platform::Engine::Current().Scenes().ActiveScene();
    bool isConsentShown = false;
    for (size_t index = 0; index < splash->RootCount(); ++index) {
        if (auto* consent = splash->Root(index).GetComponent<Ondel::ConsentSettingsPopup>()) {
            isConsentShown = consent->gameObject().ActiveInHierarchy();
        }
    }
    EXPECT_TRUE(isConsentShown);
}

}  // namespace
