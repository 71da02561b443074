#pragma once

#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace Platform {
class AudioClip;
}

namespace App {

/// Every sound of the game, synthesised: the two music loops, the game's effects and the
/// framework's UI sounds. Nothing is loaded from disk, and the samples are the same on every
/// build and run.
class SoundBank {
public:
    /// Every clip with its length, each synthesised on its first play through a real device
    /// (a short effect takes about a millisecond; a music loop far longer, see PrepareMusic).
    static SoundBank Build();
    /// The same clips, all synthesised now.
    static SoundBank BuildNow();
    /// One bank for the whole process, made on first use. Clips never change, so sharing them
    /// between boots carries no state over.
    static const SoundBank& Shared();

    /// Null for a name the bank does not hold.
    std::shared_ptr<const Platform::AudioClip> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const Platform::AudioClip>>& Clips() const { return clips; }

    /// Synthesises the music loops on a thread of their own, so the first track to start does
    /// not hold up a frame. Join the thread before the process ends.
    std::thread PrepareMusic() const;

private:
    std::vector<std::shared_ptr<const Platform::AudioClip>> clips;
};

}  // namespace App
