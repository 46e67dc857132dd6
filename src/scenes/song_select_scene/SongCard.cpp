/*
 * Fills one recycled carousel card from a song item and places it along the view. UpdateContent
 * picks the item's chart for the shared difficulty, writes the labels at once and starts two
 * independent coroutines, one for the cover and one for the rank badge. Each coroutine does
 * nothing when the wanted sprite is already bound; otherwise it releases the old one, which raises
 * a generation counter, and compares that counter before it shows a loaded sprite. Destruction
 * goes through the same two releases.
 */
#include "scenes/song_select_scene/SongCard.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/NumberFormat.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/rating/ScoreRanks.h"
#include "scenes/song_select_scene/CoverLoads.h"
#include "scenes/song_select_scene/ScrollMetadataManager.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalAssetPackages;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void SetText(const Engine::WeakHandle<Engine::Label>& label, std::string_view text) {
    if (Engine::Label* target = label.Get())
        target->SetText(text);
}

}  // namespace

// At p = 0.4, X is -960 + 1920 * 0.4 = -192, the scale is 0.8 + 0.2 * 0.1 / 0.2 = 0.9 and alpha is
// 1. At p = 0.05, X is -864, the scale 0.8 and alpha 0.5. X and alpha are clamped, so a card at p
// = 1.2 stands at 960, fully transparent.
SongCard::Placement SongCard::PlacementAt(float p) {
    Placement placement;
    placement.X = -kHalfRange + 2.0f * kHalfRange * Clamp01(p);
    // Both ramps leave out 0.5 itself, so the centre needs its own case; without it the centred
    // card would drop to 0.8.
    if (p == 0.5f)
        placement.Scale = 1.0f;
    else if (p > 0.3f && p < 0.5f)
        placement.Scale = 0.8f + 0.2f * (p - 0.3f) / 0.2f;
    else if (p > 0.5f && p < 0.7f)
        placement.Scale = 1.0f - 0.2f * (p - 0.5f) / 0.2f;
    else
        placement.Scale = 0.8f;
    if (p < 0.1f)
        placement.Alpha = Clamp01(p / 0.1f);
    else if (p > 0.9f)
        placement.Alpha = Clamp01(1.0f - (p - 0.9f) / 0.1f);
    return placement;
}

void SongCard::CheckFields(const Fields& fields) {
    if (fields.DifficultyLabel.size() < kDifficultyCount)
        throw std::invalid_argument(
            "SongCard.DifficultyLabel holds " + std::to_string(fields.DifficultyLabel.size()) +
            " entries; one per difficulty (" + std::to_string(kDifficultyCount) + ") is needed.");
}

void SongCard::SetFields(Fields fields) {
    // A throw here comes before the move, so the card keeps its former fields.
    CheckFields(fields);
    fields_ = std::move(fields);
}

void SongCard::Awake() {
    if (Engine::Image* rank = fields_.rank.Get())
        rank->GetGameObject().SetActive(false);
    if (Engine::Button* button = fields_.button.Get())
        click_subscription_ = button->OnClick().Add([this] { OnClick(); });
}

void SongCard::OnDestroy() {
    // The handler captures this, so it has to leave the button's event before the card is gone.
    if (Engine::Button* button = fields_.button.Get(); button != nullptr && click_subscription_)
        button->OnClick().Remove(*click_subscription_);
    click_subscription_.reset();
    ReleaseCover();
    ReleaseRank();
}

void SongCard::OnClick() {
    if (Index() >= 0)
        Context().RaiseCellClicked(Index());
}

void SongCard::UpdateContent(const SongCardItem& item) {
    const SongCardChart* found = ScrollMetadataManager::FindChart(item, Context().Difficulty);
    // Without a chart of the difficulty a default one stands in, with score and accuracy 0, and
    // the Effective getters get null and give the song's own values.
    const SongCardChart chart = found ? *found : SongCardChart{};
    SetText(fields_.songTitle, item.EffectiveTitle(found));
    SetText(fields_.artist, item.EffectiveArtist(found));
    SetText(fields_.displayedDifficultyValue, chart.DisplayedDifficulty);
    SetText(fields_.bestScore, Engine::NumberFormat::ToString(chart.BestScore, "0000000"));
    SetText(fields_.bestAccuracy,
            Engine::NumberFormat::ToString(chart.BestAccuracy * 100.0f, "000.00") + "%");
    if (Engine::Image* background = fields_.DifficultyLabelBG.Get()) {
        // Null, before the carousel has a difficulty, has no label.
        const auto index = static_cast<std::size_t>(static_cast<int>(Context().Difficulty) - 1);
        // A difficulty value of 0 gives -1, which wraps to the largest size_t and fails the bound
        // test, so one comparison covers both ends.
        background->SetSprite(index < fields_.DifficultyLabel.size() ? fields_.DifficultyLabel[index].Get()
                                                                     : nullptr);
    }
    LoadCoverAsync(item.EffectiveCoverPath(found), item.ThumbnailCoverPath).Forget();
    LoadRankAsync(chart.BestScore).Forget();
}

void SongCard::UpdatePosition(float position) {
    const Placement placement = PlacementAt(position);
    if (Engine::RectTransform* rect = fields_.rectTransform.Get()) {
        const Engine::Vector2 anchored = rect->AnchoredPosition();
        rect->SetAnchoredPosition({placement.X, anchored.y});
        rect->SetLocalScale({placement.Scale, placement.Scale, placement.Scale});
    }
    if (Engine::CanvasGroup* group = fields_.canvasGroup.Get())
        group->SetAlpha(placement.Alpha);
}

