/*
 * Keeps the game's settings, plays and best records in one encrypted SQLite file reached through a
 * single connection. Open resolves the environment, derives the passphrase, prepares folder and
 * file, connects and then runs EnsureSchema; the queries and saves need it to have succeeded.
 * SavePlay reads the chart's stored record, merges the new play into it and writes both rows in
 * one transaction, while ReconcileBestRatings re-rates stored records through the same
 * InsertOrReplace. Configure and the clock are static state, so overrides must be set before the
 * Open or SavePlay that should see them. Dispose is final: the object can't be opened again.
 */
#include "global/database/GlobalDatabase.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "global/database/DatabaseKeyConfig.h"
#include "global/rating/PlayerRatingFormula.h"
#include "utilities/database/PlayRecordModel.h"
#include "utilities/database/SettingsModel.h"
#include "utilities/database/SqliteTransaction.h"
#include "utilities/game_prefs/SettingsPrefs.h"

namespace Lumivane::GlobalManager {
namespace {

using Utilities::Database::SqliteConnection;
using Utilities::Database::SqliteStatement;
using Utilities::Database::SqliteTransaction;
using Utilities::Database::DatabaseModel::PlayRecordModel;
using Utilities::Database::DatabaseModel::SettingsModel;
using Utilities::Database::DatabaseModel::SongRecordModel;

// Also the length of the raw key before hex encoding, so the passphrase has twice as many
// characters.
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kMd5Bytes = 16;

// Run in order at every Open, which IF NOT EXISTS makes harmless on a file that has them already.
// It also means a column added here does not reach a table that already exists. The unique index
// comes after its table and is what lets INSERT OR REPLACE find a chart's old row; without it each
// save would add another row for the same chart.
constexpr std::string_view kSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS "recent_play_data" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,)"
    R"( "song_id" INTEGER, "difficulty_id" INTEGER, "song_score" INTEGER, "song_acc" FLOAT,)"
    R"( "song_rating" FLOAT, "played_time" VARCHAR);)",
    R"(CREATE TABLE IF NOT EXISTS "settings" ("key" VARCHAR PRIMARY KEY NOT NULL, "value" VARCHAR);)",
    R"(CREATE TABLE IF NOT EXISTS "song_played_data" ("song_id" INTEGER, "difficulty_id" INTEGER,)"
    R"( "best_song_score" INTEGER, "best_song_acc" FLOAT, "best_song_rating" FLOAT,)"
    R"( "last_played_time" VARCHAR, "best_clear_status" INTEGER);)",
    R"(CREATE UNIQUE INDEX IF NOT EXISTS "song_difficulty" ON "song_played_data" ("song_id", "difficulty_id");)",
};

// Has no terminator, so that callers can append a WHERE clause or just a semicolon. ReadRecord
// reads these columns by position, so a change of order here must be made there too.
constexpr std::string_view kSelectRecords =
    R"(SELECT "song_id", "difficulty_id", "best_song_score", "best_song_acc", "best_song_rating",)"
    R"( "last_played_time", "best_clear_status" FROM "song_played_data")";

// The row must come from kSelectRecords and stand on a result, that is, after a Step that returned
// true.
SongRecordModel ReadRecord(const SqliteStatement& row) {
    return SongRecordModel{row.ColumnInt(0),   row.ColumnInt(1),  row.ColumnInt(2), row.ColumnFloat(3),
                           row.ColumnFloat(4), row.ColumnText(5), row.ColumnInt(6)};
}

SettingsModel MakeDefaultSetting(std::string_view key, std::string_view text) {
    return SettingsModel{std::string(key), std::string(text)};
}

