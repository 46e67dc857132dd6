/*
 * Serves settings from an array with one optional text per key, which the first read or write
 * fills through Load. The typed getters keep no parsed values: they read the text through
 * GetString and parse it at each call. Set works in a fixed order, database, then cache, then
 * change event, so a handler that reads the store back already sees the new text.
 */
#include "global/settings/GlobalSettingsStore.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"
#include "global/database/GlobalDatabase.h"
#include "utilities/database/SettingsModel.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::GamePrefs::SettingsPrefsName;

std::size_t Slot(Utilities::GamePrefs::SettingsPrefs key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

void GlobalSettingsStore::Load() {
    GlobalDatabase& database = GlobalDatabase::Instance();
    if (!database.IsOpen())
        throw Engine::InvalidOperationException("Database is not initialized.");
    cache_.fill(std::nullopt);
    Utilities::Database::SqliteStatement rows =
        database.Connection().Prepare(R"(SELECT "key", "value" FROM "settings";)");
    while (rows.Step()) {
        const Utilities::Database::DatabaseModel::SettingsModel row{rows.ColumnText(0), rows.ColumnText(1)};
        if (const auto key = Utilities::GamePrefs::SettingsPrefsFromName(row.Key))
            cache_[Slot(*key)] = row.Value;
    }
    // On a first load a gap throws before is_loaded_ is set, so the next access tries the whole
    // load again instead of serving a partial cache.
    for (SettingsPrefs key : Utilities::GamePrefs::AllSettingsPrefs()) {
        if (!cache_[Slot(key)]) {
            throw Engine::InvalidOperationException("Missing setting in database: " +
                                                    std::string(SettingsPrefsName(key)));
        }
    }
    is_loaded_ = true;
}

void GlobalSettingsStore::EnsureLoaded() {
    if (!is_loaded_)
        Load();
}

std::string GlobalSettingsStore::GetString(SettingsPrefs key) {
    EnsureLoaded();
    const auto slot = Slot(key);
    // The range test has to come first: a number cast to the enum could otherwise index past the
    // array.
    if (slot >= cache_.size() || !cache_[slot])
        throw Engine::InvalidOperationException("Setting is not loaded: " +
                                                std::string(SettingsPrefsName(key)));
    return *cache_[slot];
}

std::int32_t GlobalSettingsStore::GetInt(SettingsPrefs key, std::int32_t fallback) {
    std::int32_t value = 0;
    return Engine::NumberFormat::TryParseInt32(GetString(key), value) ? value : fallback;
}

float GlobalSettingsStore::GetFloat(SettingsPrefs key, float fallback) {
    float value = 0.0f;
    return Engine::NumberFormat::TryParseSingle(GetString(key), value) ? value : fallback;
}

float GlobalSettingsStore::GetFiniteFloat(SettingsPrefs key, float fallback) {
    const float value = GetFloat(key, fallback);
    return std::isfinite(value) ? value : fallback;
}

bool GlobalSettingsStore::Set(SettingsPrefs key, std::string_view text) {
    EnsureLoaded();
    // For a key outside the enum, at throws std::out_of_range before anything is written.
    std::optional<std::string>& cached = cache_.at(Slot(key));
    // This also stops a loop: a handler that sets the key to the text just stored returns here
    // without raising the event again.
    if (cached && *cached == text)
        return true;
    const Utilities::Database::DatabaseModel::SettingsModel row{std::string(SettingsPrefsName(key)),
                                                                std::string(text)};
    const int written = GlobalDatabase::Instance()
                            .Connection()
                            .Prepare(R"(INSERT OR REPLACE INTO "settings" ("key", "value") VALUES (?, ?);)")
                            .Bind(1, row.Key)
                            .Bind(2, row.Value)
                            .Run();
    if (written == 0)
        return false;
    cached = row.Value;
    // Handlers get the local row's text and not the cache entry, so a handler that sets the same
    // key again does not change the text under the handlers still to be called.
    changed_.Raise(key, row.Value);
    return true;
}

}  // namespace Lumivane::GlobalManager