void SongCard::ShowCover(Engine::Sprite* sprite) {
    if (Engine::Image* cover = fields_.cover.Get())
        cover->SetSprite(sprite);
}

// Takes the paths by value: the coroutine still reads them after its first wait, when the item may
// be gone.
Engine::Task<> SongCard::LoadCoverAsync(std::string cover, std::string thumbnail) {
    // A refresh with the same paths keeps the shown cover and loads nothing. cover_bound_ tells a
    // card bound to two empty paths from one that is not bound.
    if (cover_bound_ && bound_cover_ == cover && bound_thumbnail_ == thumbnail)
        co_return;
    ReleaseCover();
    bound_cover_ = cover;
    bound_thumbnail_ = thumbnail;
    cover_bound_ = true;
    // Read after ReleaseCover has raised it; an earlier read would make this load count as
    // outdated at once.
    const std::uint64_t generation = cover_generation_;
    const Engine::WeakHandle<SongCard> self(this);
    // self is tested first, since cover_generation_ belongs to the card and may not be read once
    // the card is gone.
    const auto still_current = [&self, this, generation] {
        return self.IsAlive() && cover_generation_ == generation;
    };
    const std::shared_ptr<Engine::AssetPackage> covers = GlobalAssetPackages::Instance().CoverPackage();

    // Thumbnail first, so that a card never stays empty for long while its cover loads.
    const std::shared_ptr<ThumbnailCache> thumbnails = Context().Thumbnails.lock();
    if (Engine::Sprite* preloaded = thumbnails ? thumbnails->Get(thumbnail) : nullptr) {
        ShowCover(preloaded);
    } else {
        Engine::Sprite* shown = nullptr;
        if (!IsBlank(thumbnail) && covers && covers->HasLocation(thumbnail) &&
            co_await CoverLoads::OrFalse(thumbnail_handle_.SwitchAsync(thumbnail, covers))) {
            if (!still_current())
                co_return;
            shown = thumbnail_handle_.Asset();
        }
        if (shown == nullptr) {
            default_thumbnail_handle_.emplace(std::string(kDefaultThumbnailLocation), covers);
            const bool loaded =
                covers && co_await CoverLoads::OrFalse(default_thumbnail_handle_->LoadAsync());
            if (!still_current())
                co_return;
            if (loaded)
                shown = default_thumbnail_handle_->Asset();
        }
        if (shown != nullptr)
            ShowCover(shown);
    }

    Engine::Sprite* full = nullptr;
    if (!IsBlank(cover) && covers && covers->HasLocation(cover) &&
        co_await CoverLoads::OrFalse(cover_handle_.SwitchAsync(cover, covers))) {
        if (!still_current())
            co_return;
        full = cover_handle_.Asset();
    }
    if (full == nullptr) {
        default_cover_handle_.emplace(std::string(kDefaultCoverLocation), covers);
        const bool loaded = covers && co_await CoverLoads::OrFalse(default_cover_handle_->LoadAsync());
        // If even the default cover fails to load, the thumbnail stays on the card and its handle
        // is kept.
        if (!still_current() || !loaded)
            co_return;
        full = default_cover_handle_->Asset();
    }
    ShowCover(full);
    // Released only after the full cover has taken its place, so the image does not lose its
    // sprite in between.
    thumbnail_handle_.Release();
    if (default_thumbnail_handle_) {
        default_thumbnail_handle_->Release();
        default_thumbnail_handle_.reset();
    }
}

// Raising the generation makes running loads outdated. The image lets go of its sprite before the
// handles are released, so it is not left pointing at a released asset.
void SongCard::ReleaseCover() {
    ++cover_generation_;
    cover_bound_ = false;
    bound_cover_.clear();
    bound_thumbnail_.clear();
    ShowCover(nullptr);
    cover_handle_.Release();
    thumbnail_handle_.Release();
    default_cover_handle_.reset();
    default_thumbnail_handle_.reset();
}

Engine::Task<> SongCard::LoadRankAsync(std::int32_t best_score) {
    const std::optional<std::string_view> location =
        GlobalManager::ScoreRanks::SpriteLocation(GlobalManager::ScoreRanks::FromScore(best_score));
    // A score without a rank sprite passes this test and reaches the release below, which hides
    // the badge.
    if (rank_bound_ && location && bound_rank_ == *location)
        co_return;
    ReleaseRank();
    if (!location)
        co_return;
    bound_rank_ = std::string(*location);
    rank_bound_ = true;
    const std::uint64_t generation = rank_generation_;
    const Engine::WeakHandle<SongCard> self(this);
    const std::shared_ptr<Engine::AssetPackage> main = GlobalAssetPackages::Instance().MainPackage();
    const bool loaded = main && co_await CoverLoads::OrFalse(rank_handle_.SwitchAsync(bound_rank_, main));
    if (!self.IsAlive() || rank_generation_ != generation || !loaded)
        co_return;
    if (Engine::Image* rank = fields_.rank.Get()) {
        rank->SetSprite(rank_handle_.Asset());
        // Activated after the sprite is set, so the badge does not appear empty.
        rank->GetGameObject().SetActive(true);
    }
}

void SongCard::ReleaseRank() {
    ++rank_generation_;
    rank_bound_ = false;
    bound_rank_.clear();
    if (Engine::Image* rank = fields_.rank.Get()) {
        rank->SetSprite(nullptr);
        rank->GetGameObject().SetActive(false);
    }
    rank_handle_.Release();
}

}  // namespace Lumivane::Scenes::SongSelectScene
