#pragma once

// The player's settings as text, one per SettingsPrefs key: a cache of the database's settings
// table with typed getters (each reader passes its own fallback for text that does not parse),
// writes that go straight through to the table, and a change event. Main thread only; change
// handlers run synchronously inside Set, in subscription order.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "utilities/game_prefs/SettingsPrefs.h"
#include "utilities/singleton/LazySingleton.h"

namespace Lumivane::GlobalManager {

class GlobalSettingsStore : public Utilities::Singleton::LazySingleton<GlobalSettingsStore> {
  public:
    using SettingsPrefs = Utilities::GamePrefs::SettingsPrefs;
    using ChangedHandler = std::function<void(SettingsPrefs, const std::string&)>;

    // Fills the cache from the open database. Rows whose key is not exactly a member name are
    // ignored. Throws InvalidOperationException "Database is not initialized." without an open
    // database, and "Missing setting in database: <name>" for the first member without a row.
    void Load();
    void EnsureLoaded();
    bool IsLoaded() const { return is_loaded_; }

    // The stored text; loads first when needed.
    std::string GetString(SettingsPrefs key);
    // The text as an invariant integer (white space and a sign allowed); fallback when it is not one.
    std::int32_t GetInt(SettingsPrefs key, std::int32_t fallback);
    // The text as an invariant float (point and exponent allowed, no separators); fallback when
    // it is not one.
    float GetFloat(SettingsPrefs key, float fallback);
    // As GetFloat, with the fallback also for text that reads as NaN or an infinity ("NaN",
    // "Infinity", "1e39"), which no volume or scale can use.
    float GetFiniteFloat(SettingsPrefs key, float fallback);

    // Stores the text and tells the subscribers. Text equal to the cached one is a success that
    // writes nothing and tells nobody. False when the database wrote no row; database failures
    // propagate. Either way cache and subscribers are then untouched.
    bool Set(SettingsPrefs key, std::string_view text);

    Engine::EventHandlerId AddChanged(ChangedHandler handler) { return changed_.Add(std::move(handler)); }
    void RemoveChanged(Engine::EventHandlerId id) { changed_.Remove(id); }

  private:
    std::array<std::optional<std::string>, Utilities::GamePrefs::kSettingsPrefsCount> cache_;
    bool is_loaded_ = false;
    Engine::Event<SettingsPrefs, const std::string&> changed_;
};

}  // namespace Lumivane::GlobalManager
