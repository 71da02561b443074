/*
 * Runs an endless show of sandbox adverts for someone watching. The scene holds a camera, the UI
 * framework, a backdrop, an advert manager and an AdDemo behaviour whose coroutine drives
 * everything. That coroutine asks the manager's slots for an advert, then waits on a second
 * coroutine that watches the sandbox service and closes what it shows. All waits are in real time.
 */
#include "app/scenes/ad_demo_scene_builder.h"

#include "app/scenes/popup_templates.h"
#include "app/scenes/demo_backdrop.h"
#include "app/scenes/ui_kit.h"
#include "framework/monetization/video_not_found_popup.h"
#include "game/monetization/ad_network_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/services/ad_network_service.h"
#include "platform/services/sandbox/sandbox_ad_network_service.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

constexpr float kFirstShowSeconds = 1.5f;
constexpr float kLookSeconds = 2.0f;
constexpr float kBetweenSeconds = 1.0f;
// Caps the wait for an advert to become closable: 600 steps of 0.1 s, after which it is closed
// anyway once the look time has passed.
constexpr float kLongestShowSeconds = 60.0f;

Platform::SandboxAdNetworkService* Sandbox() {
    // Null when the current advert service is not the sandbox, so each caller tests the result.
    return dynamic_cast<Platform::SandboxAdNetworkService*>(&Platform::AdNetworkService::Current());
}

bool IsNoVideoPopupShown(const Platform::GameObject& demo) {
    const Platform::Scene* scene = demo.GetScene();
    if (scene == nullptr) return false;
    // Looks at root objects alone; a popup placed under another object would not be found, and the
    // cycle would not wait for it.
    for (size_t index = 0; index < scene->RootCount(); ++index) {
        const Platform::GameObject& root = scene->Root(index);
        if (root.ActiveSelf() && root.GetComponent<Ondel::VideoNotFoundPopup>() != nullptr) {
            return true;
        }
    }
    return false;
}

class AdDemo final : public Platform::Behaviour {
public:
    // Set by the scene builder after the component is added. If it is null when the cycle starts,
    // no banner loads, and a null at the loop's test ends the cycle.
    Platform::Handle<Brolt::AdNetworkManager> ads;

protected:
    void Start() override { StartCoroutine(CycleRoutine()); }

private:
    // Waits while an advert shows; closes it a moment after it can be closed (after the reward
    // for a rewarded one).
    static Platform::Routine CloseWhenDone(bool isRewarded) {
        float shown = 0.0f;
        constexpr float kStep = 0.1f;
        while (shown < kLongestShowSeconds) {
            Platform::SandboxAdNetworkService* sandbox = Sandbox();
            // Covers a show that brought up nothing as well as an advert closed by hand: the
            // routine ends without the look time.
            if (sandbox == nullptr || sandbox->ShownFullScreenAd() == nullptr) co_return;
            // Time is counted in steps, so with a reward time of 5 s this turns true after about
            // 50 of them.
            const bool isDone = isRewarded ? shown >= sandbox->Settings().rewardedSeconds
                                           : sandbox->CanCloseFullScreenAd();
            if (isDone) break;
            co_await Platform::WaitForSecondsRealtime{kStep};
            shown += kStep;
        }
        co_await Platform::WaitForSecondsRealtime{kLookSeconds};
        // The service is fetched again because two seconds have passed since the last check.
        if (Platform::SandboxAdNetworkService* sandbox = Sandbox()) sandbox->CloseFullScreenAd();
    }

    Platform::Routine CycleRoutine() {
        if (ads) ads->bannerSlot.LoadAd();
        co_await Platform::WaitForSecondsRealtime{kFirstShowSeconds};
        while (ads) {
            ads->interstitialSlot.ShowInterstitialAd();
            co_await Platform::WaitForRoutine{StartCoroutine(CloseWhenDone(false))};
            co_await Platform::WaitForSecondsRealtime{kBetweenSeconds};
            // The manager may be destroyed during the waits, so the handle is tested again before
            // its next use.
            if (!ads) co_return;
            // The reward callback is empty because the demo has nothing to grant.
            ads->rewardedSlot.ShowRewardedAd([] {});
            co_await Platform::WaitForRoutine{StartCoroutine(CloseWhenDone(true))};
            // Without a video the no-video popup waits for the person watching.
            Platform::Handle<Platform::GameObject> self(gameObject());
            // The lambda holds a handle rather than a reference, so the wait ends if the demo
            // object is destroyed; with no popup up it ends as well.
            co_await Platform::WaitWhile([self] { return self && IsNoVideoPopupShown(*self); });
            co_await Platform::WaitForSecondsRealtime{kBetweenSeconds};
        }
    }
};

}  // namespace

void BuildAdDemoScene(Platform::Scene& scene) {
    Platform::Camera& camera = AddDemoCamera(scene);
    BuildUIFramework(scene);

    AddDemoBackdrop(scene, camera, true);
    auto& demo = scene.CreateGameObject("AdDemo").AddComponent<AdDemo>();
    demo.ads = scene.CreateGameObject("AdNetworkManager").AddComponent<Brolt::AdNetworkManager>();
}

}  // namespace App
