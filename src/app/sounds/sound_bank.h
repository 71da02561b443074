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
    /// Every clip with its length, each synthesised on its first play through a real device or
    /// by PrepareAhead; a silent run makes none.
    static SoundBank Build();
    /// The same clips, all synthesised now.
    static SoundBank BuildNow();
    /// One bank for the whole process, made on first use. Clips never change, so sharing them
    /// between boots carries no state over.
    static const SoundBank& Shared();

    /// Null for a name the bank does not hold.
    std::shared_ptr<const Platform::AudioClip> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const Platform::AudioClip>>& Clips() const { return clips; }

    /// Synthesises every clip on a thread of their own, the music loops first, so that no first
    /// play holds up a frame (a loop takes tens of milliseconds, the longest effects several).
    /// Join the thread before the process ends.
    std::thread PrepareAhead() const;

private:
    std::vector<std::shared_ptr<const Platform::AudioClip>> clips;
};

}  // namespace App
