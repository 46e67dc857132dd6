/*
 * Runs three threads against one engine: one renders blocks without pause, one creates buffers and
 * publishes each handle through an atomic, and the test's own thread plays and releases the newest
 * handle it sees.
 */
#include <atomic>
#include <thread>

#include "OfflineEngine.h"

namespace TervoxTests {
namespace {

using ThreadTest = OfflineEngine;

// Buffers created on a worker while another thread mixes and the control thread plays, stops and
// releases them: the ThreadSanitizer build shows no race, and every buffer made is playable.
TEST_F(ThreadTest, BufferCreationRacesTheMixer) {
    std::atomic<bool> done{false};
    std::thread mixer([&] {
        float out[256 * 2];
        while (!done.load()) {
            TervoxOffline_Render(out, 256);
        }
    });
    // Zero means nothing is published yet; it equals the initial last_played, so the loop plays
    // nothing before the first handle arrives.
    std::atomic<TervoxAudio> latest{0};
    std::atomic<bool> created_all{false};
    std::thread worker([&] {
        const auto frames = ConstantFrames(2048, 0.1f);
        for (int i = 0; i < 300; ++i) {
            const TervoxAudio audio =
                Tervox_CreateAudioWithData(frames.data(), 2048, i % 2 == 0 ? kRate : 44100);
            EXPECT_NE(audio, 0);
            latest.store(audio);
        }
        created_all.store(true);
    });
    int played = 0;
    TervoxAudio last_played = 0;
    // The flag is read before the handle: once it is true, latest holds the final buffer, so the
    // loop cannot end with that one unplayed. Handles overwritten between two reads are skipped,
    // so played may stay below 300.
    while (!created_all.load() || latest.load() != last_played) {
        const TervoxAudio audio = latest.load();
        if (audio != last_played) {
            const uint16_t mixer = played % 2;
            const uint16_t channel = Tervox_Play(audio, 0.5f, mixer, TERVOX_CHANNEL_AUTO);
            EXPECT_NE(channel, TERVOX_CHANNEL_AUTO);
            Tervox_SetVolume(mixer, channel, 0.25f);
            // Rounds 0, 3, 6 stop the voice first; the others release the buffer with no stop
            // before it.
            if (played % 3 == 0) {
                Tervox_Stop(mixer, channel);
            }
            Tervox_ReleaseAudio(audio);
            last_played = audio;
            ++played;
        }
        EXPECT_GE(Tervox_GetOutputDSPTime(), 0.0);
        std::this_thread::yield();
    }
    EXPECT_GT(played, 0);
    worker.join();
    // Set only after the worker has joined, so rendering overlaps every creation; both threads end
    // before TearDown destroys the engine.
    done.store(true);
    mixer.join();
}

}  // namespace
}  // namespace TervoxTests
