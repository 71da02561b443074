#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"

namespace Platform {

class GameObject;

/// Named triggers that start clips. A clip is code the scene builder registers (a tween, a
/// sprite swap) and runs on the animator's object. Setting a trigger that has a clip runs the
/// clip and consumes the trigger; while the animator is not active and enabled the trigger
/// waits and its clip runs when it becomes so. A trigger with no clip stays set until reset.
class Animator final : public Behaviour {
public:
    using Clip = std::function<void(GameObject&)>;

    /// Registers (or replaces) the clip of `trigger`.
    void AddClip(std::string trigger, Clip clip);
    bool HasClip(std::string_view trigger) const;

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    /// True while the trigger is set and not yet consumed.
    bool GetTrigger(std::string_view trigger) const;
    /// The trigger whose clip ran last; empty before the first.
    const std::string& CurrentState() const { return currentState; }

protected:
    void OnEnable() override;

private:
    struct ClipEntry {
        std::string trigger;
        Clip clip;
    };

    const ClipEntry* FindClip(std::string_view trigger) const;
    /// Runs and consumes every set trigger that has a clip, in the order they were set.
    void ConsumeTriggers();

    std::vector<ClipEntry> clips;
    std::vector<std::string> setTriggers;
    std::string currentState;
    bool isConsuming = false;
};

}  // namespace Platform
