#pragma once

// The pictures that the song cards show behind their difficulty ("DifficultyLabels/<difficulty>"
// of the main package), held for as long as the song select scene lives. The carousel makes its
// cards as soon as the first list comes, which can be before the pictures have loaded: a card
// takes the labels loaded by the time it is made, and once the loads have ended every card of the
// carousel takes them all and the shown cards are drawn again. A picture that cannot be loaded is
// reported, and its difficulty shows no label. Main thread only.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "scenes/song_select_scene/SongCard.h"
#include "scenes/song_select_scene/SongCardScroller.h"
#include "utilities/assets/AssetReference.h"

namespace Lumivane::Scenes::SongSelectScene {

class DifficultyLabelSprites final : public Engine::Component {
  public:
    // By difficulty value - 1.
    static constexpr std::array<std::string_view, SongCard::kDifficultyCount> kLocations = {
        "DifficultyLabels/Illusion", "DifficultyLabels/Reality", "DifficultyLabels/Veritas",
        "DifficultyLabels/Insane"};

    // The carousel whose cards take the labels once they have loaded.
    explicit DifficultyLabelSprites(Engine::WeakHandle<SongCardScroller> scroller) : scroller_(scroller) {}

    // One entry per difficulty, as SongCard::Fields::DifficultyLabel wants them; a label not
    // loaded (yet) is an empty handle.
    std::vector<Engine::WeakHandle<Engine::Sprite>> Sprites() const;

  protected:
    void Start() override;

  private:
    Engine::Task<void> LoadAsync(Engine::CancellationToken cancellation);

    Engine::WeakHandle<SongCardScroller> scroller_;
    std::array<Utilities::Assets::AssetReference<Engine::Sprite>, SongCard::kDifficultyCount> labels_;
};

}  // namespace Lumivane::Scenes::SongSelectScene
