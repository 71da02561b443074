#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace Platform {

void Animator::AddClip(std::string trigger, Clip clip) {
    for (ClipEntry& entry : clips) {
        if (entry.trigger == trigger) {
            entry.clip = std::move(clip);
            return;
        }
    }
    clips.push_back({std::move(trigger), std::move(clip)});
}

bool Animator::HasClip(std::string_view trigger) const {
    return FindClip(trigger) != nullptr;
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!GetTrigger(trigger)) setTriggers.emplace_back(trigger);
    if (IsActiveAndEnabled()) ConsumeTriggers();
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(setTriggers, [trigger](const std::string& name) { return name == trigger; });
}

bool Animator::GetTrigger(std::string_view trigger) const {
    return std::find(setTriggers.begin(), setTriggers.end(), trigger) != setTriggers.end();
}

void Animator::OnEnable() {
    ConsumeTriggers();
}

const Animator::ClipEntry* Animator::FindClip(std::string_view trigger) const {
    for (const ClipEntry& entry : clips) {
        if (entry.trigger == trigger) return &entry;
    }
    return nullptr;
}

void Animator::ConsumeTriggers() {
    // A clip may set or reset triggers, or switch the object off: take one trigger at a time
    // and look again after each clip. Triggers set by a clip are picked up by this loop.
    if (isConsuming) return;
    isConsuming = true;
    for (;;) {
        auto due = std::find_if(setTriggers.begin(), setTriggers.end(),
                                [this](const std::string& name) { return HasClip(name); });
        if (!IsActiveAndEnabled() || due == setTriggers.end()) break;
        std::string trigger = std::move(*due);
        setTriggers.erase(due);
        currentState = trigger;
        // Copied: the clip may replace itself through AddClip.
        Clip clip = FindClip(trigger)->clip;
        if (clip) clip(gameObject());
    }
    isConsuming = false;
}

}  // namespace Platform
