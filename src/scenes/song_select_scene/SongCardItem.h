/*
 * Holds a song's own values beside its charts and resolves, field by field, which of the two a
 * chart shows. Callers pass a chart or null; the text getters leave the choice to one shared
 * helper, while the two preview getters make it themselves on optional numbers.
 */
#pragma once

// One song in song select: its level's fields and one chart per difficulty entry, in metadata
// order. The Effective* getters give a field as a chart shows it: the chart's override where it
// has one, else the song's own value (a null chart gives the song's). Plain data; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenes/song_select_scene/SongCardChart.h"

namespace Lumivane::Scenes::SongSelectScene {

struct SongCardItem {
    std::int32_t Id = 0;
    std::string Title;
    std::string Artist;
    std::string Length;
    std::string Bpm;
    std::string ChartDesigner;
    std::string Illustrator;
    std::string CoverPath;
    // Has no Effective getter: an override carries no thumbnail, so a card uses this one even when
    // the chart replaces the cover.
    std::string ThumbnailCoverPath;
    std::string ReleaseDate;
    std::string AudioPath;
    std::optional<float> PreviewStart;  // Seconds.
    std::optional<float> PreviewEnd;    // Seconds.
    std::vector<SongCardChart> Charts;

    // The text getters return a reference into this item or into the chart's override, so the
    // result must not outlive its source.
    const std::string& EffectiveTitle(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::Title, Title);
    }
    const std::string& EffectiveArtist(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::Artist, Artist);
    }
    const std::string& EffectiveLength(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::Length, Length);
    }
    const std::string& EffectiveBpm(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::Bpm, Bpm);
    }
    const std::string& EffectiveChartDesigner(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::ChartDesigner, ChartDesigner);
    }
    const std::string& EffectiveIllustrator(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::Illustrator, Illustrator);
    }
    const std::string& EffectiveCoverPath(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::CoverPath, CoverPath);
    }
    const std::string& EffectiveAudioPath(const SongCardChart* chart) const {
        return Pick(chart, &SongCardOverride::AudioPath, AudioPath);
    }
    // Tests whether the override has a start, not its value, so an override of 0 seconds wins.
    // Start and end fall back separately: a chart that overrides only the start with 30, on a song
    // whose end is 45, gives 30 to 45.
    std::optional<float> EffectivePreviewStart(const SongCardChart* chart) const {
        return chart && chart->Override && chart->Override->PreviewStart ? chart->Override->PreviewStart
                                                                         : PreviewStart;
    }
    std::optional<float> EffectivePreviewEnd(const SongCardChart* chart) const {
        return chart && chart->Override && chart->Override->PreviewEnd ? chart->Override->PreviewEnd
                                                                       : PreviewEnd;
    }

  private:
    static const std::string& Pick(const SongCardChart* chart,
                                   std::optional<std::string> SongCardOverride::*field,
                                   const std::string& own) {
        // An override that holds an empty string still wins, because only its presence is tested.
        if (chart && chart->Override && (*chart->Override).*field)
            return *((*chart->Override).*field);
        return own;
    }
};

}  // namespace Lumivane::Scenes::SongSelectScene
