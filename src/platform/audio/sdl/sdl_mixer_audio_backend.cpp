#include "platform/audio/sdl/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace Platform {
namespace {

constexpr int kMixerFrequency = AudioClip::kSampleRate;
constexpr int kMixerChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a shot to follow the tap.
constexpr int kMixerChunkFrames = 1024;
constexpr int kFirstChannelCount = 16;
constexpr int kMaxChannelCount = 256;

// Not run state: whether the mixer device is open, which outlives a boot.
bool isOpen = false;

// SDL_mixer stores the pause as the tick count, so a pause in the first millisecond after SDL
// starts (tick 0) does not hold (SdlMixerAudioBackendTest.APausedVoiceHoldsUntilResumed, run on
// its own). Waiting out that millisecond is enough.
void PauseChannel(int channel) {
    Mix_Pause(channel);
    if (Mix_Paused(channel) == 0 && Mix_Playing(channel) != 0) {
        SDL_Delay(1);
        Mix_Pause(channel);
    }
}

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct SdlMixerAudioBackend::State {
    /// A clip in the device's format, made on its first play.
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;
    };

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        const Converted* converted = nullptr;
        int channel = -1;
        bool isLooping = false;
        bool isPaused = false;
        float volume = 0.0f;
        double position = 0.0;
        // The mixer keeps a pointer to it while the channel plays.
        Mix_Chunk chunk{};
        // Started part-way into a loop: the first pass plays the rest of the clip, then the
        // whole clip loops from the next Update.
        bool isLoopPending = false;
    };

    int deviceFrequency = kMixerFrequency;
    Uint16 deviceFormat = AUDIO_S16SYS;
    int deviceChannels = kMixerChannels;
    int bytesPerFrame = 4;
    std::unordered_map<const AudioClip*, Converted> converted;
    std::map<VoiceId, Voice> voices;
    std::vector<VoiceId> channelVoices;
    VoiceId lastId = 0;
    bool hasWarnedNoChannel = false;

    const Converted* Convert(const std::shared_ptr<const AudioClip>& clip);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int FreeChannel();
    /// Plays `voice` on its channel from `seconds`; false when nothing is left to play.
    bool PlayFrom(Voice& voice, double seconds);
    /// The mixer is done with it: a one-time clip ended, or it was halted.
    bool IsFinished(const Voice& voice) const;
    void Release(std::map<VoiceId, Voice>::iterator it);
};

const SdlMixerAudioBackend::State::Converted* SdlMixerAudioBackend::State::Convert(
    const std::shared_ptr<const AudioClip>& clip) {
    auto found = converted.find(clip.get());
    // Same address, new clip: the old one is gone and so is every voice that played it.
    if (found != converted.end() && found->second.clip.lock() == clip) return &found->second;

    Converted entry;
    entry.clip = clip;
    const auto& samples = clip->Samples();
    size_t sourceBytes = samples.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                          clip->SampleRate(), deviceFormat, static_cast<Uint8>(deviceChannels),
                          deviceFrequency) < 0) {
        LOG_WARNING("audio", "cannot convert clip " + clip->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    if (cvt.needed == 0) {
        entry.bytes.resize(sourceBytes);
        std::memcpy(entry.bytes.data(), samples.data(), sourceBytes);
    } else {
        entry.bytes.resize(sourceBytes * static_cast<size_t>(cvt.len_mult));
        std::memcpy(entry.bytes.data(), samples.data(), sourceBytes);
        cvt.buf = entry.bytes.data();
        cvt.len = static_cast<int>(sourceBytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            LOG_WARNING("audio", "cannot convert clip " + clip->Name() + ": " + SDL_GetError());
            return nullptr;
        }
        entry.bytes.resize(static_cast<size_t>(cvt.len_cvt));
    }
    entry.bytes.resize(entry.bytes.size() -
                       entry.bytes.size() % static_cast<size_t>(bytesPerFrame));
    Converted& stored = converted[clip.get()] = std::move(entry);
    return &stored;
}

SdlMixerAudioBackend::State::Voice* SdlMixerAudioBackend::State::Find(VoiceId id) {
    auto it = voices.find(id);
    return it != voices.end() ? &it->second : nullptr;
}

const SdlMixerAudioBackend::State::Voice* SdlMixerAudioBackend::State::Find(VoiceId id) const {
    auto it = voices.find(id);
    return it != voices.end() ? &it->second : nullptr;
}

bool SdlMixerAudioBackend::State::IsFinished(const Voice& voice) const {
    return !voice.isLoopPending && Mix_Playing(voice.channel) == 0;
}

void SdlMixerAudioBackend::State::Release(std::map<VoiceId, Voice>::iterator it) {
    Mix_HaltChannel(it->second.channel);
    channelVoices[static_cast<size_t>(it->second.channel)] = 0;
    voices.erase(it);
}

int SdlMixerAudioBackend::State::FreeChannel() {
    for (auto it = voices.begin(); it != voices.end();) {
        if (IsFinished(it->second)) {
            auto finished = it++;
            Release(finished);
        } else {
            ++it;
        }
    }
    for (size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == 0) return static_cast<int>(channel);
    }
    int count = static_cast<int>(channelVoices.size());
    if (count >= kMaxChannelCount) {
        if (!hasWarnedNoChannel) {
            LOG_WARNING("audio",
                        "all " + std::to_string(count) + " mixer channels busy; sounds dropped");
            hasWarnedNoChannel = true;
        }
        return -1;
    }
    int grown = std::min(kMaxChannelCount, count * 2);
    Mix_AllocateChannels(grown);
    channelVoices.resize(static_cast<size_t>(grown), 0);
    return count;
}

