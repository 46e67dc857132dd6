#pragma once

// An ordered list of samples placed on a timeline by their Offset, with bulk loading and unloading;
// a SampleSequencer plays it. The track shares its samples with whoever handed them in, and the
// samples own their native audio: unloading through the track releases it for everyone.
//
// Main thread only, like Sample itself: sorting, loading and releasing all happen there, so the
// list needs no lock and nothing is held across an await. Keep the track alive until a Load or
// AddSample in flight has ended (or cancel its token first).

#include <memory>
#include <vector>

#include "audio/tervox/Sample.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio {

class SampleTrack {
  public:
    const std::vector<std::shared_ptr<Sample>>& Samples() const { return samples_; }
    // Copies the samples that are not null and clears Prepared.
    void SetSamples(const std::vector<std::shared_ptr<Sample>>& samples);

    // Every sample was loaded by the last Load.
    bool Prepared() const { return prepared_; }
    void SetPrepared(bool prepared) { prepared_ = prepared; }

    // Sorts the samples by offset and loads them all together, each by its own load way; a sample
    // that fails to load is reported by the sample and does not fail the track. True at once when
    // Prepared.
    Engine::Task<bool> Load(Engine::CancellationToken token = {});
    // Clears Prepared and releases the native audio of every sample.
    void Unload();
    // When Prepared, loads the sample and inserts it before the samples of equal offset; otherwise
    // appends it. Throws ArgumentNullException for a null sample.
    Engine::Task<> AddSample(std::shared_ptr<Sample> sample, Engine::CancellationToken token = {});
    // False for a null sample or one not in the track; otherwise removes it and, when unload_audio,
    // releases its native audio.
    bool RemoveSample(const std::shared_ptr<Sample>& sample, bool unload_audio);
    // Empties the track, releasing every sample's native audio first when unload_audio.
    void Clear(bool unload_audio);
    bool Contains(const std::shared_ptr<Sample>& sample) const;

    // Orders samples by Offset, a NaN offset first.
    static bool EarlierOffset(const std::shared_ptr<Sample>& a, const std::shared_ptr<Sample>& b) {
        return a->CompareTo(b.get()) < 0;
    }

  private:
    std::vector<std::shared_ptr<Sample>> samples_;
    bool prepared_ = false;
};

}  // namespace Plugins::Tervox::Audio
