#include "tools/audio_probe/AudioProbe.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>
#include <vector>

#include "audio/tervox/Sample.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Tools {
namespace {

using Plugins::Tervox::Audio::Mixer;
using Plugins::Tervox::Audio::Sample;
using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;

// 10 ms of a 1 kHz square at half scale: loud and sharp-edged, easy to find in the mix.
std::vector<float> ClickFrames(int rate) {
    const int frames = rate / 100;
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float value = (i * 1000 / rate) % 2 == 0 ? 0.5f : -0.5f;
        samples[i * 2] = samples[i * 2 + 1] = value;
    }
    return samples;
}

// Runs the scheduler until the load is done; the upload's worker hop posts back to it.
bool AwaitLoad(Engine::MainThreadScheduler& scheduler,
               Sample& sample,
               const std::shared_ptr<Engine::AudioClip>& clip) {
    bool loaded = false;
    bool done = false;
    auto load = [](Sample& target, std::shared_ptr<Engine::AudioClip> source, bool& result,
                   bool& finished) -> Engine::Task<void> {
        try {
            result = co_await target.Load(std::move(source));
        } catch (...) {
            result = false;
        }
        finished = true;
    };
    Engine::Task<void> task = load(sample, clip, loaded, done);
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        scheduler.Run(Engine::PlayerLoopTiming::Update);
    }
    return loaded;
}

}  // namespace

int AudioProbe::Run(const AudioProbeOptions& options, std::ostream& out) {
    const bool offline = !options.offline_wav.empty();
    Engine::MainThreadScheduler scheduler;
    Engine::AudioSettings::SetOutputSampleRate(kOfflineRate);
    TervoxOffline::Use(offline);
    if (!Tervox::LoadForEngine()) {
        out << "No audio output could be opened.\n";
        return 1;
    }
    const auto clip = Engine::AudioClip::FromFile(options.file);
    Sample song;
    song.SetPlaybackMixer(Mixer::Buffered);
    if (clip == nullptr || !AwaitLoad(scheduler, song, clip)) {
        out << "The file '" << options.file << "' cannot be played.\n";
        Tervox::UnloadForEngine();
        return 1;
    }
    const std::vector<float> click_frames = ClickFrames(kOfflineRate);
    const std::intptr_t click =
        Tervox::CreateAudioWithData(click_frames, static_cast<int>(click_frames.size() / 2), kOfflineRate);
    if (offline && !TervoxOffline::BeginWav(options.offline_wav)) {
        out << "The file '" << options.offline_wav << "' cannot be written.\n";
        Tervox::UnloadForEngine();
        return 1;
    }

    song.PlayScheduled(Tervox::OutputDSPTime(), false);
    const double click_time = song.StartDspTime() + kClickDelaySeconds;
    Tervox::PlayScheduled(click, click_time, 1.0f, Mixer::Instant, Tervox::ChannelAutoAssign);
    out << "Playing '" << options.file << "' (" << song.Length() << " s) from DSP time "
        << song.StartDspTime() << " s; click at " << click_time << " s. Output block "
        << Tervox::OutputBufferSize() << " s, latency " << Tervox::OutputLatency() << " s.\n";

    const double end_time = std::max(click_time + 0.01, song.StartDspTime() + song.Length());
    if (offline) {
        const auto frames = static_cast<int>(std::ceil((end_time - Tervox::OutputDSPTime()) * kOfflineRate));
        TervoxOffline::Render({}, frames);
        TervoxOffline::EndWav();
        out << "Wrote " << frames << " frames at " << kOfflineRate << " Hz to '" << options.offline_wav
            << "'.\n";
    } else {
        while (Tervox::OutputDSPTime() < end_time) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    song.Unload();
    Tervox::ReleaseAudio(click);
    Tervox::UnloadForEngine();
    return 0;
}

}  // namespace Tools
