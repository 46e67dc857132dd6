/*
 * Runs the song select screen: player input changes the difficulty, sort or search, the list is
 * rebuilt from them, and the selected card fills the detail labels and asks for its preview.
 * Start-up connects the handlers, waits for the global services, restores the stored choices and
 * sets the carousel's difficulty, whose change event builds the list. Later changes take the same
 * way through RefreshList and ApplyListSettings. Both ways out pass through BeginLeaving and
 * LeaveAsync, and leaving_ refuses further input until the scene is gone or the change has failed.
 */
#include "scenes/song_select_scene/ScrollManager.h"

#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/SceneRegistry.h"
#include "engine/tween/TweenRunner.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/database/GlobalDatabase.h"
#include "global/initializer/GlobalInitializer.h"
#include "global/metadata/GlobalMetadata.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/song_select_scene/SongSortPanel.h"
#include "utilities/enums/EnumParsing.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalSettingsStore;
using GlobalManager::SoundEffect;
using Utilities::GamePrefs::SettingsPrefs;
using Utilities::Loading::LoadingCanvas;

bool DatabaseOpen() {
    return GlobalManager::GlobalDatabase::Instance().IsOpen();
}

// Choices are stored only while the database is open; otherwise they live in the running scene.
void Store(SettingsPrefs key, std::string_view text) {
    if (DatabaseOpen())
        GlobalSettingsStore::Instance().Set(key, text);
}

void PlaySound(SoundEffect effect) {
    GlobalManager::GlobalSoundEffectController::Play(effect);
}

void SetText(const Engine::WeakHandle<Engine::Label>& label, std::string_view text) {
    if (Engine::Label* target = label.Get())
        target->SetText(text);
}

}  // namespace

void ScrollManager::CheckFields(const Fields& fields) {
    if (fields.difficultyToggles.size() > kMaxDifficultyToggles)
        throw Engine::ArgumentOutOfRangeException("difficultyToggles",
                                                  "Song select has at most four difficulty toggles.");
}

void ScrollManager::SetFields(Fields fields) {
    // Checked before the move, so a list of toggles that is too long throws and leaves the old
    // fields in place.
    CheckFields(fields);
    fields_ = std::move(fields);
}