// "yyyy-MM-ddTHH:mm:ss.fffffffZ": UTC with seven fraction digits (100 ns).
std::string UtcTimeText(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    // The tick length gives the fraction its seven digits: 1.5 s after the epoch is 15,000,000
    // ticks and prints as 1970-01-01T00:00:01.5000000Z.
    const auto ticks =
        duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch());
    // floor rounds down even before 1970, so the time of day left after the subtraction is never
    // negative.
    const auto midnight = floor<days>(ticks);
    const year_month_day date{sys_days{midnight}};
    const hh_mm_ss time{ticks - midnight};
    // Zero padding keeps every field at a fixed width, so for four-digit years the stored texts
    // sort in time order.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

// Makes the folder (and its parents) when missing and keeps it private to the user.
void EnsurePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Applied on every call, so a folder that already existed with wider permissions is narrowed
    // as well. Parents created above keep their default permissions.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

// SQLite would create the file world-readable; creating it first (empty, which SQLite takes as a
// new database) gives it 0600, and SQLite gives its journal the same mode.
void EnsurePrivateFile(const std::filesystem::path& file) {
    // There is no O_TRUNC, so an existing database keeps its contents.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "Cannot create the database file");
    // The mode given to open counts only when the file is created, so an older file needs this to
    // get 0600 too.
    const int changed = ::fchmod(fd, 0600);
    // Saved before close, which may overwrite errno; it is used only when fchmod failed.
    const int error = errno;
    ::close(fd);
    if (changed != 0)
        throw std::system_error(error, std::generic_category(), "Cannot restrict the database file");
}

}  // namespace

GlobalDatabase::GlobalDatabase() = default;

// Dispose does nothing the second time, so an earlier explicit call does no harm.
GlobalDatabase::~GlobalDatabase() {
    Dispose();
}

// Only stores the values; Open reads them when it runs, so a call after it does not move an open
// database. Passing none clears an earlier override.
void GlobalDatabase::Configure(std::optional<std::filesystem::path> data_directory,
                               std::optional<std::string> device_id) {
    data_directory_override_ = std::move(data_directory);
    device_id_override_ = std::move(device_id);
}

std::string GlobalDatabase::DeviceId() {
    return DatabaseEnvironment::ResolveDeviceId(device_id_override_);
}

// An empty clock brings back the system clock, since SavePlay tests for one before calling it.
void GlobalDatabase::SetClockForTesting(UtcClock clock) {
    clock_ = std::move(clock);
}

std::string GlobalDatabase::DerivePassphrase(std::string_view device_id) {
    return DerivePassphrase(
        device_id, {DatabaseKeyConfig::kPrefix, DatabaseKeyConfig::kSuffix, DatabaseKeyConfig::kIterations});
}

// Each input shapes the key: the prefix goes before the identifier in the password, the suffix
// after it in the salt. Changing the material, the order, a hash or the hex case yields another
// passphrase, and files created with the old one no longer open.
std::string GlobalDatabase::DerivePassphrase(std::string_view device_id,
                                             const DatabaseKeyMaterial& material) {
    const auto md5 = [](std::span<const unsigned char> first, std::span<const unsigned char> second,
                        std::array<unsigned char, kMd5Bytes>& out) {
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // The chain stops at the first failing step, a null context included, and the context is
        // freed before the throw, so neither outcome leaks it.
        const bool ok = context != nullptr && EVP_DigestInit_ex(context, EVP_md5(), nullptr) == 1 &&
                        EVP_DigestUpdate(context, first.data(), first.size()) == 1 &&
                        EVP_DigestUpdate(context, second.data(), second.size()) == 1 &&
                        EVP_DigestFinal_ex(context, out.data(), nullptr) == 1;
        EVP_MD_CTX_free(context);
        if (!ok)
            throw Engine::InvalidOperationException("The database key could not be derived.");
    };
    const std::span<const unsigned char> id(reinterpret_cast<const unsigned char*>(device_id.data()),
                                            device_id.size());
    std::array<unsigned char, kMd5Bytes> password{};
    std::array<unsigned char, kMd5Bytes> salt{};
    std::array<unsigned char, kKeyBytes> key{};
    md5(material.prefix, id, password);
    md5(id, material.suffix, salt);
    // The result is kept rather than thrown on at once, so that the buffers below are wiped on
    // failure as well.
    const bool derived =
        PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), password.size(), salt.data(),
                          salt.size(), material.iterations, EVP_sha512(), key.size(), key.data()) == 1;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string passphrase;
    // Reserving all 64 characters up front avoids regrowth, which would leave partial copies of
    // the key in freed memory.
    passphrase.reserve(kKeyBytes * 2);
    for (unsigned char byte : key) {
        // High half first: the byte 0xA7 becomes the characters A and 7.
        passphrase.push_back(kHex[byte >> 4]);
        passphrase.push_back(kHex[byte & 0x0F]);
    }
    OPENSSL_cleanse(password.data(), password.size());
    OPENSSL_cleanse(salt.data(), salt.size());
    OPENSSL_cleanse(key.data(), key.size());
    if (!derived) {
        OPENSSL_cleanse(passphrase.data(), passphrase.size());
        throw Engine::InvalidOperationException("The database key could not be derived.");
    }
    return passphrase;
}

