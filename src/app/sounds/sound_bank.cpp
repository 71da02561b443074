#include "app/sounds/sound_bank.h"

#include <cstdint>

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
    SampleBuffer (*build)();
    float peak;
    bool isLoop;
    // Known ahead, so that a silent run can time a clip it never synthesises. A test checks
    // each against the synthesised clip.
    int64_t frames;
};

constexpr Recipe kRecipes[] = {
    {"main_bg", MusicLoops::MainTheme, kMusicPeak, true, 672000},
    {"boss_bg", MusicLoops::BossTheme, kMusicPeak, true, 564480},
    {"btn_click", SoundEffects::ButtonClick, kUiPeak, false, 1852},
    {"reward_collect", SoundEffects::RewardCollect, kEffectPeak, false, 29988},
    {"hand_shooting", SoundEffects::HandShooting, kRepeatedEffectPeak, false, 3528},
    {"coin_collect", SoundEffects::CoinCollect, kEffectPeak, false, 19404},
    {"powerup_collect", SoundEffects::PowerupCollect, kEffectPeak, false, 24696},
    {"emoji_bounce", SoundEffects::EmojiBounce, kRepeatedEffectPeak, false, 8820},
    {"split_burst", SoundEffects::SplitBurst, kEffectPeak, false, 8379},
    {"leaderboard", SoundEffects::Leaderboard, kEffectPeak, false, 40572},
    {"level_fail", SoundEffects::LevelFail, kEffectPeak, false, 99225},
    {"level_win", SoundEffects::LevelWin, kEffectPeak, false, 57330},
    {"popup_open", SoundEffects::PopupOpen, kUiPeak, false, 6174},
    {"popup_close", SoundEffects::PopupClose, kUiPeak, false, 6174},
    {"button_press", SoundEffects::ButtonPress, kUiPeak, false, 1985},
    {"add_coins", SoundEffects::AddCoins, kUiPeak, false, 8820},
    {"add_coins_chord", SoundEffects::AddCoinsChord, kUiPeak, false, 6174},
};

std::vector<int16_t> Synthesise(const Recipe& recipe) {
    SampleBuffer buffer = recipe.build();
    if (recipe.isLoop) buffer.RemoveDcOffset();
    buffer.Normalise(recipe.peak);
    if (recipe.isLoop) buffer.RotateToZeroCrossing(kLoopSearchFrames);
    return buffer.ToPcm();
}

}  // namespace

SoundBank SoundBank::Build() {
    SoundBank bank;
    for (const Recipe& recipe : kRecipes) {
        bank.clips.push_back(Platform::AudioClip::CreateDeferred(
            recipe.name, 1, recipe.frames, [&recipe] { return Synthesise(recipe); }));
    }
    return bank;
}

SoundBank SoundBank::BuildNow() {
    SoundBank bank;
    for (const Recipe& recipe : kRecipes) {
        bank.clips.push_back(Platform::AudioClip::Create(recipe.name, 1, Synthesise(recipe)));
    }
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

std::thread SoundBank::PrepareAhead() const {
    // The table lists the loops first.
    return std::thread([made = clips] {
        for (const auto& clip : made) clip->Prepare();
    });
}

}  // namespace App
