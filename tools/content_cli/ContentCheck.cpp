/*
 * Runs a fixed sequence of checks over a content root and gathers their findings as text lines.
 * The packages come first, because every later lookup goes through the package map they fill; the
 * localisation table comes before the tutorial, whose text keys are looked up in it. Loading
 * failures are caught close to where they happen, so one broken asset does not stop the checks
 * after it. Metadata locations go through a shared manifest lookup, and charts are also loaded and
 * parsed.
 */
#include "ContentCheck.h"

#include <exception>
#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/packages/AssetTraits.h"
#include "engine/packages/TextAsset.h"
#include "gameplay/chart/ChartReader.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/metadata/GlobalMetadata.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/font_settings/I18NFontSettings.h"
#include "utilities/i18n/I18NManager.h"

namespace Tools {
namespace {

using Lumivane::GlobalManager::GlobalAssetPackages;
using Lumivane::GlobalManager::GlobalMetadata;
using Lumivane::Utilities::Assets::AssetReference;
using Lumivane::Utilities::I18N::I18NFontSettings;
using Lumivane::Utilities::I18N::I18NManager;

// These names are compared with the kind stored in each manifest entry, so they come from the same
// traits as the asset types themselves.
constexpr std::string_view kText = Engine::AssetTraits<Engine::TextAsset>::kKind;
constexpr std::string_view kSprite = Engine::AssetTraits<Engine::Sprite>::kKind;
constexpr std::string_view kAudio = Engine::AssetTraits<Engine::AudioClip>::kKind;
constexpr std::string_view kTable = "localization.csv";

// Picks the singular for exactly one: 1 gives "1 level", while 0 and 2 give "0 levels" and "2
// levels".
std::string Count(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string Indexed(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// The song fields a level, its difficulty overrides and the tutorial share.
struct SongFields {
    // The pointers borrow their strings for the length of one call. None may be null, since all
    // three are dereferenced; an absent field is passed as a pointer to an empty string.
    const std::string* cover;
    const std::string* thumbnail;
    const std::string* audio;
};

}  // namespace

// Only the full prefix, colon and space included, counts as naming the asset. For asset "a.chart",
// the message "a.chart: bad line" is kept as it is, while "a.chart has a bad line" becomes
// "a.chart: a.chart has a bad line".
void ContentCheck::Error(std::string_view asset, std::string_view message) {
    const std::string prefix = std::string(asset) + ": ";
    errors_.push_back(std::string_view(message).starts_with(prefix) ? std::string(message)
                                                                    : prefix + std::string(message));
}

Engine::Task<void> ContentCheck::RunAsync(Engine::CancellationToken token) {
    try {
        // Without the packages nothing else can be checked: the later steps fetch theirs with
        // at(), which throws for a name that was never recorded.
        if (!co_await CheckPackagesAsync())
            co_return;
        co_await CheckLocalisationAsync(token);
        co_await CheckLevelsAsync(token);
        co_await CheckCharactersAsync(token);
        co_await CheckTutorialAsync(token);
    } catch (const std::exception& failure) {
        // Catches what the individual checks let through. The checks after the one that threw are
        // then skipped, but the lines gathered so far stay.
        Error("lumivane-content", failure.what());
    }
}

// Returns false only when the packages cannot be initialised. A missing file is recorded as an
// error and still gives true, so the remaining checks run.
Engine::Task<bool> ContentCheck::CheckPackagesAsync() {
    GlobalAssetPackages& packages = GlobalAssetPackages::Instance();
    try {
        co_await packages.InitializeAsync();
    } catch (const std::exception& failure) {
        Error("Parcelry", failure.what());
        co_return false;
    }
    for (const auto* package : {&packages.MainPackage(), &packages.AudioPackage(), &packages.ChartPackage(),
                                &packages.CoverPackage()}) {
        const Engine::PackageManifest& manifest = *(*package)->Manifest();
        Package& checked = packages_[(*package)->PackageName()];
        checked.package = *package;
        for (const Engine::PackageManifestEntry& entry : manifest.Entries()) {
            // An entry without a file path has nothing to look for on disk. For the others a
            // directory in the file's place counts as missing.
            if (entry.file.empty() || std::filesystem::is_regular_file(entry.file))
                continue;
            // Remembered by location so that the code which loads assets can skip this one,
            // instead of reporting the same fault a second time as a failed load.
            checked.missing.insert(entry.location);
            Error(entry.location, "the file '" + entry.file_text + "' of package " +
                                      (*package)->PackageName() + " is missing");
        }
        summary_.push_back((*package)->PackageName() + ": " +
                           Count(manifest.Entries().size(), "asset", "assets") + ", version " +
                           (*package)->PackageVersion());
    }
    co_return true;
}

Engine::Task<void> ContentCheck::CheckLocalisationAsync(Engine::CancellationToken token) {
    // The loader warns about rows of the wrong length; here they are faults of the table.
    Engine::Log::ScopedCapture capture;
    try {
        table_ = co_await I18NManager::LoadTableAsync(token);
        has_table_ = true;
    } catch (const std::exception& failure) {
        Error(kTable, failure.what());
    }
    // Runs after a failed load as well, so warnings logged before the exception are reported next
    // to it.
    for (const Engine::LogEntry& entry : capture.Entries()) {
        if (entry.level >= Engine::LogLevel::Warning)
            Error(kTable, entry.message);
    }
    if (has_table_) {
        // One column holds the keys, so a table of three columns has two languages.
        const std::size_t languages = table_.Columns().size() - 1;
        if (languages == 0)
            Error(kTable, "the table has no language column");
        summary_.push_back(std::string(kTable) + ": " + Count(table_.RowCount(), "key", "keys") + ", " +
                           Count(languages, "language", "languages"));
    }

    // The fonts of the languages, loaded as start-up loads them.
    const std::string location(I18NManager::kFontSettingsLocation);
    // The order of the two tests matters: the location must first be known to the manifest with
    // the right kind, and then its file must be present. Either fault has been reported by then,
    // so the load is skipped quietly.
    if (Resolves(GlobalAssetPackages::kMainPackageName, location,
                 Engine::AssetTraits<I18NFontSettings>::kKind, location, "location", true) &&
        !packages_.at(std::string(GlobalAssetPackages::kMainPackageName)).missing.contains(location)) {
        AssetReference<I18NFontSettings> fonts(location);
        try {
            // A load can fail in two ways, by returning false or by throwing, and both end as an
            // error on the same location.
            if (!co_await fonts.LoadAsync(GlobalAssetPackages::Instance().MainPackage()))
                Error(location, "the font settings did not load");
        } catch (const std::exception& failure) {
            Error(location, failure.what());
        }
        // Placed after the try block so that the reference is released after a failed load too.
        fonts.Release();
    }
}

// Looks only at the manifest, not at the disk: a location whose file is missing still gives true,
// so callers that go on to load it test the missing set themselves. An optional empty location
// gives false without an error. The package must be one that CheckPackagesAsync recorded.
bool ContentCheck::Resolves(std::string_view package,
                            std::string_view location,
                            std::string_view kind,
                            std::string_view owner,
                            std::string_view field,
                            bool required) {
    if (location.empty()) {
        if (required)
            Error(owner, std::string(field) + ": no location");
        return false;
    }
    const Engine::PackageManifestEntry* entry =
        packages_.at(std::string(package)).package->Manifest()->Find(location);
    if (entry == nullptr) {
        Error(owner, std::string(field) + ": '" + std::string(location) + "' is not in package " +
                         std::string(package));
        return false;
    }
    // A location of the wrong kind is refused here, so an audio path that names a sprite is
    // reported against the field that holds it.
    if (entry->kind != kind) {
        Error(owner, std::string(field) + ": '" + std::string(location) + "' is a " + entry->kind +
                         ", not a " + std::string(kind));
        return false;
    }
    return true;
}

// The strings are taken by value so that the coroutine's own frame holds them while it is
// suspended, whatever the caller passed.
Engine::Task<void> ContentCheck::ReadChartAsync(std::string location, std::string owner, std::string field) {
    const std::string charts(GlobalAssetPackages::kChartPackageName);
    if (!Resolves(charts, location, kText, owner, field, true) ||
        packages_.at(charts).missing.contains(location))
        co_return;
    AssetReference<Engine::TextAsset> reference(location);
    try {
        if (co_await reference.LoadAsync(GlobalAssetPackages::Instance().ChartPackage())) {
            std::istringstream stream(reference.Asset()->Text());
            // The parsed chart is discarded; what matters is whether reading throws. Such an error
            // is filed under the chart's location, while an unresolved location is filed under the
            // owner's field.
            Lumivane::Gameplay::Chart::ChartReader(stream).Read();
        }
    } catch (const std::exception& failure) {
        Error(location, failure.what());
    }
    reference.Release();
}

void ContentCheck::CheckTextKey(std::string_view key, std::string_view owner, std::string_view field) {
    // When the table did not load, that has been reported already, and testing each key would only
    // bury it under repeats.
    if (!has_table_)
        return;
    if (key.empty()) {
        Error(owner, std::string(field) + ": no text key");
        return;
    }
    // A missing key ends the loop at the first language and is reported once. Blank texts do not
    // end it, so a key left blank in two languages gives two errors.
    for (const std::string& column : table_.Columns()) {
        if (column == I18NManager::kKeyColumn)
            continue;
        const std::string* text = table_.Find(key, column);
        if (text == nullptr) {
            Error(owner, std::string(field) + ": the key '" + std::string(key) + "' is not in " +
                             std::string(kTable));
            return;
        }
        if (text->empty())
            Error(kTable, "the key '" + std::string(key) + "' has no " + column + " text");
    }
}

Engine::Task<void> ContentCheck::CheckLevelsAsync(Engine::CancellationToken token) {
    const std::string asset(GlobalMetadata::kLevelLocation);
    GlobalMetadata::MetadataRoot root;
    try {
        root = co_await GlobalMetadata::LoadLevelMetadataAsync(token);
    } catch (const std::exception& failure) {
        Error(asset, failure.what());
        co_return;
    }
    // Covers and thumbnails may be left empty everywhere; only the audio's need varies, being
    // required for a level and optional in an override.
    const auto song_fields = [&](const SongFields& fields, const std::string& path, bool required) {
        Resolves(GlobalAssetPackages::kCoverPackageName, *fields.cover, kSprite, asset, path + "cover_path",
                 false);
        Resolves(GlobalAssetPackages::kCoverPackageName, *fields.thumbnail, kSprite, asset,
                 path + "thumbnail_cover_path", false);
        Resolves(GlobalAssetPackages::kAudioPackageName, *fields.audio, kAudio, asset, path + "audio_path",
                 required);
    };
    std::size_t charts = 0;
    const std::vector<Lumivane::Utilities::Json::Entity::LevelMetadata::Level>& levels = *root.Levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        const std::string path = Indexed("levels", i) + ".";
        song_fields({&level.CoverPath, &level.ThumbnailCoverPath, &level.AudioPath}, path, true);
        // An absent list and an empty one are the same fault. The loop below repeats the test for
        // absence, as it runs after the error too.
        if (!level.Difficulties || level.Difficulties->empty())
            Error(asset, path + "difficulties: no difficulty");
        for (std::size_t d = 0; level.Difficulties && d < level.Difficulties->size(); ++d) {
            const auto& difficulty = (*level.Difficulties)[d];
            // Paths nest to point at one field, for example
            // "levels[0].difficulties[1].chart_path".
            const std::string difficulty_path = path + Indexed("difficulties", d) + ".";
            if (const auto& overridden = difficulty.InfoOverride) {
                // Stands in for each field the override leaves out. As nothing is required here,
                // an empty location passes without an error, and the string outlives the call that
                // borrows it.
                const std::string empty;
                song_fields({overridden->CoverPath ? &*overridden->CoverPath : &empty,
                             overridden->ThumbnailCoverPath ? &*overridden->ThumbnailCoverPath : &empty,
                             overridden->AudioPath ? &*overridden->AudioPath : &empty},
                            difficulty_path + "info_override.", false);
            }
            co_await ReadChartAsync(difficulty.ChartPath, asset, difficulty_path + "chart_path");
            // Counts difficulties rather than distinct files, so a chart shared by two
            // difficulties counts twice, as does one that failed to read.
            ++charts;
        }
    }
    summary_.push_back(asset + ": " + Count(levels.size(), "level", "levels") + ", " +
                       Count(charts, "chart", "charts"));
}

Engine::Task<void> ContentCheck::CheckCharactersAsync(Engine::CancellationToken token) {
    const std::string asset(GlobalMetadata::kCharacterLocation);
    // The try block covers the summary as well, so metadata that fails to load gives one error and
    // no summary line.
    try {
        const GlobalMetadata::CharacterMetadataRoot root =
            co_await GlobalMetadata::LoadCharacterMetadataAsync(token);
        const std::vector<GlobalMetadata::Character>& characters = *root.Characters;
        for (std::size_t i = 0; i < characters.size(); ++i)
            Resolves(GlobalAssetPackages::kMainPackageName, characters[i].TachiePath, kSprite, asset,
                     Indexed("characters", i) + ".tachie_path", true);
        summary_.push_back(asset + ": " + Count(characters.size(), "character", "characters"));
    } catch (const std::exception& failure) {
        Error(asset, failure.what());
    }
}

Engine::Task<void> ContentCheck::CheckTutorialAsync(Engine::CancellationToken token) {
    const std::string asset(GlobalMetadata::kTutorialLocation);
    GlobalMetadata::TutorialMetadataRoot root;
    try {
        root = co_await GlobalMetadata::LoadTutorialMetadataAsync(token);
    } catch (const std::exception& failure) {
        Error(asset, failure.what());
        co_return;
    }
    Resolves(GlobalAssetPackages::kCoverPackageName, root.CoverPath, kSprite, asset, "cover_path", false);
    Resolves(GlobalAssetPackages::kAudioPackageName, root.AudioPath, kAudio, asset, "audio_path", true);
    co_await ReadChartAsync(root.ChartPath, asset, "chart_path");
    // Messages and markers may both be absent, which is treated as a count of zero.
    const std::size_t messages = root.Messages ? root.Messages->size() : 0;
    for (std::size_t i = 0; i < messages; ++i)
        CheckTextKey((*root.Messages)[i].TextKey, asset, Indexed("messages", i) + ".text_key");
    const std::size_t markers = root.Markers ? root.Markers->size() : 0;
    for (std::size_t i = 0; i < markers; ++i)
        Resolves(GlobalAssetPackages::kMainPackageName, (*root.Markers)[i].ImagePath, kSprite, asset,
                 Indexed("markers", i) + ".image_path", true);
    summary_.push_back(asset + ": 1 chart, " + Count(messages, "message", "messages") + ", " +
                       Count(markers, "marker", "markers"));
}

}  // namespace Tools
