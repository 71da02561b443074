#pragma once

#include "platform/audio/synth/sample_buffer.h"

// The two music loops of the sound bank, each a whole number of bars.
namespace App::MusicLoops {

/// Bright and bouncy, C major, 126 bpm, 8 bars (about 15.2 s).
Platform::Synth::SampleBuffer MainTheme();
/// Darker and faster, D minor, 150 bpm, 8 bars (12.8 s).
Platform::Synth::SampleBuffer BossTheme();

}  // namespace App::MusicLoops
