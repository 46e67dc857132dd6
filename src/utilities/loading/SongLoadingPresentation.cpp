/*
 * Fills the song card, loads its cover and plays a short intro. SetParts stores weak handles and
 * rest positions; ShowAsync passes on to the coroutine Show, which writes the texts, awaits the
 * cover and only then sets intro_running_, after which Update drives ApplyIntro frame by frame.
 * ShowAsync and Hide share the cancellation source and show_count_, by which a load that ends late
 * learns that it no longer counts.
 */
#include "utilities/loading/SongLoadingPresentation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "gameplay/fonts/TextEffectMaterials.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/rating/DifficultyTextEffects.h"
#include "scenes/game_flow/GameplaySession.h"

namespace Lumivane::Utilities::Loading {
namespace {

// True for empty text too; the range from '\t' to '\r' takes in tab, line feed, vertical tab, form
// feed and carriage return.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Eases in and out with zero slope at both ends: 0.25 gives 0.15625 and 0.5 gives 0.5.
float SmoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

void SetText(const Engine::WeakHandle<Engine::Label>& label, std::string_view text) {
    if (Engine::Label* target = label.Get())
        target->SetText(text);
}

}  // namespace

void SongLoadingPresentation::SetParts(const Parts& parts) {
    opacity_ = parts.opacity;
    cover_group_ = parts.cover_group;
    cover_ = parts.cover;
    title_ = parts.title;
    artist_ = parts.artist;
    difficulty_ = parts.difficulty;
    chart_designer_ = parts.chart_designer;
    left_wings_.assign(parts.left_wings.begin(), parts.left_wings.end());
    right_wings_.assign(parts.right_wings.begin(), parts.right_wings.end());
    // Awake captures only the parts known at that time, so the positions are taken again for the
    // new ones.
    CapturePositions();
}

// Call it only while the parts are at rest, since a capture in mid-intro would make the shifted
// pose the new rest pose. A wing that is gone still gets a zero entry, which keeps the positions
// at the same index as their wings.
void SongLoadingPresentation::CapturePositions() {
    if (const Engine::RectTransform* group = cover_group_.Get())
        cover_group_position_ = group->AnchoredPosition();
    auto capture = [](const auto& wings, std::vector<Engine::Vector2>& positions) {
        positions.clear();
        for (const auto& wing : wings)
            positions.push_back(wing.Get() ? wing.Get()->AnchoredPosition() : Engine::Vector2{});
    };
    capture(left_wings_, left_positions_);
    capture(right_wings_, right_positions_);
}

Engine::Task<void> SongLoadingPresentation::ShowAsync(
    std::shared_ptr<const Scenes::GameFlow::SongSelection> selection,
    Engine::CancellationToken cancellation) {
    if (selection == nullptr)
        throw Engine::ArgumentNullException("selection");
    // A show still loading is superseded: its cancellation ends it and it lets go of its cover.
    if (show_cancellation_)
        show_cancellation_->Cancel();
    // The linked source fires for the caller's token, for the destruction of this component, or
    // for a direct Cancel by Hide or a newer show.
    show_cancellation_ = std::make_unique<Engine::CancellationTokenSource>(
        Engine::CancellationTokenSource::CreateLinkedTokenSource(
            {cancellation, GetCancellationTokenOnDestroy()}));
    return Show(std::move(selection), show_cancellation_->Token(), ++show_count_);
}

// The selection is taken by value because the coroutine goes on after ShowAsync has returned; its
// frame keeps the selection, and so the path reference below, alive across each co_await.
Engine::Task<void> SongLoadingPresentation::Show(
    std::shared_ptr<const Scenes::GameFlow::SongSelection> selection,
    Engine::CancellationToken cancellation,
    std::uint64_t show) {
    GetGameObject().SetActive(true);
    SetText(title_, selection->Title);
    SetText(artist_, selection->Artist);
    SetText(chart_designer_, "Chart: " + selection->ChartDesigner);
    SetText(difficulty_, selection->DifficultyLabel());
    if (Engine::Label* label = difficulty_.Get())
        Fonts::TextEffectMaterials::Apply(
            label, GlobalManager::DifficultyTextEffects::ForDifficulty(selection->Difficulty));
    // The card is active but invisible while the cover loads, and a running intro is stopped so
    // that Update cannot raise the alpha meanwhile.
    if (Engine::CanvasGroup* group = opacity_.Get())
        group->SetAlpha(0.0f);
    intro_clock_ = 0.0f;
    intro_running_ = false;

    const std::shared_ptr<Engine::AssetPackage> covers =
        GlobalManager::GlobalAssetPackages::Instance().CoverPackage();
    // Owned by this show until it hands the cover to the card; a superseded show drops it, which
    // releases what it loaded.
    auto reference = std::make_unique<CoverReference>();
    bool loaded = false;
    const std::string& path = selection->CoverPath;
    if (!IsBlank(path) && covers && covers->HasLocation(path)) {
        try {
            loaded = co_await reference->SwitchAsync(path, covers).AttachCancellation(cancellation);
        } catch (const Engine::OperationCanceledException&) {
            // Cancellation is caught ahead of the general handler, so it ends the show and isn't
            // taken for a failed load that calls for the default cover.
            throw;
        } catch (const std::exception& failure) {
            Engine::Log::Warning("Could not load cover '" + path + "': " + failure.what() +
                                 " The default cover is shown.");
        }
    }
    // Reached with a blank path, no package, an unknown location, a failed load or a switch that
    // returned false.
    if (!loaded) {
        try {
            loaded = co_await reference
                         ->SwitchAsync(std::string(Scenes::GameFlow::GameplaySession::kDefaultCoverLocation),
                                       covers)
                         .AttachCancellation(cancellation);
        } catch (const Engine::OperationCanceledException&) {
            throw;
        } catch (const std::exception& failure) {
            Engine::Log::Warning(std::string("Could not load the default cover: ") + failure.what());
        }
    }
    // The state may have changed during the awaits, so both the token and the show number are
    // checked before the card's cover is touched.
    cancellation.ThrowIfCancellationRequested();
    if (show != show_count_)
        throw Engine::OperationCanceledException();
    // The previous cover is let go only once this show is known to be the current one.
    if (cover_reference_)
        cover_reference_->Release();
    cover_reference_ = std::move(reference);
    if (Engine::Image* image = cover_.Get()) {
        // Without a cover the image is disabled as well as emptied, which leaves the cover group's
        // own fill in view.
        image->SetSprite(loaded ? cover_reference_->Asset() : nullptr);
        image->SetEnabled(loaded);
    }
    intro_running_ = true;
    // Sets the start pose at once, without waiting for the next Update.
    ApplyIntro(0.0f);
}

void SongLoadingPresentation::Update() {
    if (!intro_running_)
        return;
    // A step counts for at most 1/30 s, so a long frame after loading cannot skip the intro: a
    // hitch of 0.5 s advances it by 0.033 s, and the full 0.65 s take at least 20 updates.
    intro_clock_ = std::min(intro_clock_ + std::clamp(Engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f / 30.0f),
                            kIntroSeconds);
    // Cubic ease-out, fast at first: half way through, rest is 0.5 and the progress is already
    // 0.875.
    const float rest = 1.0f - intro_clock_ / kIntroSeconds;
    ApplyIntro(1.0f - rest * rest * rest);
    if (intro_clock_ >= kIntroSeconds)
        intro_running_ = false;
}

// Offsets are measured from the captured rest positions, so repeated calls do not add up. At p =
// 0.875 the cover sits 6 units low and the wings 8 units outwards; at p = 1 all are at rest.
void SongLoadingPresentation::ApplyIntro(float p) {
    if (Engine::CanvasGroup* group = opacity_.Get())
        group->SetAlpha(p);
    const float q = 1.0f - p;
    if (Engine::RectTransform* group = cover_group_.Get())
        group->SetAnchoredPosition(cover_group_position_ + Engine::Vector2{0.0f, -kCoverRise * q});
    OffsetGroup(left_wings_, left_positions_, {-kWingTravel * q, 0.0f});
    OffsetGroup(right_wings_, right_positions_, {kWingTravel * q, 0.0f});
}

void SongLoadingPresentation::OffsetGroup(const std::vector<Engine::WeakHandle<Engine::RectTransform>>& group,
                                          const std::vector<Engine::Vector2>& positions,
                                          Engine::Vector2 offset) {
    for (std::size_t i = 0; i < group.size() && i < positions.size(); ++i)
        if (Engine::RectTransform* wing = group[i].Get())
            wing->SetAnchoredPosition(positions[i] + offset);
}

// Writes the same alpha as ApplyIntro, so an intro still running overwrites it at its next Update.
void SongLoadingPresentation::FadeOutStep(float d) {
    if (Engine::CanvasGroup* group = opacity_.Get())
        group->SetAlpha(1.0f - SmoothStep(d));
}

void SongLoadingPresentation::Hide() {
    if (show_cancellation_)
        show_cancellation_->Cancel();
    show_cancellation_.reset();
    // Raising the count invalidates a show that is already past its wait, besides the cancelled
    // token.
    ++show_count_;
    intro_running_ = false;
    // The sprite is taken off the image before its reference is released, so the image does not
    // keep pointing at a released asset.
    if (Engine::Image* image = cover_.Get())
        image->SetSprite(nullptr);
    if (cover_reference_)
        cover_reference_->Release();
    cover_reference_.reset();
    GetGameObject().SetActive(false);
}

Engine::Sprite* SongLoadingPresentation::CoverSpriteForTesting() const {
    const Engine::Image* image = cover_.Get();
    return image != nullptr && image->Enabled() ? image->GetSprite() : nullptr;
}

// A show still loading is ended by the destroy token linked in ShowAsync; only the cover already
// handed to the card is released here.
void SongLoadingPresentation::OnDestroy() {
    if (cover_reference_)
        cover_reference_->Release();
}

}  // namespace Lumivane::Utilities::Loading
