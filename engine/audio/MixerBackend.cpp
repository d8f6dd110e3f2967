// SPDX-License-Identifier: MIT
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SilentBackend.h"
#include "engine/audio/SoundFiles.h"
#include "engine/core/Log.h"

namespace md {
namespace {

// What is asked for; the device may settle on other values, which MakeMixerBackend reads back.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;
constexpr int kStopFadeMs = 15;  // a sound cut off mid-wave clicks; a short fade does not

// SDL_mixer's device and channels belong to the whole process, so one backend holds them at a time.
bool s_deviceHeld = false;

class MixerBackend final : public AudioBackend {
public:
    MixerBackend(int rate, Uint16 format, int channels) : rate_(rate), format_(format), channels_(channels) {
        s_deviceHeld = true;
    }

    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        loaded_.clear();  // chunks and music go only once nothing plays them
        music_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s_deviceHeld = false;
    }

    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    VoiceId Play(AudioClipPtr clip, float volume, bool loop) override {
        if (!clip || clip->Empty()) return kNoVoice;
        if (loop && !clip->file().empty()) return PlayMusic(clip, volume);
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return kNoVoice;
        const Voice voice{FreeChannel(), std::clamp(volume, 0.0f, 1.0f), false};
        Mix_Volume(voice.channel, DeviceVolume(voice));  // before the first sample sounds
        if (Mix_PlayChannel(voice.channel, chunk, loop ? -1 : 0) < 0) {
            Log::Warning("Sound \"" + clip->name() + "\" could not be played: " + Mix_GetError());
            return kNoVoice;
        }
        const VoiceId id = ++lastId_;
        owners_[voice.channel] = id;
        voices_[id] = voice;
        return id;
    }

    void Stop(VoiceId id) override {
        if (id != kNoVoice && id == musicVoice_) {
            Mix_FadeOutMusic(kStopFadeMs);
            musicVoice_ = kNoVoice;
            return;
        }
        if (const Voice* v = Owned(id)) Mix_FadeOutChannel(v->channel, kStopFadeMs);
        voices_.erase(id);
    }

    void SetVolume(VoiceId id, float volume) override {
        if (Voice* v = Steered(id)) {
            v->volume = std::clamp(volume, 0.0f, 1.0f);
            ApplyVolume(id, *v);
        }
    }

    void SetMute(VoiceId id, bool muted) override {
        if (Voice* v = Steered(id)) {
            v->muted = muted;
            ApplyVolume(id, *v);
        }
    }

    bool IsPlaying(VoiceId id) const override {
        if (id != kNoVoice && id == musicVoice_) return Mix_PlayingMusic() != 0;
        auto it = voices_.find(id);
        return it != voices_.end() && Sounding(id, it->second);
    }

    // The device keeps its own time; this only forgets voices that have ended.
    void Advance(double) override {
        std::erase_if(voices_, [&](const auto& entry) { return !Sounding(entry.first, entry.second); });
        if (musicVoice_ != kNoVoice && !Mix_PlayingMusic()) musicVoice_ = kNoVoice;
    }

private:
    struct Voice {
        int channel = -1;
        float volume = 1.0f;
        bool muted = false;
    };

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };

    struct MusicFree {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };

    // A looping sound file, streamed from its file while it plays: the one music SDL_mixer plays
    // at a time. Its decoder runs on through the loop point, so the seam is as smooth as the file.
    struct LoadedMusic {
        AudioClipPtr clip;
        std::unique_ptr<Mix_Music, MusicFree> music;  // null: the file could not be opened
    };

    // A clip in the device's format. The chunk points into pcm, which it does not own.
    struct LoadedClip {
        AudioClipPtr clip;  // keeps the key's address from being reused by another clip
        std::vector<Uint8> pcm;
        // Declared last so that it is destroyed before the buffer it points into.
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };

    static int DeviceVolume(const Voice& v) {
        return v.muted ? 0 : static_cast<int>(std::lround(v.volume * MIX_MAX_VOLUME));
    }

    // If voice 3 ended on channel 0 and voice 9 took it, the channel is playing but owners_ says
    // 9, so 3 counts as ended.
    bool Sounding(VoiceId id, const Voice& v) const { return owners_[v.channel] == id && Mix_Playing(v.channel); }

    // The voice, music or channel, while its volume can still be set.
    Voice* Steered(VoiceId id) {
        if (id != kNoVoice && id == musicVoice_) return &musicState_;
        return Owned(id);
    }

    void ApplyVolume(VoiceId id, const Voice& v) {
        if (id == musicVoice_) Mix_VolumeMusic(DeviceVolume(v));
        else Mix_Volume(v.channel, DeviceVolume(v));
    }

