#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/behaviour.h"

namespace Platform {

class AudioClip;

/// An audio player on an object, as the engine's AudioSource: one clip played from the start,
/// looped or once, plus overlapping one-shots. Volume and mute apply at once, also to what is
/// already playing; a muted source still plays, silently, and reports playing. Switching the
/// object off (or disabling or destroying the source) stops it. Plays through the current
/// AudioSystem; without one it plays nothing.
class AudioSource final : public Behaviour {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    /// A new clip stops what the source is playing, one-shots aside.
    void SetClip(std::shared_ptr<const AudioClip> newClip);

    /// Takes effect at the next Play.
    bool IsLooping() const { return isLooping; }
    void SetLoop(bool loop) { isLooping = loop; }
    float Volume() const { return volume; }
    /// Clamped to 0..1.
    void SetVolume(float newVolume);
    bool IsMuted() const { return isMuted; }
    void SetMute(bool mute);
    /// Play when the source starts, and again each time it is enabled after that.
    bool PlaysOnAwake() const { return playsOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { playsOnAwake = playOnAwake; }

    /// Plays the clip from the start (or from a position set while stopped); a playing clip
    /// restarts. A warning when the source is not active and enabled.
    void Play();
    /// Stops the clip and the one-shots; the next Play starts from the beginning.
    void Stop();
    /// Holds the clip and the one-shots where they are; IsPlaying turns false.
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding (muted counts, paused does not).
    bool IsPlaying() const;
    /// Plays `oneShotClip` once over whatever the source plays, at volume × `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);

    /// Seconds into the clip: of the playing (or paused) clip, else where the next Play starts.
    double PlaybackTime() const;
    /// Seeks the playing clip, or sets where the next Play starts; 0 rewinds to the start.
    void SetPlaybackTime(double seconds);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice = 0;
        float volumeScale = 1.0f;
    };

    AudioBackend* Backend() const;
    float EffectiveVolume() const;
    void ApplyVolume();
    void StopVoices();
    /// Drops one-shots that have finished.
    void PruneOneShots() const;

    std::shared_ptr<const AudioClip> clip;
    bool isLooping = false;
    float volume = 1.0f;
    bool isMuted = false;
    bool playsOnAwake = false;
    bool isPaused = false;
    bool hasStarted = false;
    double nextStartSeconds = 0.0;
    VoiceId voice = 0;
    mutable std::vector<OneShot> oneShots;
};

}  // namespace Platform
