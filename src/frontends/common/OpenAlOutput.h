// Sound through OpenAL: each game audio source gets a device source, each clip
// a buffer made once from its samples. A play whose clip is still being
// synthesised waits for it and starts once it is ready, if its time has not
// passed. Volumes follow the game's own (master volume included) every frame;
// a source the game destroyed falls silent.
#pragma once

#include "platform/base/Object.h"
#include "platform/services/Audio.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace tintrove {

class OpenAlOutput final : public AudioOutput {
public:
    // The default device, or null with `warning` saying what is wrong with
    // it; the caller says what it does without sound.
    static std::unique_ptr<OpenAlOutput> Open(std::string& warning);
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;
    ~OpenAlOutput() override;

    void OnPlay(const AudioSource& source, float volume) override;
    void OnStop(const AudioSource& source) override;
    void OnVolumeChanged(const AudioSource& source, float volume) override;
    // Once per frame: waiting plays whose clip is ready start, volumes catch
    // up and sources of destroyed parts stop.
    void Update();

private:
    OpenAlOutput() = default;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

    struct Voice {
        Ref<AudioSource> Owner;
        unsigned Source = 0;
        bool Waiting = false;
        // When the play was asked for: a looping sound whose clip was made
        // late comes in where it would be had it started then, so the music's
        // two sides, made one after the other, stay together.
        std::chrono::steady_clock::time_point Asked;
    };
    void Start(const AudioSource& source, Voice& voice);

    void* Device = nullptr;
    void* Context = nullptr;
    std::map<const AudioSource*, Voice> Voices;
    std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, unsigned>> Buffers;
};

} // namespace tintrove