    // Starts the looping file as the music, in place of any music that plays.
    VoiceId PlayMusic(const AudioClipPtr& clip, float volume) {
        auto it = music_.find(clip.get());
        if (it == music_.end()) {
            Mix_Music* loaded = nullptr;
            if (const std::string path = FileOf(*clip); !path.empty()) {
                loaded = Mix_LoadMUS(path.c_str());
                if (!loaded) Log::Warning("Sound \"" + clip->name() + "\" cannot be read from " + path + ": " + Mix_GetError());
            }
            it = music_.emplace(clip.get(), LoadedMusic{clip, std::unique_ptr<Mix_Music, MusicFree>(loaded)}).first;
        }
        if (!it->second.music) return kNoVoice;
        // A music still fading out would hold up the new one; it ends now instead.
        Mix_HaltMusic();
        musicState_ = Voice{-1, std::clamp(volume, 0.0f, 1.0f), false};
        Mix_VolumeMusic(DeviceVolume(musicState_));
        if (Mix_FadeInMusic(it->second.music.get(), -1, kStopFadeMs) != 0) {
            Log::Warning("Sound \"" + clip->name() + "\" could not be played: " + Mix_GetError());
            return kNoVoice;
        }
        musicVoice_ = ++lastId_;
        return musicVoice_;
    }

    // The path of the clip's file, or empty with a warning naming where it was looked for.
    static std::string FileOf(const AudioClip& clip) {
        if (auto path = LocateSoundFile(clip.file()); !path.empty()) return path.string();
        std::string folders;
        for (const auto& folder : SoundFileFolders()) folders += (folders.empty() ? "" : " or ") + folder.string();
        Log::Warning("Sound \"" + clip.name() + "\" has no file " + clip.file() + " in " + folders + "; it stays silent");
        return {};
    }

    // A one-shot sound file, decoded whole into the device's format.
    Mix_Chunk* LoadFileChunk(const AudioClip& clip) {
        const std::string path = FileOf(clip);
        if (path.empty()) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!chunk) Log::Warning("Sound \"" + clip.name() + "\" cannot be read from " + path + ": " + Mix_GetError());
        return chunk;
    }

    // The voice while it still holds its channel (channels pass to new voices once they end).
    Voice* Owned(VoiceId id) {
        auto it = voices_.find(id);
        if (it == voices_.end() || owners_[it->second.channel] != id) return nullptr;
        return &it->second;
    }

    int FreeChannel() {
        const int count = Mix_AllocateChannels(-1);
        for (int channel = 0; channel < count; ++channel)
            if (!Mix_Playing(channel)) return channel;
        // All are busy: the channels double, say from 8 to 16, and the first new one, 8, is
        // returned. owners_ must grow with them because it is indexed by channel.
        Mix_AllocateChannels(count * 2);
        owners_.resize(static_cast<size_t>(count) * 2, kNoVoice);
        return count;
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        if (auto it = loaded_.find(clip.get()); it != loaded_.end()) return it->second.chunk.get();
        if (!clip->file().empty()) {
            // Kept even when it failed, so that a missing file is reported once.
            Mix_Chunk* chunk = LoadFileChunk(*clip);
            loaded_.emplace(clip.get(), LoadedClip{clip, {}, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk)});
            return chunk;
        }

        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate(), format_, static_cast<Uint8>(channels_), rate_) < 0) {
            Log::Warning("Sound \"" + clip->name() + "\" cannot be converted for the audio device: " + SDL_GetError());
            return nullptr;
        }
        const int bytes = static_cast<int>(clip->samples().size() * sizeof(int16_t));
        std::vector<Uint8> pcm(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
        std::memcpy(pcm.data(), clip->samples().data(), static_cast<size_t>(bytes));
        if (cvt.needed) {
            cvt.buf = pcm.data();
            cvt.len = bytes;
            if (SDL_ConvertAudio(&cvt) < 0) {
                Log::Warning("Sound \"" + clip->name() + "\" cannot be converted for the audio device: " + SDL_GetError());
                return nullptr;
            }
            pcm.resize(static_cast<size_t>(cvt.len_cvt));
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
        if (!chunk) {
            Log::Warning("Sound \"" + clip->name() + "\" cannot be loaded: " + Mix_GetError());
            return nullptr;
        }
        // Moving the vector keeps its buffer, so the chunk's pointer stays good.
        loaded_.emplace(clip.get(), LoadedClip{clip, std::move(pcm), std::unique_ptr<Mix_Chunk, ChunkFree>(chunk)});
        return chunk;
    }

    int rate_;
    Uint16 format_;
    int channels_;
    std::map<const AudioClip*, LoadedClip> loaded_;
    std::map<const AudioClip*, LoadedMusic> music_;
    std::map<VoiceId, Voice> voices_;
    Voice musicState_;  // the music voice's volume and mute flag
    VoiceId musicVoice_ = kNoVoice;
    // One entry per channel; passing -1 only asks for the count.
    std::vector<VoiceId> owners_ = std::vector<VoiceId>(static_cast<size_t>(Mix_AllocateChannels(-1)), kNoVoice);
    VoiceId lastId_ = kNoVoice;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeMixerBackend() {
    // Checked first: an existing mixer backend has to be destroyed before a new one can have the
    // device.
    if (s_deviceHeld) {
        Log::Warning("The audio device is already in use; this audio backend is silent");
        return std::make_unique<SilentBackend>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "); the game runs without sound");
        return std::make_unique<SilentBackend>();
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
        Log::Warning(std::string("The audio device could not be opened (") + Mix_GetError() + "); the game runs without sound");
        // Undoes the init above, as there will be no mixer backend to do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentBackend>();
    }
    int rate = kDeviceRate, channels = kDeviceChannels;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    return std::make_unique<MixerBackend>(rate, format, channels);
}

}  // namespace md
