/*
 * Runs an endless slideshow of the framework's popups over a demo backdrop. Openers lists one
 * function per popup, and each takes the UIController, shows its popup and returns it, or null if
 * none is found. PopupDemo walks through the list in a coroutine: open, wait, close, wait for the
 * closing to finish, destroy. Popups whose show method returns nothing are found afterwards by
 * searching the active scene's root objects.
 */
#include "app/scenes/popup_demo_scene_builder.h"

#include <functional>
#include <vector>

#include "app/scenes/popup_templates.h"
#include "app/scenes/demo_backdrop.h"
#include "app/scenes/ui_kit.h"
#include "framework/base/coin_collect_animation.h"
#include "framework/base/common_message_popup.h"
#include "framework/base/popup_base_class.h"
#include "framework/base/ui_controller.h"
#include "framework/localization/localization_handler.h"
#include "framework/monetization/ad_not_available.h"
#include "framework/monetization/common_purchase_success_popup.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace App {
namespace {

// One step lasts about 3.1 s with the closing time, so a round of the 16 openers takes roughly 50
// s.
constexpr float kShownSeconds = 2.0f;
// A close takes the hide animation and the 1 s deactivation.
constexpr float kClosedSeconds = 1.1f;

using Opener = std::function<Ondel::PopupBaseClass*(Ondel::UIController&)>;

// The popup opened last: the controller does not return the plain ones. Popups are made in the
// active scene, not in the controller's own (it outlives scene loads).
Ondel::PopupBaseClass* NewestPopup(Platform::Scene& scene) {
    // Walks from the last root to the first. The index is unsigned, so it is tested before it is
    // decremented: three roots give 2, 1, 0, and an empty scene gives no pass at all.
    for (size_t index = scene.RootCount(); index-- > 0;) {
        if (auto* popup = scene.Root(index).GetComponent<Ondel::PopupBaseClass>()) {
            // Skips popups that are closed but still present, since closing only deactivates them.
            if (popup->gameObject().ActiveSelf()) return popup;
        }
    }
    return nullptr;
}

// Turns a show method without a result into an Opener. The method is a template argument, so the
// lambda captures nothing and each method gets its own instance.
template <void (Ondel::UIController::*Show)()>
Opener Plain() {
    return [](Ondel::UIController& controller) -> Ondel::PopupBaseClass* {
        (controller.*Show)();
        // Looked up after the show call, at the time of each opening, because the active scene can
        // change while the demo's list exists.
        Platform::Scene* scene = Platform::Engine::Current().Scenes().ActiveScene();
        return scene == nullptr ? nullptr : NewestPopup(*scene);
    };
}

std::vector<Opener> Openers() {
    return {
        [](Ondel::UIController& controller) -> Ondel::PopupBaseClass* {
            return controller.ShowInfoPopup("Level Complete", "You reached level 12!");
        },
        [](Ondel::UIController& controller) -> Ondel::PopupBaseClass* {
            Ondel::CommonMessage question;
            question.title = "Leave Game?";
            question.message = "Your progress is saved.";
            question.yesButton = "LEAVE";
            question.noButton = "STAY";
            return controller.ShowConfirmationPopup(question);
        },
        [](Ondel::UIController& controller) -> Ondel::PopupBaseClass* {
            return controller.ShowLookingForVideoPopup();
        },
        [](Ondel::UIController& controller) -> Ondel::PopupBaseClass* {
            Ondel::CommonMessage bought;
            bought.title = "Purchase Successful";
            bought.message = "500 coins were added.";
            return controller.ShowPurchaseSuccessPopup(true, bought);
        },
        Plain<&Ondel::UIController::ShowSettingsPopup>(),
        Plain<&Ondel::UIController::ShowShopPopup>(),
        Plain<&Ondel::UIController::ShowNoInternetPopup>(),
        Plain<&Ondel::UIController::ShowLanguageSelectionPopup>(),
        Plain<&Ondel::UIController::ShowDailyRewardPopup>(),
        Plain<&Ondel::UIController::ShowRateUsPopup>(),
        Plain<&Ondel::UIController::ShowUpdatePopup>(),
        Plain<&Ondel::UIController::ShowSupportPopup>(),
        Plain<&Ondel::UIController::NoVideoFoundPopup>(),
        Plain<&Ondel::UIController::QuitGamePopup>(),
        Plain<&Ondel::UIController::ShowAccountDeletedPopup>(),
        [](Ondel::UIController& controller) -> Ondel::PopupBaseClass* {
            controller.PlayCoinCollectAnimation();
            // The controller holds the coin animation in rewardAnim, so it is read from there
            // after the call instead of being searched for in the scene.
            return controller.rewardAnim.Get();
        },
    };
}

class PopupDemo : public Platform::Behaviour {
protected:
    void Start() override { StartCoroutine(ShowEachRoutine()); }

private:
    Platform::Routine ShowEachRoutine() {
        for (;;) {
            // The list is rebuilt for each round and lives in the coroutine's frame, so `open`
            // stays valid across the waits.
            for (const Opener& open : Openers()) {
                // Fetched again for each step instead of being kept across waits. Without a
                // controller the coroutine ends, and as Start runs only once the slideshow does
                // not resume.
                Ondel::UIController* controller = Ondel::UIController::Instance();
                if (controller == nullptr) co_return;
                // A handle rather than a raw pointer, because the popup may be destroyed during
                // either wait; both later uses test it first. It may also be empty from the start,
                // and then the step only waits.
                Platform::Handle<Ondel::PopupBaseClass> popup(open(*controller));
                // Real time, so a popup that stops or slows the game's clock cannot hold up the
                // slideshow.
                co_await Platform::WaitForSecondsRealtime(kShownSeconds);
                if (popup) popup->ClosePopup();
                co_await Platform::WaitForSecondsRealtime(kClosedSeconds);
                // Comes only after kClosedSeconds, so the hide animation can play out. Without it
                // every round would leave another set of inactive popups in the scene.
                if (popup) Platform::Destroy(popup->gameObject());
            }
        }
    }
};

}  // namespace

void BuildPopupDemoScene(Platform::Scene& scene) {
    Platform::Camera& camera = AddDemoCamera(scene);
    // First, so that the popups speak the --lang of the run.
    scene.CreateGameObject("LocalizationHandler")
        .AddComponent<Norvik::Localization::LocalizationHandler>();
    BuildUIFramework(scene);

    AddDemoBackdrop(scene, camera, true);
    // Added after the UI framework, because the routine gives up for good if it finds no
    // controller.
    scene.CreateGameObject("PopupDemo").AddComponent<PopupDemo>();
}

}  // namespace App
