/*
 * Keeps the sample list and the prepared flag that decides how the list grows. While the flag is
 * clear, added samples are only appended, and Load later sorts and loads them together. Once it is
 * set, an added sample is loaded first and then put in at its sorted place. Replacing the list or
 * unloading clears the flag, so the next Load does its work again.
 */
#include "audio/sequencer/SampleTrack.h"

#include <algorithm>
#include <utility>

#include "audio/containers/CollectionsExtension.h"
#include "audio/containers/Sort.h"
#include "engine/base/Exceptions.h"
#include "engine/tasks/WhenAll.h"

namespace Plugins::Tervox::Audio {

void SampleTrack::SetSamples(const std::vector<std::shared_ptr<Sample>>& samples) {
    samples_.clear();
    for (const std::shared_ptr<Sample>& sample : samples) {
        if (sample)
            samples_.push_back(sample);
    }
    prepared_ = false;
}

Engine::Task<bool> SampleTrack::Load(Engine::CancellationToken token) {
    if (prepared_)
        co_return true;
    // AddSample inserts by this same order once the track is prepared, and nothing sorts the list
    // again while the flag is set.
    Algorithm::Sort::ShellSort(samples_, &EarlierOffset);
    // The loads run over a copy that keeps every sample alive: the list may change while they are
    // awaited.
    const std::vector<std::shared_ptr<Sample>> loading = samples_;
    std::vector<Engine::Task<bool>> loads;
    loads.reserve(loading.size());
    for (const std::shared_ptr<Sample>& sample : loading)
        loads.push_back(sample->Load(nullptr, token));
    // The loads' answers are dropped, so a sample that answers false still leaves the track
    // prepared. An exception leaving this await skips the flag.
    co_await Engine::WhenAll(std::move(loads));
    prepared_ = true;
    co_return true;
}

void SampleTrack::Unload() {
    prepared_ = false;
    for (const std::shared_ptr<Sample>& sample : samples_)
        sample->Unload();
}

Engine::Task<> SampleTrack::AddSample(std::shared_ptr<Sample> sample, Engine::CancellationToken token) {
    if (!sample)
        throw Engine::ArgumentNullException("sample");
    if (!prepared_) {
        samples_.push_back(std::move(sample));
        co_return;
    }
    // The sample joins the list only after this wait, so Contains is false until then. A load that
    // throws keeps it out; one that answers false does not.
    co_await sample->Load(nullptr, token);
    Algorithm::OrderedInsert(samples_, std::move(sample), false, &EarlierOffset);
}

bool SampleTrack::RemoveSample(const std::shared_ptr<Sample>& sample, bool unload_audio) {
    const auto found = std::find(samples_.begin(), samples_.end(), sample);
    if (!sample || found == samples_.end())
        return false;
    samples_.erase(found);
    if (unload_audio)
        sample->Unload();
    return true;
}

void SampleTrack::Clear(bool unload_audio) {
    if (unload_audio) {
        for (const std::shared_ptr<Sample>& sample : samples_)
            sample->Unload();
    }
    samples_.clear();
}

bool SampleTrack::Contains(const std::shared_ptr<Sample>& sample) const {
    return std::find(samples_.begin(), samples_.end(), sample) != samples_.end();
}

}  // namespace Plugins::Tervox::Audio
