#include "app/shell/SdlMixer.h"

#include "app/shell/SdlSession.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace mallard {

namespace {

constexpr int kChannels = 32; // one-shots and looping sources together
// The rate and layout every sound of the game is made in: its chunks then hold the clip's samples as they are,
// where a 44.1 kHz stereo device made each four times larger (the menu's music alone 1.4 MB).
constexpr int kDeviceRate = 22050;
constexpr int kDeviceChannels = 1;
// Rounds to the nearest step of 0 to 128: 0.7 gives 89.6 + 0.5, cut to 90.
int toMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool hasSoundCard() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().starts_with("pcmC")) return true;
    return false;
}

// Whether one of SDL's sound drivers has something to play to here: a sound server is found by its socket, a sound
// card by its device files. A driver tried without one makes its library print lines of its own (ALSA nine of
// them) or leave files in the home (PulseAudio's client) before SDL gives up on it. Drivers not known here are
// left to SDL; the one that writes a file and the silent one are never the system's device.
bool hasSomethingToPlayTo(std::string_view driver) {
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    const auto inRuntime = [&](const char* name) { return !runtime.empty() && fileExists(runtime + "/" + name); };
    if (driver == "pulseaudio")
        return !environment("PULSE_SERVER").empty() || inRuntime("pulse/native") || fileExists("/var/run/pulse/native");
    if (driver == "pipewire") return !environment("PIPEWIRE_REMOTE").empty() || inRuntime("pipewire-0");
    // ALSA's configuration may send its default device elsewhere than to a card.
    const bool alsa =
        hasSoundCard() || fileExists("/etc/asound.conf") || fileExists(environment("HOME") + "/.asoundrc");
    if (driver == "alsa") return alsa;
    if (driver == "sndio") return alsa || !environment("AUDIODEVICE").empty() || fileExists("/tmp/sndio/sock0");
    if (driver == "dsp") return fileExists("/dev/dsp");
    return driver != "disk" && driver != "dummy";
}

bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, 512) == 0) return true;
    // Audio is shut down again because SDL picks its driver when the subsystem starts, and
    // openDevice's second try asks for another.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

SdlMixer::SdlMixer() {
    open_ = openDevice();
    if (!open_) return;
    Mix_AllocateChannels(kChannels);
    // chunkFor converts to what is reported here, which can differ from the rate and channels
    // asked for.
    Mix_QuerySpec(&frequency_, &format_, &channels_);
}

// SDL_AUDIODRIVER chooses; else SDL tries its drivers that have something to play to, and with none of them the
// silent device is opened at once.
bool SdlMixer::openDevice() {
    if (environment("SDL_AUDIODRIVER").empty()) {
        const std::string drivers =
            driversWorthTrying(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver, hasSomethingToPlayTo);
        if (drivers.empty()) return openSilentDevice("no sound server or sound card here");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
    }
    if (tryOpen()) return true;
    return openSilentDevice(SDL_GetError());
}

bool SdlMixer::openSilentDevice(const std::string& reason) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (tryOpen()) {
        Log::warning("no audio device (" + reason + "): sound goes to SDL's silent device");
        return true;
    }
    Log::warning("no audio device (" + reason + "): the game runs without sound");
    return false;
}

SdlMixer::~SdlMixer() {
    if (!open_) return;
    // Playing channels read from the chunks, so they must halt before these are freed.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_)
        Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::chunkFor(const AudioClip& clip) {
    // The key is the clip's address, so a clip must stay alive and unchanged while the mixer is in
    // use.
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (clip.samples.empty() ||
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::error("sound " + clip.name + " cannot be converted for the audio device");
        // A failure is kept as a null chunk, so the error is logged once per clip and later plays
        // are skipped.
        return chunks_.emplace(&clip, Converted{}).first->second.chunk;
    }
    Converted converted;
    const auto length = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    // SDL converts in place and needs len * len_mult bytes: 1000 samples are 2000 bytes, and a
    // len_mult of 4 makes that 8000.
    converted.bytes.resize(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(converted.bytes.data(), clip.samples.data(), static_cast<size_t>(length));
    cvt.buf = converted.bytes.data();
    cvt.len = length;
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    converted.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : length));
    converted.bytes.shrink_to_fit(); // the conversion's working room is several times the sound
    // The chunk points into bytes without copying, so it is made after the last resize; moving the
    // vector into the map keeps its buffer.
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    return chunks_.emplace(&clip, std::move(converted)).first->second.chunk;
}

void SdlMixer::playOneShot(const OneShot& shot) {
    if (!open_ || !shot.clip) return;
    Mix_Chunk* chunk = chunkFor(*shot.clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // A channel keeps the volume of its last sound, so it is set on every play. With all channels
    // busy the shot is dropped.
    if (channel >= 0) Mix_Volume(channel, toMixVolume(shot.volume * shot.sourceVolume * effectsVolume_));
}

void SdlMixer::startSource(const SourcePlay& play) {
    if (!open_ || !play.clip) return;
    stopSource(play.source);
    Mix_Chunk* chunk = chunkFor(*play.clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, toMixVolume(play.volume * musicVolume_));
    sources_[keyOf(play.source)] = {channel, chunk, play.volume};
}

int SdlMixer::liveChannel(ObjectId source) const {
    const auto it = sources_.find(keyOf(source));
    if (it == sources_.end()) return -1;
    return isLive(it->second) ? it->second.channel : -1;
}

bool SdlMixer::isLive(const SourceChannel& source) {
    return Mix_Playing(source.channel) && Mix_GetChunk(source.channel) == source.chunk;
}

void SdlMixer::setSourceVolume(ObjectId source, float volume) {
    const int channel = open_ ? liveChannel(source) : -1;
    if (channel < 0) return;
    // Stored without the music volume so that setPlayerVolumes can rescale it: 0.5 plays at 0.25
    // under music 0.5, and at 0.5 under music 1.
    sources_[keyOf(source)].volume = volume;
    Mix_Volume(channel, toMixVolume(volume * musicVolume_));
}

void SdlMixer::setPlayerVolumes(float music, float effects) {
    effectsVolume_ = effects; // one-shots are short: the next ones take it
    if (music == musicVolume_) return;
    musicVolume_ = music;
    for (const auto& [key, source] : sources_)
        if (open_ && isLive(source)) Mix_Volume(source.channel, toMixVolume(source.volume * musicVolume_));
}

void SdlMixer::stopSource(ObjectId source) {
    if (!open_) return;
    if (const int channel = liveChannel(source); channel >= 0) Mix_HaltChannel(channel);
    sources_.erase(keyOf(source));
}

void SdlMixer::setMasterMute(bool muted) {
    masterMuted_ = muted;
    applyMasterVolume();
}

void SdlMixer::setFocusMuted(bool muted) {
    focusMuted_ = muted;
    applyMasterVolume();
}

void SdlMixer::applyMasterVolume() const {
    // Either mute is enough for silence, and lifting one leaves the other in force.
    if (open_) Mix_MasterVolume(masterMuted_ || focusMuted_ ? 0 : MIX_MAX_VOLUME);
}

} // namespace mallard
