#include "scenes/song_select_scene/ScrollManager.h"

#include "global/database/GlobalDatabase.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalSettingsStore;
using Utilities::GamePrefs::SettingsPrefs;

// Choices are stored only while the database is open; otherwise they live in the running scene.
void Store(SettingsPrefs key, std::string_view text) {
    if (GlobalManager::GlobalDatabase::Instance().IsOpen())
        GlobalSettingsStore::Instance().Set(key, text);
}

}  // namespace

bool ScrollManager::IgnoresInput() const {
    return leaving_ || Utilities::Loading::LoadingCanvas::IsTransitioning();
}

void ScrollManager::SetSort(SongSortKey key, bool descending) {
    if (IgnoresInput() || (key == sort_key_ && descending == descending_))
        return;
    sort_key_ = key;
    descending_ = descending;
    sort_changed_.Raise();
    GlobalManager::GlobalSoundEffectController::Play(GlobalManager::SoundEffect::UiSelect);
    Store(SettingsPrefs::SongSort, SongSortKeyName(key));
    Store(SettingsPrefs::SongSortDescending, descending ? "1" : "0");
}

void ScrollManager::SetSearch(std::string_view text) {
    if (IgnoresInput() || text == search_)
        return;
    search_ = std::string(text);
}

void ScrollManager::LoadSortSettings() {
    if (GlobalManager::GlobalDatabase::Instance().IsOpen()) {
        GlobalSettingsStore& settings = GlobalSettingsStore::Instance();
        sort_key_ =
            SongSortKeyFromName(settings.GetString(SettingsPrefs::SongSort)).value_or(SongSortKey::Rank);
        descending_ = settings.GetString(SettingsPrefs::SongSortDescending) == "1";
    }
    sort_changed_.Raise();
}

}  // namespace Lumivane::Scenes::SongSelectScene
