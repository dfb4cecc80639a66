/*
 * Plays the game's audio sources through OpenAL, keeping a voice per audio source and a buffer per
 * clip in two maps. OnPlay prepares the voice and passes it to Start when the clip is ready.
 * Otherwise it marks the voice as waiting, and a later Update starts it or drops it. Update also
 * frees the voices of destroyed sources, so it has to keep running while sounds are in use. The
 * maps have no lock, so calls that touch them must not overlap.
 */
#include "frontends/common/OpenAlOutput.h"

#include "platform/parts/AudioSource.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tintrove {

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& warning) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        warning = "no audio device (OpenAL found none)";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // OpenAL's current context belongs to the whole process, so the output may be opened on one
    // thread and used on another.
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        warning = "the audio device cannot be used";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput());
    output->Device = device;
    output->Context = context;
    return output;
}

OpenAlOutput::~OpenAlOutput() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. Both need the context, which is therefore released last, just ahead of its device.
    for (auto& [owner, voice] : Voices) {
        alSourceStop(voice.Source);
        alDeleteSources(1, &voice.Source);
    }
    for (auto& [clip, entry] : Buffers) {
        alDeleteBuffers(1, &entry.second);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(Context));
    alcCloseDevice(static_cast<ALCdevice*>(Device));
}

unsigned OpenAlOutput::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // The entry keeps the clip alive along with its buffer, so the address used as the key cannot
    // pass to another clip while it is in the map.
    if (const auto found = Buffers.find(clip.get()); found != Buffers.end()) {
        return found->second.second;
    }
    const std::vector<float>& made = clip->GetSamples();
    std::vector<int16_t> samples(made.size());
    std::transform(made.begin(), made.end(), samples.begin(), [](float s) {
        // A NaN or infinite sample becomes silence, as clamping would let NaN through to the
        // integer conversion. A sample of 0.5 gives 16384, and -1 gives -32767.
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return static_cast<int16_t>(std::lround(clamped * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 std::clamp(clip->GetSampleRate(), 8000, 192000));
    Buffers[clip.get()] = {clip, buffer};
    return buffer;
}

void OpenAlOutput::OnPlay(const AudioSource& source, float volume) {
    if (source.Clip == nullptr || source.Clip->GetSampleCount() == 0) {
        return;
    }
    // A first play creates the voice here with source 0, which marks that no device source has
    // been generated yet. Later plays reuse it, so a replay cuts off the sound before it.
    Voice& voice = Voices[&source];
    if (voice.Source == 0) {
        alGenSources(1, &voice.Source);
        // Placed beside the listener at unit distance: the pan alone decides
        // the side, and distance never changes the level.
        alSourcei(voice.Source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(voice.Source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    // Set at each play, so a new audio source at a destroyed one's address takes over the voice
    // left there.
    voice.Owner = const_cast<AudioSource*>(&source); // NOLINT: the handle only reads it
    // Stopped before Start attaches a buffer, because OpenAL rejects a buffer change on a playing
    // source.
    alSourceStop(voice.Source);
    alSourcef(voice.Source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    voice.Asked = std::chrono::steady_clock::now();
    voice.Waiting = !source.Clip->IsReady();
    if (!voice.Waiting) {
        Start(source, voice);
    }
}

void OpenAlOutput::Start(const AudioSource& source, Voice& voice) {
    voice.Waiting = false;
    alSourcei(voice.Source, AL_BUFFER, static_cast<ALint>(BufferFor(source.Clip)));
    alSourcei(voice.Source, AL_LOOPING, source.Loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice.Source, AL_PITCH, std::clamp(source.GetPitch(), 0.5f, 2.0f));
    // On a circle in front of the listener, from hard left to hard right.
    const float pan = std::clamp(source.GetPan(), -1.0f, 1.0f);
    // The depth keeps the point on the unit circle: a pan of 0.6 gives z = -0.8, and a pan of 0
    // lies straight ahead.
    alSource3f(voice.Source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    if (source.Loop) {
        const double late =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - voice.Asked).count();
        const auto count = static_cast<double>(source.Clip->GetSampleCount());
        // Lateness in samples, wrapped to the clip's length. At 44100 Hz and pitch 1, a clip of
        // 88200 samples started 3 s late gives 132300, which wraps to 44100, one second in.
        const double at = std::fmod(late * source.Clip->GetSampleRate() * source.GetPitch(), count);
        if (at >= 1.0) {
            alSourcei(voice.Source, AL_SAMPLE_OFFSET, static_cast<ALint>(at));
        }
    }
    alSourcePlay(voice.Source);
}

void OpenAlOutput::OnStop(const AudioSource& source) {
    if (const auto found = Voices.find(&source); found != Voices.end()) {
        found->second.Waiting = false;
        alSourceStop(found->second.Source);
    }
}

void OpenAlOutput::OnVolumeChanged(const AudioSource& source, float volume) {
    if (const auto found = Voices.find(&source); found != Voices.end()) {
        alSourcef(found->second.Source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    }
}

void OpenAlOutput::Update() {
    for (auto it = Voices.begin(); it != Voices.end();) {
        const AudioSource* owner = it->second.Owner.Get();
        if (owner == nullptr) {
            alSourceStop(it->second.Source);
            alDeleteSources(1, &it->second.Source);
            // Erasing returns the next voice, so this path skips the increment at the loop's end.
            it = Voices.erase(it);
            continue;
        }
        Voice& voice = it->second;
        if (voice.Waiting && owner->Clip != nullptr && owner->Clip->IsReady()) {
            // A sound whose moment has passed while it was being made stays silent.
            if (owner->IsPlaying()) {
                Start(*owner, voice);
            } else {
                voice.Waiting = false;
            }
        }
        alSourcef(voice.Source, AL_GAIN, std::clamp(owner->GetEffectiveVolume(), 0.0f, 1.0f));
        ++it;
    }
}

} // namespace tintrove