// A failure inside the try block closes the connection and wipes the passphrase before it is
// rethrown. IsOpen is then false and the object is not disposed, so Open may be called again.
void GlobalDatabase::Open() {
    ThrowIfDisposed();
    if (IsOpen())
        throw Engine::InvalidOperationException("Database is already open.");
    const DatabaseEnvironment environment =
        DatabaseEnvironment::Resolve(data_directory_override_, device_id_override_);
    const std::filesystem::path folder = environment.data_directory / "databases";
    // Set before anything is created, so FullPath names the file even when opening it fails.
    full_path_ = folder / kFileName;
    EnsurePrivateFolder(folder);
    passphrase_ = DerivePassphrase(environment.device_id);
    Engine::Log::Info("Path:" + full_path_.string());
    try {
        EnsurePrivateFile(full_path_);
        // Must follow EnsurePrivateFile, or SQLite would create the file with its own mode.
        connection_ = std::make_unique<SqliteConnection>(full_path_, passphrase_);
        Engine::Log::Info("Database Connected!");
        EnsureSchema();
        Engine::Log::Info("Table Initialized!");
    } catch (...) {
        connection_.reset();
        WipePassphrase();
        throw;
    }
}

// Does not look at disposed_. As Dispose drops the connection, a call after it throws the same
// exception as a call before Open.
Utilities::Database::SqliteConnection& GlobalDatabase::Connection() {
    if (!connection_)
        throw Engine::InvalidOperationException("Database not initialized.");
    return *connection_;
}

// Tables and defaults share one transaction, so a failure part way leaves neither behind. It uses
// connection_ directly and therefore needs Open to have set it.
void GlobalDatabase::EnsureSchema() {
    SqliteTransaction transaction(*connection_);
    for (std::string_view statement : kSchema)
        connection_->Execute(statement);
    // OR IGNORE keeps every stored value: only keys without a row get their default.
    SqliteStatement insert =
        connection_->Prepare(R"(INSERT OR IGNORE INTO "settings" ("key", "value") VALUES (?, ?);)");
    for (const Utilities::GamePrefs::SettingsDefault& setting : Utilities::GamePrefs::SettingsDefaults()) {
        const SettingsModel row =
            MakeDefaultSetting(Utilities::GamePrefs::SettingsPrefsName(setting.key), setting.text);
        insert.Bind(1, row.Key).Bind(2, row.Value).Run();
        // SQLite refuses new bindings on a statement that has run until it is reset.
        insert.Reset();
    }
    transaction.Commit();
}

