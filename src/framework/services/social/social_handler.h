#pragma once

#include <string>

#include "framework/base/singleton_mono.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Ondel {

class AchivementsHandler;

/// The game-services sign-in. It signs in on its own 0.3 s after it starts, and each time the
/// application comes back to the foreground it checks whether the platform signed the player in
/// or out meanwhile. The result goes out as OnSocialLoginOutEvent, which the cloud sign-in
/// follows.
class SocialHandler : public SingletonMono<SocialHandler> {
public:
    Platform::Handle<AchivementsHandler> achivementHandler;
    /// The plug-in has been configured.
    bool isInitializeCalled = false;
    /// The last known sign-in result.
    bool previousStateOfLogin = false;

    /// Not used on this platform.
    static bool Editor_IsLogedin;
    /// True at each start; a restore notice then counts as shown on the next merge.
    static bool isPreviousStatusChangedToSHowRestorePopup;
    /// (signed in, the one-time server code): raised on a successful sign-in and on a
    /// sign-out, never on a failed sign-in.
    static Platform::Event<bool, const std::string&> OnSocialLoginOutEvent;
    /// The log tag naming the game-services platform.
    static const char* const socialType;

    /// Whether the platform's local player is authenticated.
    static bool IsAuthenticated();

    /// Only while online, and silently otherwise: asks the game services to sign in.
    void SignIn();
    void LogInGameServices();
    /// Records the result; raises OnSocialLoginOutEvent(true, token) on success only.
    void OnGameServicesLoggedIn(const std::string& token, bool isSuccess);
    void SignOut();
    /// SignIn after the current game time plus `s` seconds (of game time).
    void SignInInSeconds(float s);
    /// The handler, created on an object "achivementHandler" when there is none.
    AchivementsHandler& AchivementHandler();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnForeground();
    void OnPreviousSignInStatusChanged();
    Platform::Routine SignInAfter(float seconds);
    Platform::Routine ForegroundCheckRoutine();

    Platform::RoutineId foregroundCheck;
};

}  // namespace Ondel