bool SdlMixerAudioBackend::State::PlayFrom(Voice& voice, double seconds) {
    const std::vector<Uint8>& bytes = voice.converted->bytes;
    double frames = std::floor(std::max(0.0, seconds) * deviceFrequency);
    size_t offset =
        std::min(bytes.size(), static_cast<size_t>(frames) * static_cast<size_t>(bytesPerFrame));
    if (offset == bytes.size()) {
        if (!voice.isLooping) return false;
        offset = 0;
    }
    voice.chunk.allocated = 0;
    voice.chunk.abuf = const_cast<Uint8*>(bytes.data() + offset);
    voice.chunk.alen = static_cast<Uint32>(bytes.size() - offset);
    voice.chunk.volume = MIX_MAX_VOLUME;
    voice.isLoopPending = voice.isLooping && offset > 0;
    int loops = voice.isLooping && offset == 0 ? -1 : 0;
    // Held voices start silent and paused, so a seek while paused makes no blip.
    Mix_Volume(voice.channel, voice.isPaused ? 0 : ToMixVolume(voice.volume));
    if (Mix_PlayChannel(voice.channel, &voice.chunk, loops) < 0) {
        LOG_WARNING("audio", "cannot play " + voice.clip->Name() + ": " + Mix_GetError());
        voice.isLoopPending = false;
        return false;
    }
    if (voice.isPaused) {
        PauseChannel(voice.channel);
        Mix_Volume(voice.channel, ToMixVolume(voice.volume));
    }
    voice.position =
        static_cast<double>(offset / static_cast<size_t>(bytesPerFrame)) / deviceFrequency;
    return true;
}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
    if (isOpen) {
        LOG_WARNING("audio", "the audio device is open already");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LOG_WARNING("audio", std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16SYS, kMixerChannels, kMixerChunkFrames) != 0) {
        LOG_WARNING("audio", std::string("no audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto opened = std::make_unique<State>();
    int channels = 0;
    Mix_QuerySpec(&opened->deviceFrequency, &opened->deviceFormat, &channels);
    opened->deviceChannels = channels;
    opened->bytesPerFrame = std::max(1, SDL_AUDIO_BITSIZE(opened->deviceFormat) / 8 * channels);
    Mix_AllocateChannels(kFirstChannelCount);
    opened->channelVoices.assign(kFirstChannelCount, 0);
    isOpen = true;
    LOG_INFO("audio", std::string("audio open on ") + SDL_GetCurrentAudioDriver() + " at " +
                          std::to_string(opened->deviceFrequency) + " Hz");
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::move(opened)));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<State> openedState)
    : state(std::move(openedState)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Halt before the chunks go: the mixer thread reads them until then.
    Mix_HaltChannel(-1);
    state->voices.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    isOpen = false;
}

