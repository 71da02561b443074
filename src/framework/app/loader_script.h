#pragma once

#include <string>
#include <string_view>

#include "framework/base/singleton_mono.h"
#include "platform/core/handle.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Ondel {

/// The full-screen loading panel: it swallows every tap while it shows.
class LoaderScript : public SingletonMono<LoaderScript> {
public:
    Platform::Handle<Platform::GameObject> content;
    Platform::Handle<Platform::Text> _text;

    void ShowLoader();
    void ShowLoaderWithMessage(const std::string& message);
    void ShowLoaderWithKey(std::string_view key);
    void HideLoader();

    /// HideLoader on the live loader, if there is one.
    static void HideIfPresent();

private:
    void Show(bool withLabel, const std::string& label);
};

}  // namespace Ondel
