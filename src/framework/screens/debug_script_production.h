#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/base/popup_base_class.h"
#include "framework/base/template_container.h"
#include "framework/screens/consent_settings_popup.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace Platform {
class Button;
class ScrollRect;
}  // namespace Platform

namespace Ondel {

class TopBar;

/// The developer's panel behind the settings' debug button: a list of rows, one per name in
/// `buttonNames`, each running the action of the same place in `callbacks`. The rows are the ad
/// network's inspector, the tracking pre-prompt and a notification request that this build
/// does not make. Every row and Continue is debounced; Continue closes the panel, and the
/// banner is hidden whenever the panel is.
class DebugScriptProduction : public PopupBaseClass {
public:
    static constexpr const char* kAdInspectorName = "Open Ad Inspector";
    static constexpr const char* kShowAttName = "Show ATT if not determined";
    static constexpr const char* kNotificationName = "Call Notification Authorization";

    Platform::Handle<Platform::ScrollRect> scrollRect;
    Platform::Handle<Platform::GameObject> itemHolder;
    /// A row: a Button on its root and a Text below it for the name.
    Platform::Template itemTemplate;
    /// The framework's top bar, with only its settings button.
    Platform::Handle<TopBar> topbar;
    /// Set in the scene; the panel reads nothing from it.
    TemplateContainer templatesContainer;
    PopupTemplate<PreATTPopup> preAttTemplate;
    std::vector<std::function<void()>> callbacks;
    std::vector<std::string> buttonNames;
    Platform::Handle<Platform::Button> btnContinue;

    void OnClickAdInspector();
    /// Opens the tracking pre-prompt in front of everything.
    void OnClickShowAtt();
    /// No notification permission is asked in this build.
    void OnClickNotificationAuthorization();
    void OnClickContinue();
    /// Runs the action of row `index` after the debounce.
    void OnClickItem(size_t index);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildItems();
};

}  // namespace Ondel
