#include "app/sounds/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent/silent_audio_backend.h"
#include "support/game_app_fixture.h"

namespace {

using App::SoundBank;
using Platform::AudioClip;

constexpr int kFullScale = 32767;
// A sound that starts or stops further from zero than this clicks.
constexpr int kSeamTolerance = kFullScale / 100;

const std::vector<std::string> kGameSounds = {
    "main_bg",      "boss_bg",         "btn_click",    "reward_collect", "hand_shooting",
    "coin_collect", "powerup_collect", "emoji_bounce", "split_burst",    "leaderboard",
    "level_fail",   "level_win",       "popup_open",   "popup_close",
};
const std::vector<std::string> kFrameworkSounds = {"button_press", "add_coins", "add_coins_chord"};

struct MusicLoop {
    const char* name;
    int64_t framesPerBar;
};
// 4/4 at 126 and 150 beats per minute.
constexpr MusicLoop kMusic[] = {{"main_bg", 84000}, {"boss_bg", 70560}};

uint64_t Hash(const AudioClip& clip) {
    uint64_t hash = 14695981039346656037ull;
    for (int16_t sample : clip.Samples()) {
        auto bits = static_cast<uint16_t>(sample);
        for (int shift : {0, 8}) {
            hash ^= (bits >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int16_t sample : clip.Samples()) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(clip.Samples().size())) / kFullScale;
}

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (int16_t sample : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

class SoundBankTest : public testing::Test {
protected:
    static void SetUpTestSuite() { bank = new SoundBank(SoundBank::Build()); }
    static void TearDownTestSuite() {
        delete bank;
        bank = nullptr;
    }

    static std::vector<std::string> AllNames() {
        std::vector<std::string> names = kGameSounds;
        names.insert(names.end(), kFrameworkSounds.begin(), kFrameworkSounds.end());
        return names;
    }

    static SoundBank* bank;
};

SoundBank* SoundBankTest::bank = nullptr;

TEST_F(SoundBankTest, HoldsEverySoundByNameAndNothingElse) {
    std::vector<std::string> names = AllNames();
    for (const std::string& name : names) {
        auto clip = bank->Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100);
    }
    EXPECT_EQ(bank->Clips().size(), names.size());
    EXPECT_EQ(bank->Find("Main_bg"), nullptr) << "names are exact";
}

TEST_F(SoundBankTest, EverySoundIsAudibleAndNoneClips) {
    for (const auto& clip : bank->Clips()) {
        SCOPED_TRACE(clip->Name());
        EXPECT_GT(Rms(*clip), 0.02);
        EXPECT_LT(Peak(*clip), kFullScale * 95 / 100);
    }
}

TEST_F(SoundBankTest, EffectsAreShortAndStartAndEndAtSilence) {
    for (const auto& clip : bank->Clips()) {
        if (clip->Name() == "main_bg" || clip->Name() == "boss_bg") continue;
        SCOPED_TRACE(clip->Name());
        EXPECT_LT(clip->Length(), 2.5);
        EXPECT_LE(std::abs(clip->Samples().front()), kSeamTolerance);
        EXPECT_LE(std::abs(clip->Samples().back()), kSeamTolerance);
    }
}

TEST_F(SoundBankTest, TheShotIsBriefAndQuieterThanThePickUps) {
    // Fired several times a second: a long or loud shot piles up into a drone.
    auto shot = bank->Find("hand_shooting");
    EXPECT_LT(shot->Length(), 0.15);
    EXPECT_LT(Peak(*shot), Peak(*bank->Find("coin_collect")));
}

TEST_F(SoundBankTest, MusicLoopsAreWholeBarsAndJoinSeamlessly) {
    for (const MusicLoop& music : kMusic) {
        SCOPED_TRACE(music.name);
        auto clip = bank->Find(music.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 8.0);
        EXPECT_LE(clip->Length(), 16.0);
        EXPECT_EQ(clip->FrameCount() % music.framesPerBar, 0);

        const auto& samples = clip->Samples();
        int first = samples.front();
        int last = samples.back();
        EXPECT_LE(std::abs(first), kSeamTolerance);
        EXPECT_LE(std::abs(last), kSeamTolerance);
        // Across the seam the wave moves no more than it does between two samples inside.
        int largestStep = 0;
        for (size_t i = 1; i < samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        }
        EXPECT_LE(std::abs(first - last), largestStep);
        EXPECT_LE(std::abs(first - last), kSeamTolerance);
    }
}

TEST_F(SoundBankTest, TheBossThemeIsFasterAndDarker) {
    auto main = bank->Find("main_bg");
    auto boss = bank->Find("boss_bg");
    EXPECT_LT(boss->FrameCount() / 8, main->FrameCount() / 8) << "a shorter bar is a faster tempo";

    // Darker: a smaller share of its energy lies above about 2 kHz.
    auto brightness = [](const AudioClip& clip) {
        const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * 2000.0 / clip.SampleRate());
        double lows = 0.0;
        double high = 0.0;
        double total = 0.0;
        for (int16_t sample : clip.Samples()) {
            lows += alpha * (sample - lows);
            high += (sample - lows) * (sample - lows);
            total += static_cast<double>(sample) * sample;
        }
        return high / total;
    };
    EXPECT_LT(brightness(*boss), brightness(*main));
}

TEST_F(SoundBankTest, TwoBuildsGiveTheSameSamples) {
    SoundBank again = SoundBank::Build();
    ASSERT_EQ(again.Clips().size(), bank->Clips().size());
    for (size_t i = 0; i < again.Clips().size(); ++i) {
        EXPECT_EQ(Hash(*again.Clips()[i]), Hash(*bank->Clips()[i])) << again.Clips()[i]->Name();
    }
}

TEST_F(SoundBankTest, TheSharedBankIsBuiltOnce) {
    const SoundBank& shared = SoundBank::Shared();
    EXPECT_EQ(&shared, &SoundBank::Shared());
    EXPECT_EQ(shared.Find("main_bg"), SoundBank::Shared().Find("main_bg"));
    EXPECT_EQ(Hash(*shared.Find("level_win")), Hash(*bank->Find("level_win")));
}

TEST(SoundBankDeferredTest, EachClipIsMadeOnItsFirstUseAsTheEagerBuildMakesIt) {
    SoundBank deferred = SoundBank::Build();
    SoundBank eager = SoundBank::BuildNow();
    ASSERT_EQ(deferred.Clips().size(), eager.Clips().size());
    for (const auto& clip : deferred.Clips()) EXPECT_FALSE(clip->IsReady()) << clip->Name();

    for (size_t i = 0; i < deferred.Clips().size(); ++i) {
        const auto& late = deferred.Clips()[i];
        const auto& early = eager.Clips()[i];
        SCOPED_TRACE(early->Name());
        ASSERT_EQ(late->Name(), early->Name());
        // The length is right before the samples exist: a silent run times the clip by it.
        EXPECT_EQ(late->FrameCount(), early->FrameCount());
        EXPECT_EQ(late->Samples(), early->Samples());
        EXPECT_TRUE(late->IsReady());
        // One clip at a time: the next ones are still not made.
        for (size_t next = i + 1; next < deferred.Clips().size(); ++next) {
            EXPECT_FALSE(deferred.Clips()[next]->IsReady()) << deferred.Clips()[next]->Name();
        }
    }
}

TEST(SoundBankDeferredTest, PreparingAheadMakesEveryClipOnAnotherThread) {
    SoundBank bank = SoundBank::Build();
    std::thread preparation = bank.PrepareAhead();
    // Asked for meanwhile, a clip is the same samples, made once.
    const std::vector<int16_t>& music = bank.Find("main_bg")->Samples();
    preparation.join();
    for (const auto& clip : bank.Clips()) EXPECT_TRUE(clip->IsReady()) << clip->Name();
    EXPECT_EQ(&music, &bank.Find("main_bg")->Samples());
    EXPECT_EQ(music, SoundBank::BuildNow().Find("main_bg")->Samples());
}

// The whole game, headless and played by the bot through menus, levels and their sounds:
// silent voices start and end on time, and not one clip is synthesised.
class SilentRunSoundTest : public Testing::GameAppTest {
protected:
    SilentRunSoundTest() {
        setup.isAutoplay = true;
        // Another case in this process may have made some clips already.
        for (const auto& clip : SoundBank::Shared().Clips()) readyBefore.push_back(clip->IsReady());
    }

    std::vector<bool> readyBefore;
};

TEST_F(SilentRunSoundTest, PlaysItsSoundsSilentlyAndSynthesisesNone) {
    std::vector<std::string> played;
    RunUntil(
        [&played] {
            auto* audio = Platform::AudioSystem::Current();
            auto* silent = audio != nullptr
                               ? dynamic_cast<Platform::SilentAudioBackend*>(&audio->Backend())
                               : nullptr;
            if (silent == nullptr) return false;
            for (const auto& voice : silent->Voices()) {
                if (std::find(played.begin(), played.end(), voice.clipName) == played.end()) {
                    played.push_back(voice.clipName);
                }
            }
            return false;
        },
        6000);
    EXPECT_NE(std::find(played.begin(), played.end(), "main_bg"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "hand_shooting"), played.end());
    // No case synthesises the shared music, so it cannot have been made before the boot.
    EXPECT_FALSE(SoundBank::Shared().Find("main_bg")->IsReady());
    for (size_t i = 0; i < SoundBank::Shared().Clips().size(); ++i) {
        const auto& clip = SoundBank::Shared().Clips()[i];
        EXPECT_EQ(clip->IsReady(), readyBefore[i]) << clip->Name();
    }
}

}  // namespace
