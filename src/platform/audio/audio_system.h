#pragma once

#include "platform/core/engine_system.h"

namespace Platform {

class AudioBackend;

/// Connects audio sources to a backend and advances it once per frame on real time, so sound
/// keeps its pace while the game is slowed or paused. One at a time; without one, sources
/// play nothing and never report playing. Must be removed from the engine before it goes.
class AudioSystem final : public EngineSystem {
public:
    /// The backend must outlive the system.
    explicit AudioSystem(AudioBackend& audioBackend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    void OnFrameStart() override;

    AudioBackend& Backend() const { return *backend; }

private:
    AudioBackend* backend;

    static AudioSystem* current;
};

}  // namespace Platform
