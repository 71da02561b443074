#pragma once

#include <functional>
#include <string>

#include "framework/base/singleton_mono.h"
#include "platform/core/event.h"

namespace Ondel {

/// Shows and unlocks the game services' achievements. This game unlocks none.
class AchivementsHandler : public SingletonMono<AchivementsHandler> {
public:
    /// The platform answered an unlock of this id, whatever it said.
    static Platform::Event<const std::string&> OnAchivementUnlockedEvent;

    /// Open the achievements screen once a sign-in completes.
    bool shouldShowAchUI = false;

    /// Opens the screen while signed in; otherwise signs in first and opens it on the next
    /// sign-in or sign-out event. A failed sign-in raises no event, so the request waits.
    void ShowAchivementsUI();
    /// Only while signed in. The callback is not used.
    void UnlockAchivement(const std::string& id, std::function<void()> callback = {});
    /// Only while signed in; the answer is ignored.
    void LoadAchievements();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSocialLoginOut(bool isLoggedIn, const std::string& authCode);
};

}  // namespace Ondel