// Each best value is merged on its own, so a record may combine several plays. With 900 points and
// accuracy 0.95 stored, a play of 800 points at 0.97 leaves 900 and 0.97, while its own row keeps
// 800.
std::optional<SongRecordModel> GlobalDatabase::SavePlay(std::int32_t song_id,
                                                        std::int32_t difficulty_id,
                                                        std::int32_t score,
                                                        float accuracy,
                                                        float chart_constant,
                                                        std::int32_t clear_status) {
    ThrowIfDisposed();
    SqliteConnection& connection = Connection();
    const std::string now = UtcTimeText(clock_ ? clock_() : std::chrono::system_clock::now());
    const float rating = PlayerRatingFormula::ChartRating(score, chart_constant);
    const float clamped_accuracy = Engine::Mathf::Clamp01(accuracy);

    // These zeros stand for a chart never played, so the merge below needs no separate case for a
    // first play.
    SongRecordModel record{song_id, difficulty_id, 0, 0.0f, 0.0f, {}, 0};
    {
        // The inner scope ends this query before the transaction begins.
        SqliteStatement find = connection.Prepare(std::string(kSelectRecords) +
                                                  R"( WHERE "song_id" = ? AND "difficulty_id" = ? LIMIT 1;)");
        find.Bind(1, song_id).Bind(2, difficulty_id);
        if (find.Step())
            record = ReadRecord(find);
    }
    if (record.BestScore > score) {
        // The kept best score is re-rated at the constant passed now.
        record.BestRating = PlayerRatingFormula::ChartRating(record.BestScore, chart_constant);
    } else {
        record.BestScore = score;
        record.BestRating = rating;
    }
    // Accuracy and clear status take the higher value even when the score was not beaten; a higher
    // status number counts as better.
    record.BestAccuracy = std::max(record.BestAccuracy, clamped_accuracy);
    record.BestClearStatus = std::max(record.BestClearStatus, clear_status);
    record.LastPlayedTime = now;

    SqliteTransaction transaction(connection);
    // A best record that was not written must not leave its play behind: the guard rolls back.
    if (InsertOrReplace(record) == 0)
        return std::nullopt;
    // The 0 is a placeholder for the id, which is not bound below: AUTOINCREMENT assigns it. The
    // rating is this play's own, not the best one.
    const PlayRecordModel play{0, song_id, difficulty_id, score, clamped_accuracy, rating, now};
    connection
        .Prepare(R"(INSERT INTO "recent_play_data" ("song_id", "difficulty_id", "song_score", "song_acc",)"
                 R"( "song_rating", "played_time") VALUES (?, ?, ?, ?, ?, ?);)")
        .Bind(1, play.SongId)
        .Bind(2, play.DifficultyId)
        .Bind(3, play.Score)
        .Bind(4, static_cast<double>(play.Accuracy))
        .Bind(5, static_cast<double>(play.Rating))
        .Bind(6, play.PlayedTime)
        .Run();
    // Leaving before this point, by return or exception, stores neither row.
    transaction.Commit();
    return record;
}

// All records are read and compared before the first write, so the lookup never runs inside the
// transaction.
int GlobalDatabase::ReconcileBestRatings(const ChartConstantLookup& lookup) {
    ThrowIfDisposed();
    std::vector<SongRecordModel> changed;
    for (SongRecordModel& record : AllBestRecords()) {
        // A chart without a known constant keeps its stored rating and is not counted.
        const std::optional<float> constant = lookup(record.SongId, record.DifficultyId);
        if (!constant)
            continue;
        const float rating = PlayerRatingFormula::ChartRating(record.BestScore, *constant);
        // An approximate comparison keeps tiny float differences from causing rewrites on every
        // call.
        if (!Engine::Mathf::Approximately(rating, record.BestRating)) {
            record.BestRating = rating;
            changed.push_back(std::move(record));
        }
    }
    // When nothing changed, no transaction is opened and the result is 0.
    if (!changed.empty()) {
        SqliteTransaction transaction(Connection());
        for (const SongRecordModel& record : changed)
            InsertOrReplace(record);
        transaction.Commit();
    }
    return static_cast<int>(changed.size());
}

