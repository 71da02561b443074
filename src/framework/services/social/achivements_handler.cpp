#include "framework/services/social/achivements_handler.h"

#include "framework/services/social/social_handler.h"
#include "platform/core/run_state.h"
#include "platform/services/game_services_service.h"

namespace Ondel {

Platform::Event<const std::string&> AchivementsHandler::OnAchivementUnlockedEvent;
const Platform::RunState::Entry achivementsHandlerRunState("AchivementsHandler", [] {
    AchivementsHandler::OnAchivementUnlockedEvent.Clear();
});

void AchivementsHandler::Awake() {
    SingletonMono<AchivementsHandler>::Awake();
    SocialHandler::OnSocialLoginOutEvent.Remove(this, &AchivementsHandler::OnSocialLoginOut);
    SocialHandler::OnSocialLoginOutEvent.Add(this, &AchivementsHandler::OnSocialLoginOut);
}

void AchivementsHandler::OnDestroy() {
    SocialHandler::OnSocialLoginOutEvent.Remove(this, &AchivementsHandler::OnSocialLoginOut);
}

void AchivementsHandler::ShowAchivementsUI() {
    if (SocialHandler::IsAuthenticated()) {
        shouldShowAchUI = false;
        Platform::GameServicesService::Current().ShowAchievementsUI();
        return;
    }
    shouldShowAchUI = true;
    if (SocialHandler* social = SocialHandler::Instance()) social->SignIn();
}

void AchivementsHandler::OnSocialLoginOut(bool, const std::string&) {
    if (!shouldShowAchUI) return;
    shouldShowAchUI = false;
    Platform::GameServicesService::Current().ShowAchievementsUI();
}

void AchivementsHandler::UnlockAchivement(const std::string& id, std::function<void()>) {
    if (!SocialHandler::IsAuthenticated()) return;
    Platform::GameServicesService::Current().UnlockAchievement(
        id, [id](bool) { OnAchivementUnlockedEvent.Invoke(id); });
}

void AchivementsHandler::LoadAchievements() {
    if (!SocialHandler::IsAuthenticated()) return;
    Platform::GameServicesService::Current().LoadAchievements({});
}

}  // namespace Ondel
