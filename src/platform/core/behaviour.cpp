#include "platform/core/behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace Platform {

Behaviour::~Behaviour() {
    if (!routines.empty() && Engine::IsBooted()) Engine::Current().Routines().StopAllOf(*this);
    if (isLive && Engine::IsBooted()) Engine::Current().OnBehaviourDead(*this);
}

Transform& Behaviour::transform() const { return owner->transform(); }

void Behaviour::SetEnabled(bool enabled) {
    if (isEnabled == enabled) return;
    isEnabled = enabled;
    Refresh();
}

std::string Behaviour::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string_view text = status == 0 && demangled ? demangled.get() : mangled;
    // Copied rather than replaced in place: GCC 12 at -O3 flags string::replace here with a false
    // -Wrestrict, which breaks Release builds with warnings as errors.
    std::string dotted;
    dotted.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "::") {
            dotted += '.';
            ++i;
        } else {
            dotted += text[i];
        }
    }
    return dotted;
}

std::string Behaviour::DisplayText() const { return owner->Name() + " (" + TypeName() + ")"; }

RoutineId Behaviour::StartCoroutine(Routine routine) {
    if (!IsObjectLive()) {
        LOG_ERROR("engine", "Coroutine couldn't be started because the game object '" +
                                owner->Name() + "' is inactive");
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { Engine::Current().Routines().Stop(id); }

void Behaviour::StopAllCoroutines() { Engine::Current().Routines().StopAllOf(*this); }

bool Behaviour::IsRoutineRunning(RoutineId id) const {
    return Engine::Current().Routines().IsRunning(id);
}

bool Behaviour::IsObjectLive() const {
    const Scene* scene = owner->GetScene();
    return !isDestroyed && scene != nullptr && scene->IsLoaded() && owner->ActiveInHierarchy();
}

bool Behaviour::ShouldBeLive() const { return isEnabled && IsObjectLive(); }

void Behaviour::Refresh() {
    // Awake may move or switch its own object, which refreshes us again from inside it. That
    // refresh waits for the one below, which re-reads the state once Awake has returned, so
    // OnEnable never runs inside Awake (BehaviourLifecycleTest.AwakeThatReparentsItsObject...).
    if (isInAwake) return;
    bool isObjectLive = IsObjectLive();
    if (!isObjectLive && !routines.empty()) Engine::Current().Routines().StopAllOf(*this);
    if (isObjectLive && !isAwake) {
        isAwake = true;
        isInAwake = true;
        Awake();
        isInAwake = false;
        // Awake may switch its own object off or disable itself.
        if (!IsObjectLive()) {
            if (!routines.empty()) Engine::Current().Routines().StopAllOf(*this);
        }
    }
    bool shouldBeLive = ShouldBeLive();
    if (shouldBeLive && !isLive) {
        isLive = true;
        Engine::Current().OnBehaviourLive(*this);
        OnEnable();
    } else if (!shouldBeLive && isLive) {
        isLive = false;
        Engine::Current().OnBehaviourDead(*this);
        OnDisable();
    }
}

void Behaviour::RunStart() {
    isStartScheduled = false;
    if (isStarted || !isLive) return;
    isStarted = true;
    Start();
}

void Behaviour::RunOnDestroy() {
    if (isAwake) OnDestroy();
}

}  // namespace Platform
