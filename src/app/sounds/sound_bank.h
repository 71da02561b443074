#pragma once

#include <memory>
#include <string_view>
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
    /// Synthesises every clip (a fraction of a second of work).
    static SoundBank Build();
    /// One bank for the whole process, built on first use. Clips never change, so sharing them
    /// between boots carries no state over.
    static const SoundBank& Shared();

    /// Null for a name the bank does not hold.
    std::shared_ptr<const Platform::AudioClip> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const Platform::AudioClip>>& Clips() const { return clips; }

private:
    std::vector<std::shared_ptr<const Platform::AudioClip>> clips;
};

}  // namespace App
