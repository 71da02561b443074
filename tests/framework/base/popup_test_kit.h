#pragma once

#include <memory>

#include "framework/base/popup_base_class.h"
#include "platform/core/game_object.h"
#include "platform/store/player_prefs.h"
#include "platform/store/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Testing {

/// The smallest popup tree: an overlay canvas root carrying the popup T, a dimming image and a
/// panel. Built by a template, as the UI controller builds popups.
template <class T>
void BuildTestPopup(Platform::GameObject& root) {
    root.AddComponent<Platform::RectTransform>();
    root.AddComponent<Platform::Canvas>();
    T& popup = root.AddComponent<T>();
    Platform::RectTransform& background = Platform::AddUIChild(root, "imgBG");
    popup.imgBG = background.gameObject().template AddComponent<Platform::Image>();
    popup.imgBG->color = {0.1f, 0.2f, 0.3f, 1.0f};
    popup.content = Platform::AddUIChild(root, "content");
}

/// A preference store in memory for Prefs, installed for the life of the object.
class MemoryPrefs {
public:
    MemoryPrefs() : store(Platform::PreferenceStore::OpenInMemory()) {
        Platform::PlayerPrefs::Install(store.get());
    }
    ~MemoryPrefs() { Platform::PlayerPrefs::Install(nullptr); }

private:
    std::unique_ptr<Platform::PreferenceStore> store;
};

}  // namespace Testing
