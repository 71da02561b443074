#include "platform/audio/synth/envelope.h"

#include <algorithm>

namespace Platform::Synth {
namespace {

// Attack and decay as if the note were held for ever.
float HeldLevel(const Envelope& envelope, double seconds) {
    if (seconds < envelope.attackSeconds) {
        return static_cast<float>(seconds / envelope.attackSeconds);
    }
    double intoDecay = seconds - envelope.attackSeconds;
    if (intoDecay < envelope.decaySeconds) {
        // Squared fall: fast first, then easing into the sustain, as plucked strings do.
        double remaining = 1.0 - intoDecay / envelope.decaySeconds;
        return envelope.sustainLevel +
               (1.0f - envelope.sustainLevel) * static_cast<float>(remaining * remaining);
    }
    return envelope.sustainLevel;
}

}  // namespace

float Envelope::LevelAt(double seconds, double gateSeconds) const {
    if (seconds < 0.0) return 0.0f;
    double gate = std::max(0.0, gateSeconds);
    if (seconds < gate) return HeldLevel(*this, seconds);
    double intoRelease = seconds - gate;
    if (intoRelease >= releaseSeconds) return 0.0f;
    double remaining = 1.0 - intoRelease / releaseSeconds;
    return HeldLevel(*this, gate) * static_cast<float>(remaining * remaining);
}

}  // namespace Platform::Synth
