/*
 * Loads the localisation table and the font settings at start-up, settles on one language column,
 * and then answers text and font lookups for it. Start-up runs in a fixed order: the table comes
 * first because the language is checked against its columns, and the ready flag comes last. The
 * language chosen at start-up and one set later both go through ApplyLanguage, so the current
 * language is always a lower-case column name once set. Lookups read the table and the font
 * settings through that name.
 */
#include "utilities/i18n/I18NManager.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/platform/SystemLocale.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/database/GlobalDatabase.h"
#include "global/settings/GlobalSettingsStore.h"
#include "utilities/i18n/CsvTableLoader.h"

namespace Lumivane::Utilities::I18N {
namespace {

using GamePrefs::SettingsPrefs;
using GlobalManager::GlobalSettingsStore;

// Changes only A to Z and leaves every other byte alone, so UTF-8 text survives and the result
// does not depend on the process locale.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

}  // namespace

// If a step throws, the later ones do not run and the manager stays not ready.
// RestoreLanguageAsync needs table_ filled, since it looks for the language among its columns.
Engine::Task<void> I18NManager::InitializeAsync(Engine::CancellationToken token) {
    table_ = co_await LoadTableAsync(token);
    co_await LoadFontSettingsAsync();
    co_await RestoreLanguageAsync(token);
    ready_ = true;
}

Engine::Task<TextTable> I18NManager::LoadTableAsync(Engine::CancellationToken token) {
    const std::string path = (Engine::Resources::StreamingAssetsPath() / kTableFileName).string();
    TextTable table = co_await CsvTableLoader::LoadAsync(path, token);
    // Throws for a missing key column or duplicate keys, so a bad table is rejected here and never
    // reaches table_.
    table.SetPrimaryKey(kKeyColumn);
    co_return table;
}

Engine::Task<void> I18NManager::LoadFontSettingsAsync() {
    // Loaded into a local first: a failed load throws before font_settings_ is touched.
    Assets::AssetReference<I18NFontSettings> reference{std::string(kFontSettingsLocation)};
    if (!co_await reference.LoadAsync(GlobalManager::GlobalAssetPackages::Instance().MainPackage()))
        throw Engine::InvalidOperationException("Cannot load I18NFontSettings from Parcelry");
    font_settings_ = std::move(reference);
}

Engine::Task<void> I18NManager::RestoreLanguageAsync(Engine::CancellationToken token) {
    // The stored language is read only once the database is open.
    co_await Engine::WaitUntil([] { return GlobalManager::GlobalDatabase::Instance().IsOpen(); }, token);
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    const std::string stored = store.GetString(SettingsPrefs::Language);
    // Worked out even when a language is stored, because the last branch below falls back to it.
    const std::string detected = DefaultLanguageFor(
        system_language_override_ ? *system_language_override_ : Engine::SystemLocale::Language());
    std::string language;
    if (stored.empty()) {
        // The detected language is checked against the table before it is stored, so a table
        // without it never leaves an unusable setting behind.
        language = FirstSupported({detected});
        if (language.empty())
            throw Engine::InvalidOperationException("The localisation table has no language column.");
        StoreLanguage(language, "The detected language '" + language +
                                    "' could not be saved; it will be detected again next launch.");
    } else if (table_.HasColumn(LowerAscii(stored)) && LowerAscii(stored) != kKeyColumn) {
        // Kept as it was written, for example "Mandarin"; ApplyLanguage lowers it, and the setting
        // is not rewritten. A stored "key" does not get here, although it is a column, because it
        // holds no texts.
        language = stored;
    } else {
        // With "french" stored, a Japanese system and the columns key, english and japanese, this
        // gives "japanese", which then replaces the stored value.
        language = FirstSupported({detected});
        if (language.empty())
            throw Engine::InvalidOperationException("The localisation table has no language column.");
        Engine::Log::Warning("The stored language '" + stored +
                             "' is not in the localisation table; using '" + language + "' instead.");
        StoreLanguage(language, "The language '" + language + "' could not be saved; the stored language '" +
                                    stored + "' will be replaced again next launch.");
    }
    // Reached even when saving failed, so the session still gets its language. No event is raised
    // during start-up.
    ApplyLanguage(language);
}

std::string I18NManager::FirstSupported(std::initializer_list<std::string_view> candidates) const {
    for (const std::string_view candidate : candidates) {
        if (candidate != kKeyColumn && table_.HasColumn(candidate))
            return LowerAscii(candidate);
    }
    if (table_.HasColumn("english"))
        return "english";
    // Reached only without an "english" column: a table with the columns key and french gives
    // "french".
    for (const std::string& column : table_.Columns()) {
        if (LowerAscii(column) != kKeyColumn)
            return LowerAscii(column);
    }
    return {};
}

void I18NManager::StoreLanguage(const std::string& language, const std::string& warning) {
    if (!GlobalSettingsStore::Instance().Set(SettingsPrefs::Language, language))
        Engine::Log::Warning(warning);
}

// Checks before it assigns, so a rejected name leaves the current language in place.
void I18NManager::ApplyLanguage(std::string_view language) {
    const std::string lower = LowerAscii(language);
    if (lower == kKeyColumn || !table_.HasColumn(lower))
        throw Engine::ArgumentOutOfRangeException("language", "Unsupported language");
    language_ = lower;
}

void I18NManager::SetLanguage(std::string_view language) {
    ApplyLanguage(language);
    // Raised after the change, so handlers that read Language() or GetText see the new language.
    // The setting is not written here.
    language_changed_.Raise();
}

Engine::Font* I18NManager::Font() const {
    return font_settings_.HasAsset() ? font_settings_.Asset()->FontFor(language_) : nullptr;
}

Engine::Font* I18NManager::TutorialFont() const {
    return font_settings_.HasAsset() ? font_settings_.Asset()->TutorialFontFor(language_) : nullptr;
}

std::string I18NManager::GetText(std::string_view key) const {
    std::string text;
    if (!TryGetText(key, text))
        throw Engine::ArgumentException("The localisation key '" + std::string(key) + "' has no row.", "key");
    return text;
}

bool I18NManager::TryGetText(std::string_view key, std::string& text) const {
    if (key.empty())
        return false;
    // The pointer refers into the table; the text is copied out below, and only on success.
    const std::string* found = table_.Find(key, language_);
    if (found == nullptr)
        return false;
    text = *found;
    return true;
}

std::string I18NManager::DefaultLanguageFor(std::string_view system_language) {
    const std::string lower = LowerAscii(system_language);
    // The code must be the whole text or be followed by a separator: "zh_CN" and "zh-Hans" match
    // "zh", while "zha" does not and ends as "english", as an empty text does.
    const auto is_language = [&](std::string_view code) {
        return lower.starts_with(code) &&
               (lower.size() == code.size() || lower[code.size()] == '_' || lower[code.size()] == '-' ||
                lower[code.size()] == '.' || lower[code.size()] == '@');
    };
    if (is_language("zh"))
        return "mandarin";
    if (is_language("ja"))
        return "japanese";
    return "english";
}

}  // namespace Lumivane::Utilities::I18N
