#include "app/sounds/sound_bank.h"

#include <functional>

#include "app/sounds/music_loops.h"
#include "app/sounds/sound_effects.h"
#include "platform/audio/audio_clip.h"

namespace App {
namespace {

using Platform::Synth::SampleBuffer;

// Loudest sample of each kind of sound. Several sounds and the music play at once and the
// mixer adds them, so no clip gets near full scale; sounds that repeat fast sit lowest.
constexpr float kMusicPeak = 0.5f;
constexpr float kEffectPeak = 0.7f;
constexpr float kUiPeak = 0.55f;
constexpr float kRepeatedEffectPeak = 0.4f;
// How far before the downbeat a loop may start to begin on a zero crossing: 10 ms, far below
// what anyone hears as late, and wide enough to always find a quiet crossing.
constexpr size_t kLoopSearchFrames = 441;

struct Recipe {
    const char* name;
    std::function<SampleBuffer()> build;
    float peak;
    bool isLoop;
};

std::shared_ptr<const Platform::AudioClip> Make(const Recipe& recipe) {
    SampleBuffer buffer = recipe.build();
    if (recipe.isLoop) buffer.RemoveDcOffset();
    buffer.Normalise(recipe.peak);
    if (recipe.isLoop) buffer.RotateToZeroCrossing(kLoopSearchFrames);
    return buffer.ToClip(recipe.name);
}

}  // namespace

SoundBank SoundBank::Build() {
    const Recipe recipes[] = {
        {"main_bg", MusicLoops::MainTheme, kMusicPeak, true},
        {"boss_bg", MusicLoops::BossTheme, kMusicPeak, true},
        {"btn_click", SoundEffects::ButtonClick, kUiPeak, false},
        {"reward_collect", SoundEffects::RewardCollect, kEffectPeak, false},
        {"hand_shooting", SoundEffects::HandShooting, kRepeatedEffectPeak, false},
        {"coin_collect", SoundEffects::CoinCollect, kEffectPeak, false},
        {"powerup_collect", SoundEffects::PowerupCollect, kEffectPeak, false},
        {"emoji_bounce", SoundEffects::EmojiBounce, kRepeatedEffectPeak, false},
        {"split_burst", SoundEffects::SplitBurst, kEffectPeak, false},
        {"leaderboard", SoundEffects::Leaderboard, kEffectPeak, false},
        {"level_fail", SoundEffects::LevelFail, kEffectPeak, false},
        {"level_win", SoundEffects::LevelWin, kEffectPeak, false},
        {"popup_open", SoundEffects::PopupOpen, kUiPeak, false},
        {"popup_close", SoundEffects::PopupClose, kUiPeak, false},
        {"button_press", SoundEffects::ButtonPress, kUiPeak, false},
        {"add_coins", SoundEffects::AddCoins, kUiPeak, false},
        {"add_coins_chord", SoundEffects::AddCoinsChord, kUiPeak, false},
    };
    SoundBank bank;
    for (const Recipe& recipe : recipes) bank.clips.push_back(Make(recipe));
    return bank;
}

const SoundBank& SoundBank::Shared() {
    static const SoundBank shared = Build();
    return shared;
}

std::shared_ptr<const Platform::AudioClip> SoundBank::Find(std::string_view name) const {
    for (const auto& clip : clips) {
        if (clip->Name() == name) return clip;
    }
    return nullptr;
}

}  // namespace App
