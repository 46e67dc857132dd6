// One scrolling frame of the song carousel: the scroll position moves, every shown card is placed
// (slide, scale, fade) and the centred card is checked. Range 0 moves within one card step, so no
// card changes its song: such a frame must allocate nothing. Range 1 scrolls on through the list,
// so a card leaves the view and comes back with another song every few frames (its texts and cover
// load are new); its allocations per frame are reported, not asserted.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Label.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "scenes/song_select_scene/SongCard.h"
#include "scenes/song_select_scene/SongCardScroller.h"
#include "support/CountingAllocator.h"

namespace {

using namespace Lumivane::Scenes::SongSelectScene;
using Lumivane::Utilities::Json::Entity::LevelMetadata::LevelDifficulty;

Engine::GameObject& BuildCard() {
    Engine::GameObject& card_object = Engine::GameObject::Create<Engine::RectTransform>("Song Card");
    SongCard& card = card_object.AddComponent<SongCard>();
    SongCard::Fields& fields = card.GetFields();
    const auto label = [&card_object](std::string_view name) {
        Engine::GameObject& child =
            Engine::GameObject::Create<Engine::RectTransform>(name, &card_object.GetTransform());
        return Engine::WeakHandle<Engine::Label>(child.AddComponent<Engine::Label>());
    };
    fields.songTitle = label("Title");
    fields.artist = label("Artist");
    fields.bestScore = label("Best Score");
    fields.bestAccuracy = label("Best Accuracy");
    fields.displayedDifficultyValue = label("Difficulty");
    fields.rectTransform = static_cast<Engine::RectTransform*>(&card_object.GetTransform());
    fields.canvasGroup = card_object.AddComponent<Engine::CanvasGroup>();
    return card_object;
}

void BM_CarouselScrollFrame(benchmark::State& state) {
    // Each run has an application of its own, so the package singleton of the one before is gone.
    Lumivane::GlobalManager::GlobalAssetPackages::ResetInstanceForTesting();
    Engine::SceneRegistry::Register("Bench/Carousel.scene", [](Engine::Scene) {});
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{1.0 / 60.0});
    app.Start("Carousel");
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Song Cards");
    object.SetActive(false);
    Engine::Scroller& scroller = object.AddComponent<Engine::Scroller>();
    scroller.SetLooping(true);
    SongCardScroller& carousel = object.AddComponent<SongCardScroller>();
    carousel.SetCellInterval(0.2f);
    carousel.SetLooping(true);
    carousel.GetFields().scroller = &scroller;
    carousel.GetFields().cellTemplate.emplace("Bench/Song Card", &BuildCard);
    object.SetActive(true);
    carousel.SetDifficulty(LevelDifficulty::Insane);
    std::vector<SongCardItem> items(100);
    for (int i = 0; i < 100; ++i) {
        items[i].Id = i;
        items[i].Title = "Generated Song " + std::to_string(i);
        items[i].Artist = "Artist " + std::to_string(i % 7);
        SongCardChart chart;
        chart.Difficulty = LevelDifficulty::Insane;
        chart.DisplayedDifficulty = std::to_string(10 + i % 6);
        chart.BestScore = i % 3 == 0 ? 0 : 900000 + i;
        items[i].Charts.push_back(chart);
    }
    carousel.SetItems(std::move(items));
    carousel.SelectCell(50, false);

    const bool recycling = state.range(0) == 1;
    std::int64_t frame = 0;
    const auto position = [&] {
        ++frame;
        return recycling ? 50.0f + 0.07f * static_cast<float>(frame)
                         : 50.0f + 0.04f * std::sin(0.3f * static_cast<float>(frame));
    };
    for (int i = 0; i < 60; ++i)
        carousel.OnScrollPositionChanged(position());

    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const Bench::AllocationScope scope;
        carousel.OnScrollPositionChanged(position());
        allocations += scope.Count();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_CarouselScrollFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
