#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class AudioClip;

/// One playing instance of a clip in a backend. 0 is no voice; ids are never reused.
using VoiceId = uint64_t;

/// How a voice starts.
struct VoiceSettings {
    bool isLooping = false;
    /// 0..1, mute already applied.
    float volume = 1.0f;
    /// Seconds into the clip.
    double startSeconds = 0.0;
};

/// Where sources send their sound: the SDL_mixer device or a silent stand-in that keeps the
/// same state. Main thread only. Calls with an unknown or finished voice do nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts `clip`; returns 0 (nothing plays) for an empty clip or when no voice is free.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Moves the voice to `seconds` into its clip.
    virtual void Seek(VoiceId voice, double seconds) = 0;

    /// Started and not yet finished or stopped; a paused voice is still alive.
    virtual bool IsAlive(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    /// Seconds into the clip (within the clip for a loop); 0 for a dead voice.
    virtual double Position(VoiceId voice) const = 0;
    /// 0 for a dead voice.
    virtual float Volume(VoiceId voice) const = 0;
    virtual int AliveVoiceCount() const = 0;

    /// Once per frame with the frame's real time: advances positions and retires voices that
    /// have finished.
    virtual void Update(double realSeconds) = 0;
};

}  // namespace Platform
