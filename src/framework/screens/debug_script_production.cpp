/*
 * Builds a debug panel with one row per tool and routes each row's press to its action. Awake
 * fills a list of names and a list of callbacks that are matched by index, and Start then creates
 * the rows from the names. A press comes back through OnClickItem with its index, which picks the
 * callback. Disabling the panel also hides the ad banner.
 */
#include "framework/screens/debug_script_production.h"

#include <optional>

#include "framework/app/input_manager.h"
#include "framework/monetization/ad_manager.h"
#include "framework/services/currency/top_bar.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/services/ad_network_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Ondel {
namespace {

constexpr const char* kLogCategory = "debug";

}  // namespace

void DebugScriptProduction::Awake() {
    PopupBaseClass::Awake();
    // The order must match `callbacks` below: index 0 is the ad inspector, 1 the tracking prompt
    // and 2 the notification entry. Adding a tool means adding to both lists at the same position.
    buttonNames = {kAdInspectorName, kShowAttName, kNotificationName};
    callbacks = {[this] { OnClickAdInspector(); }, [this] { OnClickShowAtt(); },
                 [this] { OnClickNotificationAuthorization(); }};
}

void DebugScriptProduction::Start() {
    if (TopBar* bar = topbar.Get()) bar->DisplayButtons(false, true, false);
    // Relies on Awake having filled buttonNames; with an empty list no rows would appear.
    BuildItems();
    if (Platform::Button* button = btnContinue.Get()) {
        button->onClick.Add(this, &DebugScriptProduction::OnClickContinue);
    }
}

void DebugScriptProduction::OnDisable() {
    if (AdManager* ads = AdManager::Instance()) ads->HideBanner();
}

void DebugScriptProduction::OnDestroy() {
    // Drops the panel's handlers from the continue button, which may outlive the panel.
    if (Platform::Button* button = btnContinue.Get()) button->onClick.RemoveAll(this);
}

void DebugScriptProduction::BuildItems() {
    Platform::GameObject* holder = itemHolder.Get();
    // Without a holder or a template the panel shows no rows, but the continue button still works.
    if (holder == nullptr || !itemTemplate) return;
    const Platform::Handle<DebugScriptProduction> self(this);
    for (size_t index = 0; index < buttonNames.size(); ++index) {
        // The index gives the object its name, so the three tools become "Item0", "Item1" and
        // "Item2".
        Platform::GameObject& item =
            Platform::Instantiate(itemTemplate, holder, "Item" + std::to_string(index));
        // The label and the button are each optional in the template; a row lacking one still gets
        // the other.
        if (auto* label = item.GetComponentInChildren<Platform::Text>()) {
            label->text = buttonNames[index];
        }
        // The row dies with the panel, so its handler needs no removal; the handle keeps it
        // from reaching a panel destroyed first.
        if (auto* button = item.GetComponent<Platform::Button>()) {
            button->onClick.Add([self, index] {
                if (DebugScriptProduction* panel = self.Get()) panel->OnClickItem(index);
            });
        }
    }
}

void DebugScriptProduction::OnClickItem(size_t index) {
    // Checked before the tap is accepted, so a row without a callback does not use up the
    // debounce.
    if (index >= callbacks.size() || !callbacks[index]) return;
    if (!InputManager::AcceptTap()) return;
    callbacks[index]();
}

void DebugScriptProduction::OnClickAdInspector() {
    Platform::AdNetworkService::Current().OpenAdInspector(
        [](const std::optional<Platform::AdError>& error) {
            // The callback captures nothing of the panel, so it may arrive after the panel is
            // gone. An empty optional means there is no error to log.
            if (error) LOG_ERROR(kLogCategory, "ad inspector: " + error->message);
        });
}

void DebugScriptProduction::OnClickShowAtt() {
    // With no prompt template set, the press does nothing further.
    if (!preAttTemplate) return;
    auto& prompt = Platform::Instantiate<PreATTPopup>(preAttTemplate.build, nullptr, "PreATTPopup");
    // The prompt is created without a parent, so its canvas order is updated before it is shown.
    prompt.UpdateCanvasOrder();
    prompt.ShowPopup();
}

void DebugScriptProduction::OnClickNotificationAuthorization() {
    LOG_INFO(kLogCategory, "notification authorization is not asked in this build");
}

void DebugScriptProduction::OnClickContinue() {
    if (!InputManager::AcceptTap()) return;
    ClosePopup();
}

}  // namespace Ondel