void ScrollManager::Start() {
    InitializeAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> ScrollManager::InitializeAsync(Engine::CancellationToken cancellation) {
    try {
        SongCardScroller* scroller = fields_.scroller.Get();
        if (scroller == nullptr)
            throw Engine::InvalidOperationException("Song select has no song carousel.");
        // The two cell buttons capture this weak handle, so a click after the carousel has gone
        // does nothing. The handlers that capture the manager itself have to be removed in
        // OnDestroy.
        const Engine::WeakHandle<SongCardScroller> handle = scroller;
        Connect(fields_.prevCellButton, [handle] {
            if (SongCardScroller* target = handle.Get())
                target->SelectPrevious();
        });
        Connect(fields_.nextCellButton, [handle] {
            if (SongCardScroller* target = handle.Get())
                target->SelectNext();
        });
        Connect(fields_.backButton, [this] { LeaveToMainScene(); });
        Connect(fields_.homeButton, [this] { LeaveToMainScene(); });
        Connect(fields_.filterButton, [this] { ToggleSortPanel(); });
        scroller->SetSelectionChanged([this](int index) { OnSelectionChanged(index); });
        start_id_ = scroller->StartRequested().Add([this](int index) { StartPlay(index); });
        centered_id_ =
            scroller->CenteredCellChanged().Add([this](int index) { OnCenteredCellChanged(index); });
        // Connected before the first list can be built, otherwise the carousel would miss it.
        song_array_id_ =
            song_array_.AddChanged([this](const SongArray& array) { OnSongArrayChanged(array); });
        for (std::size_t i = 0; i < fields_.difficultyToggles.size(); ++i) {
            const auto difficulty = static_cast<LevelDifficulty>(i + 1);
            Engine::Toggle* toggle = fields_.difficultyToggles[i].Get();
            // A missing toggle still gets an id of 0, which keeps toggle_ids_[i] paired with
            // difficultyToggles[i]; OnDestroy relies on that. Toggle 0 stands for difficulty value
            // 1.
            toggle_ids_.push_back(toggle != nullptr
                                      ? toggle->OnValueChanged().Add([this, difficulty](bool on) {
                                            OnDifficultyToggle(difficulty, on);
                                        })
                                      : 0);
        }

        // The handlers above need only objects of the scene. What follows reads metadata, packages
        // and settings, which are there only after this wait.
        co_await GlobalManager::GlobalInitializer::WaitUntilInitialized(cancellation);

        list_.SetLevelMetadata(&GlobalManager::GlobalMetadata::Instance().LevelMetadata());
        thumbnails_ =
            std::make_shared<ThumbnailCache>(GlobalManager::GlobalAssetPackages::Instance().CoverPackage());
        // Fetched again because the carousel may have been destroyed during the wait, which would
        // leave the earlier pointer dangling.
        scroller = fields_.scroller.Get();
        if (scroller == nullptr)
            co_return;
        scroller->SetThumbnailCache(thumbnails_);
        std::vector<std::string> thumbnails;
        if (const auto& levels = GlobalManager::GlobalMetadata::Instance().LevelMetadata().Levels) {
            for (const auto& level : *levels)
                thumbnails.push_back(level.ThumbnailCoverPath);
        }
        // Not awaited, so the list appears without waiting for the covers.
        thumbnails_->PreloadAsync(thumbnails).Forget();

        // The stored sort reaches list_ before the difficulty is set, so the first list is already
        // built in that order.
        LoadSortSettings();
        list_.SetSort(sort_key_, descending_);
        // Added only now that list_ has its metadata and sort, since each difficulty change from
        // here on builds a list.
        build_list_id_ = scroller->DifficultyChanged().Add(
            [this](LevelDifficulty difficulty) { list_.BuildList(difficulty); });
        difficulty_ = LoadLastDifficulty();
        // Difficulty values start at 1 and toggles at 0: value 2 switches on toggle 1.
        const auto toggle_index = static_cast<std::size_t>(difficulty_) - 1;
        if (toggle_index < fields_.difficultyToggles.size()) {
            if (Engine::Toggle* toggle = fields_.difficultyToggles[toggle_index].Get())
                toggle->SetIsOnWithoutNotify(true);
        }
        // Read before SetDifficulty, because the list built from it makes OnSongArrayChanged look
        // for this song.
        remembered_song_ = LoadLastSong();
        scroller->SetDifficulty(difficulty_);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

// A missing button is left out of connections_, so OnDestroy only meets handlers that were really
// added.
void ScrollManager::Connect(const Engine::WeakHandle<Engine::Button>& button, std::function<void()> handler) {
    if (Engine::Button* target = button.Get())
        connections_.push_back({button, target->OnClick().Add(std::move(handler))});
}

// True from BeginLeaving until a failed change is rolled back, and also while the loading canvas
// is changing scenes for anyone else.
bool ScrollManager::IgnoresInput() const {
    return leaving_ || LoadingCanvas::IsTransitioning();
}

void ScrollManager::OnDifficultyToggle(LevelDifficulty difficulty, bool on) {
    // Switching toggles can report an off for the old one and an on for the new one; only the on
    // counts, and only when it brings a new difficulty.
    if (!on || difficulty == difficulty_)
        return;
    difficulty_ = difficulty;
    RefreshList();
    PlaySound(SoundEffect::DifficultySwitch);
    // Stored as a position from 0, so value 2 is written as "1"; LoadLastDifficulty has to read
    // the same form.
    Store(SettingsPrefs::LastSelectedDifficulty, std::to_string(static_cast<int>(difficulty) - 1));
}

void ScrollManager::RefreshList() {
    // The wanted difficulty, sort and search live in members, so dropping a running fade loses
    // nothing: the new one applies their latest values.
    sequence_.Kill();
    Engine::CanvasGroup* group = fields_.contentCanvasGroup.Get();
    // With nothing to fade, the list changes at once.
    if (group == nullptr) {
        ApplyListSettings();
        return;
    }
    // The group takes no input from here until OnComplete, while its list is being exchanged.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    const Engine::WeakHandle<Engine::CanvasGroup> handle = group;
    // The tweens may outlive the group, so both functions go through the weak handle: a group that
    // has gone reads as alpha 0 and is not written.
    const auto getter = [handle] { return handle.Get() != nullptr ? handle.Get()->Alpha() : 0.0f; };
    const auto setter = [handle](float alpha) {
        if (Engine::CanvasGroup* target = handle.Get())
            target->SetAlpha(alpha);
    };
    const float half = fields_.difficultyTransitionDuration * 0.5f;
    Engine::TweenRunner& runner = Engine::TweenRunner::Default();
    sequence_ = runner.Sequence();
    // The list changes between the two halves, while it cannot be seen. A transition of 0.5 s
    // fades out for 0.25 s, applies the settings and fades in for 0.25 s.
    sequence_.Append(runner.To(getter, setter, 0.0f, half).SetEase(Engine::Ease::InOutSine))
        .AppendCallback([this] { ApplyListSettings(); })
        .Append(runner.To(getter, setter, 1.0f, half).SetEase(Engine::Ease::InOutSine));
    // Unscaled time lets the fade finish, and input return, even when the game's time scale is 0.
    sequence_.SetUnscaled(true).OnComplete([this, handle] {
        if (Engine::CanvasGroup* target = handle.Get()) {
            target->SetInteractable(true);
            target->SetBlocksRaycasts(true);
        }
        sequence_ = {};
    });
}

void ScrollManager::ApplyListSettings() {
    // Sort and search come before the difficulty, because SetDifficulty is what leads to
    // BuildList, which needs both.
    list_.SetSort(sort_key_, descending_);
    list_.SetSearch(search_);
    if (SongCardScroller* scroller = fields_.scroller.Get())
        scroller->SetDifficulty(difficulty_);
}

void ScrollManager::SetSort(SongSortKey key, bool descending) {
    if (IgnoresInput() || (key == sort_key_ && descending == descending_))
        return;
    sort_key_ = key;
    descending_ = descending;
    // Raised after both members are set, so a listener sees key and direction as a matching pair,
    // and before the fade, so it need not wait for the list.
    sort_changed_.Raise();
    PlaySound(SoundEffect::UiSelect);
    Store(SettingsPrefs::SongSort, SongSortKeyName(key));
    Store(SettingsPrefs::SongSortDescending, descending ? "1" : "0");
    RefreshList();
}

void ScrollManager::SetSearch(std::string_view text) {
    // The same text again starts no fade. Unlike the sort, the search is not stored and ends with
    // the scene.
    if (IgnoresInput() || text == search_)
        return;
    search_ = std::string(text);
    RefreshList();
}

void ScrollManager::ToggleSortPanel() {
    if (IgnoresInput())
        return;
    PlaySound(SoundEffect::UiSelect);
    if (SongSortPanel* panel = fields_.filterCanvas.Get())
        panel->Toggle();
}

void ScrollManager::OnSongArrayChanged(const SongArray& array) {
    SongCardScroller* scroller = fields_.scroller.Get();
    if (scroller == nullptr)
        return;
    // The items go in first, also for an empty or null list, since SelectCell below picks among
    // them.
    scroller->SetItems(array != nullptr ? *array : std::vector<SongCardItem>{});
    if (array == nullptr || array->empty()) {
        // A list without songs, such as a search with no match, forgets the song, so the next list
        // that has songs starts at its first card.
        remembered_song_.reset();
        if (SongPreviewPlayer* preview = fields_.songPreview.Get())
            preview->Stop();
        return;
    }
    int index = -1;
    if (remembered_song_) {
        for (std::size_t i = 0; i < array->size(); ++i) {
            if ((*array)[i].Id == *remembered_song_) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // If the remembered song is at index 3, this calls SelectCell(3, false); if it is not in the
    // list, SelectCell(0, true).
    scroller->SelectCell(index >= 0 ? index : 0, index < 0);
}

void ScrollManager::OnSelectionChanged(int index) {
    const SongArray& array = song_array_.Value();
    if (array == nullptr || index < 0 || index >= static_cast<int>(array->size()))
        return;
    const SongCardItem& item = (*array)[static_cast<std::size_t>(index)];
    // Remembered by id, not by index, so that the song is found again after a new sort or search
    // has moved it.
    remembered_song_ = item.Id;
    // Can be null when the song lacks this difficulty; StartPlay tests for that, while here it is
    // handed on to the Effective calls as it is.
    const SongCardChart* chart = ScrollMetadataManager::FindChart(item, difficulty_);
    SetText(fields_.songBPM, item.EffectiveBpm(chart));
    SetText(fields_.chartDesigner, item.EffectiveChartDesigner(chart));
    SetText(fields_.illustrator, item.EffectiveIllustrator(chart));
    SetText(fields_.songLength, item.EffectiveLength(chart));
    RequestPreview(item, chart);
}

void ScrollManager::RequestPreview(const SongCardItem& item, const SongCardChart* chart) {
    // BeginLeaving has stopped the preview, and a selection that changes afterwards must not start
    // it again. Only leaving_ is tested, since IgnoresInput would also refuse a request made while
    // the loading canvas is still changing to this scene.
    if (leaving_)
        return;
    if (SongPreviewPlayer* preview = fields_.songPreview.Get())
        preview->Request({item.EffectiveAudioPath(chart), item.EffectivePreviewStart(chart),
                          item.EffectivePreviewEnd(chart)});
}

void ScrollManager::OnCenteredCellChanged(int /*index*/) {
    if (!leaving_)
        PlaySound(SoundEffect::UiSelect);
}

void ScrollManager::StartPlay(int index) {
    const SongArray& array = song_array_.Value();
    // The index comes from the carousel and is checked against the current list, which may be
    // null.
    if (IgnoresInput() || index < 0 || array == nullptr || index >= static_cast<int>(array->size()))
        return;
    const SongCardItem& item = (*array)[static_cast<std::size_t>(index)];
    const SongCardChart* chart = ScrollMetadataManager::FindChart(item, difficulty_);
    // Without a chart there is nothing to play, so the error is logged and the scene stays as it
    // is, with no session selected.
    if (chart == nullptr) {
        Engine::Log::Error(
            Engine::NumberFormat::Format(
                "Song '{0}' does not contain difficulty '{1}'.", item.Title,
                Utilities::Json::Entity::LevelMetadata::kLevelDifficultyNames[static_cast<std::size_t>(
                    difficulty_)]),
            this);
        return;
    }
    // A constant snapshot taken before the play: it carries the best score and accuracy known now
    // and the scene that comes after gameplay.
    auto selection = std::make_shared<const GameFlow::SongSelection>(
        item.Id, chart->Difficulty, chart->DisplayedDifficulty, item.EffectiveTitle(chart),
        item.EffectiveArtist(chart), item.EffectiveChartDesigner(chart), chart->ChartPath,
        item.EffectiveAudioPath(chart), item.EffectiveCoverPath(chart), chart->ChartConstant,
        chart->BestScore, chart->BestAccuracy, nullptr, std::string(GameFlow::SceneNames::ResultScene));
    // Has to come before LoadGameplayAsync, whose argument is read back from the session.
    GameFlow::GameplaySession::Select(selection);
    // Sets leaving_ before the change starts, so a second start or a click on Back is refused
    // meanwhile. The false below keeps the session, which gameplay needs.
    BeginLeaving();
    LeaveAsync(this, LoadingCanvas::LoadGameplayAsync(GameFlow::GameplaySession::Selection()), false)
        .Forget();
}

void ScrollManager::LeaveToMainScene() {
    if (IgnoresInput())
        return;
    PlaySound(SoundEffect::UiSelect);
    BeginLeaving();
    // The true has the session cleared, but only after the change has succeeded; a failed one
    // leaves it untouched.
    LeaveAsync(this, LoadingCanvas::LoadSceneAsync(std::string(GameFlow::SceneNames::MainScene)), true)
        .Forget();
}

// Static and with a weak handle, because a successful change destroys the manager while this flow
// still runs.
Engine::Task<void> ScrollManager::LeaveAsync(Engine::WeakHandle<ScrollManager> self,
                                             Engine::Task<bool> change,
                                             bool clear_session) {
    try {
        // A change that reports false is treated like one that threw, so that the buttons come
        // back in both cases.
        if (!co_await std::move(change))
            throw Engine::InvalidOperationException("The scene change was dropped.");
        if (clear_session)
            GameFlow::GameplaySession::Clear();
    } catch (const Engine::OperationCanceledException&) {
        // The run ended while the change was under way.
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // If the manager has already gone there is nothing to unlock, and the failure is logged
        // without an owner.
        ScrollManager* controller = self.Get();
        if (controller != nullptr)
            controller->EndLeaving();
        Engine::Log::Exception(failure, controller);
    }
}

void ScrollManager::BeginLeaving() {
    // The song is stored here and on pause, not with each selection, so scrolling through the list
    // writes no settings.
    SaveLastSong();
    if (SongSortPanel* panel = fields_.filterCanvas.Get())
        panel->Close();
    if (SongPreviewPlayer* preview = fields_.songPreview.Get())
        preview->Stop();
    leaving_ = true;
    SetLeaveButtonsInteractable(false);
}

void ScrollManager::EndLeaving() {
    leaving_ = false;
    SetLeaveButtonsInteractable(true);
}

void ScrollManager::SetLeaveButtonsInteractable(bool interactable) {
    if (Engine::Button* button = fields_.backButton.Get())
        button->SetInteractable(interactable);
    if (Engine::Button* button = fields_.homeButton.Get())
        button->SetInteractable(interactable);
}

void ScrollManager::LoadSortSettings() {
    if (DatabaseOpen()) {
        GlobalSettingsStore& settings = GlobalSettingsStore::Instance();
        // An unknown or missing name gives Rank, and any text other than "1" gives ascending.
        // Without the database both members keep their values, and listeners are still told below.
        sort_key_ =
            SongSortKeyFromName(settings.GetString(SettingsPrefs::SongSort)).value_or(SongSortKey::Rank);
        descending_ = settings.GetString(SettingsPrefs::SongSortDescending) == "1";
    }
    sort_changed_.Raise();
}

ScrollManager::LevelDifficulty ScrollManager::LoadLastDifficulty() const {
    if (!DatabaseOpen())
        return LevelDifficulty::Illusion;
    LevelDifficulty difficulty{};
    const std::string text = GlobalSettingsStore::Instance().GetString(SettingsPrefs::LastSelectedDifficulty);
    if (!Utilities::EnumParsing::TryParseByPosition(text, 1, difficulty))
        return LevelDifficulty::Illusion;
    const auto value = static_cast<std::size_t>(difficulty);
    // The difficulty also needs a toggle of its own: with three toggles, a stored value of 4 falls
    // back to Illusion.
    return value >= 1 && value <= fields_.difficultyToggles.size() ? difficulty : LevelDifficulty::Illusion;
}

std::optional<std::int32_t> ScrollManager::LoadLastSong() const {
    if (!DatabaseOpen())
        return std::nullopt;
    // The default of -1 stands for no song stored; 0 is a valid id.
    const std::int32_t id = GlobalSettingsStore::Instance().GetInt(SettingsPrefs::LastSelectedSong, -1);
    return id >= 0 ? std::optional<std::int32_t>(id) : std::nullopt;
}

void ScrollManager::SaveLastSong() const {
    if (remembered_song_)
        Store(SettingsPrefs::LastSelectedSong, std::to_string(*remembered_song_));
}

// A paused application may be ended by the system without OnDestroy, so the song is stored already
// now.
void ScrollManager::OnApplicationPause(bool paused) {
    if (paused)
        SaveLastSong();
}

void ScrollManager::OnDestroy() {
    // The sequence's callbacks capture the manager, so they must be stopped before it goes; the
    // same holds for the handlers removed below.
    sequence_.Kill();
    for (const Connection& connection : connections_) {
        if (Engine::Button* button = connection.button.Get())
            button->OnClick().Remove(connection.id);
    }
    connections_.clear();
    // Counts the ids, not the toggles, so nothing is touched if the manager goes before Start has
    // connected them.
    for (std::size_t i = 0; i < toggle_ids_.size(); ++i) {
        if (Engine::Toggle* toggle = fields_.difficultyToggles[i].Get())
            toggle->OnValueChanged().Remove(toggle_ids_[i]);
    }
    toggle_ids_.clear();
    if (SongCardScroller* scroller = fields_.scroller.Get()) {
        scroller->SetSelectionChanged(nullptr);
        scroller->StartRequested().Remove(start_id_);
        scroller->CenteredCellChanged().Remove(centered_id_);
        scroller->DifficultyChanged().Remove(build_list_id_);
    }
    song_array_.RemoveChanged(song_array_id_);
    // Still null when the scene ends before the global services are up. Disposed before the unload
    // below, so that covers it lets go of can be unloaded too.
    if (thumbnails_ != nullptr)
        thumbnails_->Dispose();
    UnloadUnusedCovers();
}

// Starts the unload and does not wait for it, as the manager is already being destroyed.
void ScrollManager::UnloadUnusedCovers() {
    const std::shared_ptr<Engine::AssetPackage>& covers =
        GlobalManager::GlobalAssetPackages::Instance().CoverPackage();
    // Without the package system, or with a Covers package that never came up, there is nothing to forget.
    if (covers != nullptr && covers->InitializeStatus() == Engine::OperationStatus::Succeeded)
        covers->UnloadUnusedAssetsAsync();
}

}  // namespace Lumivane::Scenes::SongSelectScene
