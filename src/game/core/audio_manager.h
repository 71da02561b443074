#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace Platform {
class AudioClip;
class AudioSource;
}  // namespace Platform

namespace Brolt {

/// One sound of a group, set in the scene; `source` is made when the manager is created.
struct Sound {
    std::string name;
    std::shared_ptr<const Platform::AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    Platform::Handle<Platform::AudioSource> source;
};

/// Every sound of the game in five groups; plays by group and name, fades the music and applies
/// the music and sound switches. One lives for the whole run (a second copy destroys itself).
class AudioManager : public Platform::Behaviour {
public:
    enum class SoundType {
        BgMusics = 0,
        ButtonClickSounds = 1,
        PlayerSounds = 2,
        EnemySounds = 3,
        OtherSounds = 4
    };

    /// The live manager, or empty.
    static Platform::Handle<AudioManager> instance;

    std::vector<std::vector<Sound>*> allSounds;
    std::vector<Sound> bgMusics;
    std::vector<Sound> buttonClickSounds;
    std::vector<Sound> playerSounds;
    std::vector<Sound> enemySounds;
    std::vector<Sound> otherSounds;

    std::string mainBg = "main_bg";
    std::string bossBg = "boss_bg";
    std::string btnClick = "btn_click";
    std::string rewardCollect = "reward_collect";
    std::string handShooting = "hand_shooting";
    std::string coinCollect = "coin_collect";
    std::string powerupCollect = "powerup_collect";
    std::string emojiBounce = "emoji_bounce";
    std::string split_burst = "split_burst";
    std::string leaderboard = "leaderboard";
    std::string levelFail = "level_fail";
    std::string levelWin = "level_win";
    std::string popupOpen = "popup_open";
    std::string popupClose = "popup_close";

    float maxVolume = 0.7f;

    /// Starts the named sound of the group from the beginning (restarts it if playing).
    void Play(SoundType type, const std::string& name);
    /// Starts the named sound unless it is already playing.
    void PlayMusic(SoundType type, const std::string& name);
    /// Fades every background music to silence over `duration` s of game time, then stops it
    /// and sets its volume back; 0 stops at once.
    void StopMusic(float duration);
    /// "turnon" unmutes (and rewinds) every muted music; anything else mutes them.
    void MusicOnOff(const std::string& state);
    /// "turnon" unmutes every other sound whose name has no "bg"; anything else mutes them.
    void SoundOnOff(const std::string& state);

protected:
    void Awake() override;

private:
    std::vector<Sound>& Group(SoundType type);
    /// The first sound of the group with that name; null (warned once per name) if none.
    Sound* Find(SoundType type, const std::string& name);
    Platform::Routine FadeOutRoutine(Platform::Handle<Platform::AudioSource> source,
                                     float duration);

    std::vector<std::string> reportedMissingNames;
};

}  // namespace Brolt
