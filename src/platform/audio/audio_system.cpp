#include "platform/audio/audio_system.h"

#include <cassert>

#include "platform/audio/audio_backend.h"
#include "platform/core/time.h"

namespace Platform {

// Not run state: set and cleared by the lifetime of the one it points at.
AudioSystem* AudioSystem::current = nullptr;

AudioSystem::AudioSystem(AudioBackend& audioBackend) : backend(&audioBackend) {
    assert(current == nullptr && "a second AudioSystem: destroy the first one before");
    current = this;
}

AudioSystem::~AudioSystem() {
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

void AudioSystem::OnFrameStart() {
    backend->Update(Time::UnscaledDeltaTime());
}

}  // namespace Platform