// Returns fewer than count when fewer charts have records, and an empty list for 0. SQLite reads a
// negative LIMIT as no limit.
std::vector<float> GlobalDatabase::TopBestRatings(int count) {
    ThrowIfDisposed();
    SqliteStatement query = Connection().Prepare(
        R"(SELECT "best_song_rating" FROM "song_played_data" ORDER BY "best_song_rating" DESC LIMIT ?;)");
    query.Bind(1, count);
    std::vector<float> ratings;
    while (query.Step())
        ratings.push_back(query.ColumnFloat(0));
    return ratings;
}

std::vector<float> GlobalDatabase::RecentPlayRatings(int count) {
    ThrowIfDisposed();
    // Orders by id rather than by time text, so a changed system clock does not disturb the order.
    SqliteStatement query =
        Connection().Prepare(R"(SELECT "song_rating" FROM "recent_play_data" ORDER BY "id" DESC LIMIT ?;)");
    query.Bind(1, count);
    std::vector<float> ratings;
    while (query.Step())
        ratings.push_back(query.ColumnFloat(0));
    return ratings;
}

std::vector<SongRecordModel> GlobalDatabase::AllBestRecords() {
    ThrowIfDisposed();
    SqliteStatement query = Connection().Prepare(std::string(kSelectRecords) + ";");
    std::vector<SongRecordModel> records;
    while (query.Step())
        records.push_back(ReadRecord(query));
    return records;
}

std::vector<PlayRecordModel> GlobalDatabase::AllPlayRecords() {
    ThrowIfDisposed();
    SqliteStatement query = Connection().Prepare(
        R"(SELECT "id", "song_id", "difficulty_id", "song_score", "song_acc", "song_rating", "played_time")"
        R"( FROM "recent_play_data" ORDER BY "id";)");
    std::vector<PlayRecordModel> plays;
    while (query.Step()) {
        // The id is read as 64 bits, the width of an SQLite row id.
        plays.push_back(PlayRecordModel{query.ColumnInt64(0), query.ColumnInt(1), query.ColumnInt(2),
                                        query.ColumnInt(3), query.ColumnFloat(4), query.ColumnFloat(5),
                                        query.ColumnText(6)});
    }
    return plays;
}

// Also marks an object that was never opened, after which Open throws.
void GlobalDatabase::Dispose() {
    if (disposed_)
        return;
    connection_.reset();
    WipePassphrase();
    disposed_ = true;
}

void GlobalDatabase::ThrowIfDisposed() const {
    if (disposed_)
        throw Engine::ObjectDisposedException("GlobalDatabase");
}

void GlobalDatabase::WipePassphrase() {
    // clear alone only resets the length and leaves the characters in memory, so they are
    // overwritten first. OPENSSL_cleanse is not optimised away as a plain memset could be.
    OPENSSL_cleanse(passphrase_.data(), passphrase_.size());
    passphrase_.clear();
}

// On a conflict with the unique index SQLite deletes the old row and inserts a new one. Every
// column must therefore be bound, since one left out would become NULL instead of keeping its
// value.
int GlobalDatabase::InsertOrReplace(const SongRecordModel& record) {
    return Connection()
        .Prepare(
            R"(INSERT OR REPLACE INTO "song_played_data" ("song_id", "difficulty_id", "best_song_score",)"
            R"( "best_song_acc", "best_song_rating", "last_played_time", "best_clear_status"))"
            R"( VALUES (?, ?, ?, ?, ?, ?, ?);)")
        .Bind(1, record.SongId)
        .Bind(2, record.DifficultyId)
        .Bind(3, record.BestScore)
        .Bind(4, static_cast<double>(record.BestAccuracy))
        .Bind(5, static_cast<double>(record.BestRating))
        .Bind(6, record.LastPlayedTime)
        .Bind(7, record.BestClearStatus)
        .Run();
}

}  // namespace Lumivane::GlobalManager