VoiceId SdlMixerAudioBackend::Start(std::shared_ptr<const AudioClip> clip,
                                    const VoiceSettings& settings) {
    if (!clip || clip->FrameCount() == 0) return 0;
    const State::Converted* converted = state->Convert(clip);
    if (converted == nullptr || converted->bytes.empty()) return 0;
    int channel = state->FreeChannel();
    if (channel < 0) return 0;

    VoiceId id = ++state->lastId;
    State::Voice& voice = state->voices[id];
    voice.clip = std::move(clip);
    voice.converted = converted;
    voice.channel = channel;
    voice.isLooping = settings.isLooping;
    voice.volume = std::clamp(settings.volume, 0.0f, 1.0f);
    state->channelVoices[static_cast<size_t>(channel)] = id;
    if (!state->PlayFrom(voice, settings.startSeconds)) {
        state->Release(state->voices.find(id));
        return 0;
    }
    return id;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    auto it = state->voices.find(voice);
    if (it != state->voices.end()) state->Release(it);
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
    State::Voice* found = state->Find(voice);
    if (found == nullptr || found->isPaused) return;
    found->isPaused = true;
    PauseChannel(found->channel);
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
    State::Voice* found = state->Find(voice);
    if (found == nullptr || !found->isPaused) return;
    found->isPaused = false;
    Mix_Resume(found->channel);
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    State::Voice* found = state->Find(voice);
    if (found == nullptr) return;
    found->volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(found->channel, ToMixVolume(found->volume));
}

void SdlMixerAudioBackend::Seek(VoiceId voice, double seconds) {
    auto it = state->voices.find(voice);
    if (it == state->voices.end()) return;
    Mix_HaltChannel(it->second.channel);
    if (!state->PlayFrom(it->second, seconds)) state->Release(it);
}

bool SdlMixerAudioBackend::IsAlive(VoiceId voice) const {
    const State::Voice* found = state->Find(voice);
    return found != nullptr && !state->IsFinished(*found);
}

bool SdlMixerAudioBackend::IsPaused(VoiceId voice) const {
    return IsAlive(voice) && state->Find(voice)->isPaused;
}

double SdlMixerAudioBackend::Position(VoiceId voice) const {
    return IsAlive(voice) ? state->Find(voice)->position : 0.0;
}

float SdlMixerAudioBackend::Volume(VoiceId voice) const {
    return IsAlive(voice) ? state->Find(voice)->volume : 0.0f;
}

int SdlMixerAudioBackend::AliveVoiceCount() const {
    return static_cast<int>(
        std::count_if(state->voices.begin(), state->voices.end(),
                      [this](const auto& entry) { return !state->IsFinished(entry.second); }));
}

void SdlMixerAudioBackend::Update(double realSeconds) {
    for (auto it = state->voices.begin(); it != state->voices.end();) {
        State::Voice& voice = it->second;
        if (voice.isLoopPending && Mix_Playing(voice.channel) == 0) {
            // The rest of the first pass is over; from here the whole clip loops.
            voice.isLoopPending = false;
            voice.position = 0.0;
            voice.chunk.abuf = const_cast<Uint8*>(voice.converted->bytes.data());
            voice.chunk.alen = static_cast<Uint32>(voice.converted->bytes.size());
            Mix_PlayChannel(voice.channel, &voice.chunk, -1);
            ++it;
            continue;
        }
        if (state->IsFinished(voice)) {
            auto finished = it++;
            state->Release(finished);
            continue;
        }
        if (!voice.isPaused) {
            double length = voice.clip->Length();
            voice.position += std::max(0.0, realSeconds);
            voice.position = voice.isLooping ? std::fmod(voice.position, length)
                                             : std::min(voice.position, length);
        }
        ++it;
    }
    std::erase_if(state->converted, [](const auto& entry) { return entry.second.clip.expired(); });
}

int SdlMixerAudioBackend::ChannelCount() const {
    return static_cast<int>(state->channelVoices.size());
}

}  // namespace Platform
