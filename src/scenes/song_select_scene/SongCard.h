#pragma once

// One card of the song carousel: a song's title, artist, best score and accuracy, the displayed
// difficulty with its label, the rank badge and the cover. The carousel hands it a song whenever
// it shows another one and its place along the view on every move; the card slides, scales and
// fades by that place. Covers load in two stages (the preloaded or a quickly loaded thumbnail,
// then the full cover); a load that finishes after the card has moved on to another song is
// dropped. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingCell.h"
#include "scenes/song_select_scene/SongCardItem.h"
#include "scenes/song_select_scene/SongCardScrollContext.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/level_metadata/LevelDifficulty.h"

namespace Lumivane::Scenes::SongSelectScene {

class SongCard final : public Engine::RecyclingCell<SongCardItem, SongCardScrollContext> {
  public:
    static constexpr std::string_view kDefaultCoverLocation = "Default Song Cover";
    static constexpr std::string_view kDefaultThumbnailLocation = "Default Song Cover Thumbnail";
    static constexpr float kHalfRange = 960.0f;
    // Every difficulty but Null has a label.
    static constexpr std::size_t kDifficultyCount =
        DeclaredValues(Utilities::Json::Entity::LevelMetadata::LevelDifficulty{}).size() - 1;

    // Scene data.
    struct Fields {
        Engine::WeakHandle<Engine::Label> songTitle;
        Engine::WeakHandle<Engine::Label> artist;
        Engine::WeakHandle<Engine::Label> bestScore;
        Engine::WeakHandle<Engine::Label> bestAccuracy;
        Engine::WeakHandle<Engine::Label> displayedDifficultyValue;
        Engine::WeakHandle<Engine::RectTransform> rectTransform;
        Engine::WeakHandle<Engine::Image> cover;
        Engine::WeakHandle<Engine::Button> button;
        Engine::WeakHandle<Engine::CanvasGroup> canvasGroup;
        // Indexed by difficulty value - 1; an empty handle shows no label.
        std::vector<Engine::WeakHandle<Engine::Sprite>> DifficultyLabel;
        Engine::WeakHandle<Engine::Image> DifficultyLabelBG;
        Engine::WeakHandle<Engine::Image> rank;
    };

    // Where a card stands at view position p (0..1, 0.5 the centre).
    struct Placement {
        float X = 0.0f;  // Anchored x in canvas units.
        float Scale = 1.0f;
        float Alpha = 1.0f;
    };
    static Placement PlacementAt(float p);

    // Throws std::invalid_argument when DifficultyLabel has fewer entries than there are
    // difficulties, so a card with a missing label fails where it is built.
    static void CheckFields(const Fields& fields);
    // Checks the fields (see CheckFields) before taking them.
    void SetFields(Fields fields);
    Fields& GetFields() { return fields_; }

    void UpdateContent(const SongCardItem& item) override;
    void UpdatePosition(float position) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    using SpriteReference = Utilities::Assets::AssetReference<Engine::Sprite>;

    Engine::Task<> LoadCoverAsync(std::string cover, std::string thumbnail);
    Engine::Task<> LoadRankAsync(std::int32_t best_score);
    void ReleaseCover();
    void ReleaseRank();
    void ShowCover(Engine::Sprite* sprite);
    void OnClick();

    Fields fields_;
    SpriteReference cover_handle_;
    SpriteReference thumbnail_handle_;
    SpriteReference rank_handle_;
    std::optional<SpriteReference> default_cover_handle_;
    std::optional<SpriteReference> default_thumbnail_handle_;
    std::string bound_cover_;
    std::string bound_thumbnail_;
    bool cover_bound_ = false;
    std::uint64_t cover_generation_ = 0;
    std::string bound_rank_;
    bool rank_bound_ = false;
    std::uint64_t rank_generation_ = 0;
    std::optional<Engine::EventHandlerId> click_subscription_;
};

}  // namespace Lumivane::Scenes::SongSelectScene
