#pragma once

#include <source_location>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/vector.h"

namespace Ondel {

/// Base of the framework's components. Its four hooks do nothing unless a subclass fills them.
class MonoParent : public Platform::Behaviour {
public:
    /// Re-reads and redisplays data.
    virtual void RefreshData() {}
    /// One-time initialisation.
    virtual void OnInit() {}

    bool IsActiveInHeirarchy() const;
    bool IsActive() const;
    /// The run-time class name, without namespaces.
    std::string ClassName() const;
    /// The calling method's name.
    static std::string MethodName(std::source_location caller = std::source_location::current());
    /// Class name, a blank, the method name and "()": the prefix of the framework's debug lines.
    std::string ClassMethodName(
        std::source_location caller = std::source_location::current()) const;

    void SetPosition(Platform::Vector3 position);
    Platform::Vector3 GetPosition() const;
    void SetScale(Platform::Vector3 scale);
    void SetLocalPosition(Platform::Vector3 position);
    void SetActive(bool active);

    /// Draws this object above everything brought to the front before: the canvas on the
    /// object, else the first below it, else the first above it, takes the counter, which then
    /// grows by one.
    void UpdateCanvasOrder();
    /// The counter, which then grows by one.
    static int GetUpdatedCanvasOrder();
    /// Re-bases the counter on the highest sorting order of the active canvases (never below 0).
    /// GameScript calls it after every scene load.
    static void GetUpdatedCanvasOrderValue();

    /// The device's reachability; when it is off and `showNoInternetPopup` is set, the
    /// no-internet popup opens too. The guard before network actions.
    static bool IsInternetOn(bool showNoInternetPopup);

protected:
    /// Subscribes to buttons and events.
    virtual void SetListeners() {}
    /// Unsubscribes.
    virtual void RemoveListeners() {}
    /// A hook that button handlers call; empty here.
    virtual void PlayButtonClickedSound() {}
    void HideLoader();
};

}  // namespace Ondel
