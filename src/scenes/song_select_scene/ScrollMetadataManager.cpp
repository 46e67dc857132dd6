/*
 * Turns level metadata and stored play records into the filtered, sorted song list that the scene
 * shows. The setters just store the metadata, the sort order and the search text; nothing changes
 * on screen until BuildList runs and publishes a new array through the observable handed to the
 * constructor. For one difficulty, BuildList drops levels without a chart there, copies the rest
 * into items, applies the search and sorts. Filtering and sorting both read the chart that
 * ChartFor picks for the stored difficulty, so a chart's own title, artist or tempo can decide
 * where a song lands.
 */
#include "scenes/song_select_scene/ScrollMetadataManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/base/NumberFormat.h"
#include "global/rating/ScoreRanks.h"
#include "global/records/GlobalSongRecords.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using Utilities::Json::Entity::LevelMetadata::kLevelDifficultyNames;
using Utilities::Json::Entity::LevelMetadata::Level;

// Folds ASCII letters alone. Bytes of multi-byte UTF-8 characters pass through unchanged, so
// accented letters that differ in case stay different.
constexpr unsigned char FoldCase(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Ordinal comparison of the upper-cased texts, byte by byte.
int CompareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // The bytes are compared unsigned, so non-ASCII text sorts after ASCII on each platform,
        // whatever the signedness of char.
        const unsigned char x = FoldCase(a[i]);
        const unsigned char y = FoldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text comes first: "ab" against "ABC" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <typename T>
int CompareValues(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// NaN orders as 0, so a chart constant read as NaN keeps the order strict and weak.
int CompareFloats(float a, float b) {
    return CompareValues(std::isnan(a) ? 0.0f : a, std::isnan(b) ? 0.0f : b);
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Returns a view into the caller's text, so the result is valid just as long as that text is.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Copies the chart-specific song details, or gives nullopt when the chart has none, which lets
// callers tell "no override" from an override with unset fields.
std::optional<SongCardOverride> CopyOverride(
    const Utilities::Json::Entity::LevelMetadata::DifficultyItem& entry) {
    if (!entry.InfoOverride)
        return std::nullopt;
    const auto& source = *entry.InfoOverride;
    return SongCardOverride{
        .Title = source.Title,
        .Artist = source.Artist,
        .Length = source.Length,
        .Bpm = source.Bpm,
        .ChartDesigner = source.ChartDesigner,
        .Illustrator = source.Illustrator,
        .CoverPath = source.CoverPath,
        .AudioPath = source.AudioPath,
        .PreviewStart = source.PreviewStart,
        .PreviewEnd = source.PreviewEnd,
        .ReleaseDate = source.ReleaseDate,
    };
}

// A level whose difficulty list is absent counts as having no difficulty. BuildList relies on
// this, because CreateItem dereferences the list unchecked.
bool HasDifficulty(const Level& level, ScrollMetadataManager::LevelDifficulty difficulty) {
    return level.Difficulties && std::ranges::any_of(*level.Difficulties, [difficulty](const auto& entry) {
               return entry.LevelDifficulty == difficulty;
           });
}

}  // namespace

// The observable belongs to the caller and has to outlive this object, since BuildList writes to
// it.
ScrollMetadataManager::ScrollMetadataManager(Utilities::Events::ObservableValue<SongArray>& song_array)
    : song_array_(song_array) {}

// Stores the pointer without copying the metadata, so the root must stay alive for as long as
// lists are built from it. Null is rejected and leaves the earlier pointer in place.
void ScrollMetadataManager::SetLevelMetadata(const MetadataRoot* level_metadata) {
    if (!level_metadata)
        throw Engine::ArgumentNullException("levelMetadata");
    level_metadata_ = level_metadata;
}

void ScrollMetadataManager::SetSort(SongSortKey key, bool descending) {
    sort_key_ = key;
    descending_ = descending;
}

void ScrollMetadataManager::SetSearch(std::string_view text) {
    // Trimming makes a search of blanks equal to an empty one, which matches all songs.
    search_ = std::string(Trim(text));
}

void ScrollMetadataManager::BuildList(LevelDifficulty difficulty) {
    // Has to be set before the loop: MatchesSearch and Compare look up their charts through this
    // member, not through the parameter.
    difficulty_ = difficulty;
    auto items = std::make_shared<std::vector<SongCardItem>>();
    if (level_metadata_ && level_metadata_->Levels) {
        items->reserve(level_metadata_->Levels->size());
        for (const Level& level : *level_metadata_->Levels) {
            if (!HasDifficulty(level, difficulty))
                continue;
            SongCardItem item = CreateItem(level);
            if (MatchesSearch(item))
                items->push_back(std::move(item));
        }
    }
    // Compare falls back to the Id on ties, so songs with different Ids get a repeatable order
    // although this sort is not stable.
    std::ranges::sort(*items,
                      [this](const SongCardItem& a, const SongCardItem& b) { return Compare(a, b) < 0; });
    // A new vector is published on each build, so a holder of the previous array keeps its
    // contents unchanged. Without metadata or matches the array is empty, not null.
    song_array_.Set(std::move(items));
}

// Returns a pointer into item.Charts, valid until the item is destroyed or its charts change. If a
// difficulty occurs twice, the first entry wins.
const SongCardChart* ScrollMetadataManager::FindChart(const SongCardItem& item, LevelDifficulty difficulty) {
    const auto found = std::ranges::find(item.Charts, difficulty, &SongCardChart::Difficulty);
    return found == item.Charts.end() ? nullptr : &*found;
}

// Throws when the item lacks the current difficulty. Items from the latest BuildList pass, because
// levels without it were skipped; an item kept from a build for another difficulty may not.
const SongCardChart& ScrollMetadataManager::ChartFor(const SongCardItem& item) const {
    if (const SongCardChart* chart = FindChart(item, difficulty_))
        return *chart;
    // A negative value would wrap to a huge index here, so the bounds check below covers both ends
    // and yields an empty name.
    const auto index = static_cast<std::size_t>(difficulty_);
    const std::string_view name = index < kLevelDifficultyNames.size() ? kLevelDifficultyNames[index] : "";
    throw Engine::InvalidOperationException(
        Engine::NumberFormat::Format("Song {0} does not contain difficulty '{1}'.", item.Id, name));
}

bool ScrollMetadataManager::ContainsSearch(std::string_view text) const {
    if (search_.size() > text.size())
        return false;
    // Tries each start where the whole search text still fits: "light" in "Moonlight" is tried at
    // 0 to 4 and matches at 4.
    for (std::size_t start = 0; start + search_.size() <= text.size(); ++start) {
        if (CompareIgnoreCase(text.substr(start, search_.size()), search_) == 0)
            return true;
    }
    return false;
}

float ScrollMetadataManager::ParseBpm(std::string_view text) {
    float value = 0.0f;
    // Unreadable and infinite or NaN tempos become 0, so they sort together as the lowest value
    // instead of upsetting the order.
    if (!Engine::NumberFormat::TryParseSingle(text, value) || !std::isfinite(value))
        return 0.0f;
    return value;
}

// Reads "m:s" or "h:m:s" into seconds: "3:25" gives 3 * 60 + 25 = 205 and "1:02:03" gives 3723. A
// lone number, a fourth part or a part that is no integer gives 0. Parts are not range-checked, so
// "0:90" is 90.
std::int64_t ScrollMetadataManager::ParseDuration(std::string_view text) {
    if (Trim(text).empty())
        return 0;
    // 64-bit parts keep the multiplication by 3600 from overflowing for large 32-bit hours.
    std::int64_t parts[3] = {};
    std::size_t count = 0;
    while (true) {
        const std::size_t colon = text.find(':');
        int value = 0;
        if (count == 3 || !Engine::NumberFormat::TryParseInt32(text.substr(0, colon), value))
            return 0;
        parts[count++] = value;
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
    }
    if (count == 2)
        return parts[0] * 60 + parts[1];
    if (count == 3)
        return parts[0] * 3600 + parts[1] * 60 + parts[2];
    return 0;
}

// Requires level.Difficulties to be set. Charts for all difficulties are copied, not just the
// current one, so FindChart can serve others from the same item.
SongCardItem ScrollMetadataManager::CreateItem(const Level& level) const {
    SongCardItem item{
        .Id = level.Id,
        .Title = level.Title,
        .Artist = level.Artist,
        .Length = level.Length,
        .Bpm = level.Bpm,
        .ChartDesigner = level.ChartDesigner,
        .Illustrator = level.Illustrator,
        .CoverPath = level.CoverPath,
        .ThumbnailCoverPath = level.ThumbnailCoverPath,
        .ReleaseDate = level.ReleaseDate,
        .AudioPath = level.AudioPath,
        .PreviewStart = level.PreviewStart,
        .PreviewEnd = level.PreviewEnd,
        .Charts = {},
    };
    const auto& records = GlobalManager::GlobalSongRecords::Instance();
    item.Charts.reserve(level.Difficulties->size());
    for (const auto& entry : *level.Difficulties) {
        SongCardChart chart{
            .Difficulty = entry.LevelDifficulty,
            .ChartPath = entry.ChartPath,
            .DisplayedDifficulty = entry.DisplayedDifficulty,
            .ChartConstant = entry.ChartConstant,
            .Override = CopyOverride(entry),
            .BestScore = 0,
            .BestAccuracy = 0.0f,
            .HasRecord = false,
            .BestClearStatus = 0,
            .LastPlayedTime = std::nullopt,
        };
        // Records are looked up by song Id and numeric difficulty. Without one, the chart keeps
        // score 0 and HasRecord false, which separates an unplayed chart from one played for 0
        // points.
        if (const auto record = records.Find(level.Id, static_cast<std::int32_t>(entry.LevelDifficulty))) {
            chart.BestScore = record->BestScore;
            chart.BestAccuracy = record->BestAccuracy;
            chart.HasRecord = true;
            chart.BestClearStatus = record->BestClearStatus;
            chart.LastPlayedTime = record->LastPlayedTime;
        }
        item.Charts.push_back(std::move(chart));
    }
    return item;
}

bool ScrollMetadataManager::MatchesSearch(const SongCardItem& item) const {
    if (search_.empty())
        return true;
    const SongCardChart& chart = ChartFor(item);
    if (ContainsSearch(item.EffectiveTitle(&chart)))
        return true;
    // An overriding artist replaces the song's artist for the search, so the base artist no longer
    // matches on such a chart.
    if (chart.Override && chart.Override->Artist)
        return ContainsSearch(*chart.Override->Artist);
    return ContainsSearch(item.Artist);
}

// Returns a negative, zero or positive order for BuildList's sort, which places a before b when
// the result is below 0.
int ScrollMetadataManager::Compare(const SongCardItem& a, const SongCardItem& b) const {
    const SongCardChart& ca = ChartFor(a);
    const SongCardChart& cb = ChartFor(b);
    int result = 0;
    switch (sort_key_) {
        // Compares the rank and not the raw score, so two different scores within one rank tie and
        // fall through to the Id.
        case SongSortKey::Rank:
            result = CompareValues(static_cast<int>(GlobalManager::ScoreRanks::FromScore(ca.BestScore)),
                                   static_cast<int>(GlobalManager::ScoreRanks::FromScore(cb.BestScore)));
            break;
        case SongSortKey::Title:
            result = CompareIgnoreCase(a.EffectiveTitle(&ca), b.EffectiveTitle(&cb));
            break;
        case SongSortKey::Difficulty:
            result = CompareFloats(ca.ChartConstant, cb.ChartConstant);
            break;
        case SongSortKey::Bpm:
            result = CompareFloats(ParseBpm(a.EffectiveBpm(&ca)), ParseBpm(b.EffectiveBpm(&cb)));
            break;
        case SongSortKey::Duration:
            result =
                CompareValues(ParseDuration(a.EffectiveLength(&ca)), ParseDuration(b.EffectiveLength(&cb)));
            break;
        case SongSortKey::Composer:
            result = CompareIgnoreCase(a.EffectiveArtist(&ca), b.EffectiveArtist(&cb));
            break;
        default:
            result = CompareValues(a.Id, b.Id);
            break;
    }
    // Direction flips the key comparison but not the tie-break: tied songs 3 and 7 stay in that
    // order both ascending and descending.
    if (result != 0)
        return descending_ ? -result : result;
    return CompareValues(a.Id, b.Id);
}

}  // namespace Lumivane::Scenes::SongSelectScene
