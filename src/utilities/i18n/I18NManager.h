#pragma once

// The localisation manager: the text table read from the streaming assets' localization.csv, the
// current language (a lower-case column name, kept in the Language setting and detected from the
// system language on the first launch), the fonts per language and the language-changed event.
// InitializeAsync runs once during start-up; texts are read only after it is ready. A stored
// language that is no column of the table never stops the game: it is replaced (with a warning)
// by the detected language, then "english", then the first language column, and the replacement
// is stored. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/font_settings/I18NFontSettings.h"
#include "utilities/i18n/TextTable.h"
#include "utilities/singleton/LazySingleton.h"

namespace Lumivane::Utilities::I18N {

class I18NManager : public Singleton::LazySingleton<I18NManager> {
  public:
    static constexpr std::string_view kTableFileName = "localization.csv";
    static constexpr std::string_view kKeyColumn = "key";
    static constexpr std::string_view kFontSettingsLocation = "I18NFontSettings";

    // Loads the table and the font settings of the main package, then waits for the database and
    // restores the language. Fails for a missing, empty or unreadable file, a table without a
    // "key" column or with duplicate keys, a table without any language column, and font
    // settings the main package cannot load (InvalidOperationException "Cannot load
    // I18NFontSettings from Parcelry").
    Engine::Task<void> InitializeAsync(Engine::CancellationToken token);

    bool IsReady() const { return ready_; }
    const std::string& Language() const { return language_; }
    const TextTable& Table() const { return table_; }

    // The key's text in the current language. Throws ArgumentException (parameter "key") for a
    // key without a row; TryGetText is the checked form.
    std::string GetText(std::string_view key) const;
    // False, leaving text alone, for an empty key or one without a row.
    bool TryGetText(std::string_view key, std::string& text) const;

    // The current language's fonts from the font settings; null before they are loaded (and for
    // a language whose family no face serves).
    Engine::Font* Font() const;
    Engine::Font* TutorialFont() const;

    // Makes the language current and raises the language-changed event. Throws
    // ArgumentOutOfRangeException "Unsupported language" (parameter "language") for a language
    // that is no column, leaving the current one.
    void SetLanguage(std::string_view language);

    Engine::EventHandlerId AddLanguageChanged(std::function<void()> handler) {
        return language_changed_.Add(std::move(handler));
    }
    void RemoveLanguageChanged(Engine::EventHandlerId id) { language_changed_.Remove(id); }

    // The game language for a system locale text: Chinese ("zh…") gives "mandarin", Japanese
    // ("ja…") "japanese", everything else "english".
    static std::string DefaultLanguageFor(std::string_view system_language);

    // Replaces the system language that InitializeAsync detects; tests only (none restores the
    // platform's).
    static void SetSystemLanguageForTesting(std::optional<std::string> system_language) {
        system_language_override_ = std::move(system_language);
    }

    // The streaming assets' table with its primary key on "key", as start-up reads it (the
    // content check reads it the same way). Fails for a missing, empty or unreadable file and a
    // table without a "key" column or with duplicate keys.
    static Engine::Task<TextTable> LoadTableAsync(Engine::CancellationToken token);

  private:
    Engine::Task<void> LoadFontSettingsAsync();
    Engine::Task<void> RestoreLanguageAsync(Engine::CancellationToken token);
    void ApplyLanguage(std::string_view language);
    // The first of the candidates that is a column, then "english", then the first column other
    // than the key; empty when the table has no language column.
    std::string FirstSupported(std::initializer_list<std::string_view> candidates) const;
    // Stores the language; warns with the message when the store writes nothing.
    void StoreLanguage(const std::string& language, const std::string& warning);

    static inline std::optional<std::string> system_language_override_;

    TextTable table_;
    // Loaded once and kept for the whole process.
    Assets::AssetReference<I18NFontSettings> font_settings_;
    std::string language_;
    bool ready_ = false;
    Engine::Event<> language_changed_;
};

}  // namespace Lumivane::Utilities::I18N
