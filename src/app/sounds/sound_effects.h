#pragma once

#include "platform/audio/synth/sample_buffer.h"

// Recipes for the short sounds of the sound bank. Each returns the raw mix; the bank
// normalises it.
namespace App::SoundEffects {

Platform::Synth::SampleBuffer ButtonClick();
Platform::Synth::SampleBuffer ButtonPress();
Platform::Synth::SampleBuffer RewardCollect();
Platform::Synth::SampleBuffer HandShooting();
Platform::Synth::SampleBuffer CoinCollect();
Platform::Synth::SampleBuffer PowerupCollect();
Platform::Synth::SampleBuffer EmojiBounce();
Platform::Synth::SampleBuffer SplitBurst();
Platform::Synth::SampleBuffer Leaderboard();
Platform::Synth::SampleBuffer LevelFail();
Platform::Synth::SampleBuffer LevelWin();
Platform::Synth::SampleBuffer PopupOpen();
Platform::Synth::SampleBuffer PopupClose();
Platform::Synth::SampleBuffer AddCoins();
Platform::Synth::SampleBuffer AddCoinsChord();

}  // namespace App::SoundEffects
