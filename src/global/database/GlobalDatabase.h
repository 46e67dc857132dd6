#pragma once

// The game's only persistent store: an encrypted SQLite file holding the settings, every finished
// play and the best record of every chart. Start-up opens it (creating missing tables and default
// settings), the play flow saves each play together with its best-record update in one
// transaction, and the player rating reads its queries. The key is derived at run time from the
// device identifier and build-time key material; it is held only while the file is open, wiped
// on dispose, and never logged. Main thread only; one connection, no lock.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "global/database/DatabaseEnvironment.h"
#include "utilities/database/PlayRecordModel.h"
#include "utilities/database/SongRecordModel.h"
#include "utilities/database/SqliteConnection.h"
#include "utilities/singleton/LazySingleton.h"

namespace Lumivane::GlobalManager {

// The fixed parts of the key routine: bytes hashed before and after the device identifier, and
// the PBKDF2 iteration count.
struct DatabaseKeyMaterial {
    std::span<const unsigned char> prefix;
    std::span<const unsigned char> suffix;
    int iterations = 0;
};

class GlobalDatabase : public Utilities::Singleton::LazySingleton<GlobalDatabase> {
  public:
    static constexpr std::string_view kFileName = "lumivane.db";

    // The current chart constant of (song id, difficulty id), or none when the chart is unknown.
    using ChartConstantLookup = std::function<std::optional<float>(std::int32_t, std::int32_t)>;
    // The UTC time that saves are stamped with.
    using UtcClock = std::function<std::chrono::system_clock::time_point()>;

    GlobalDatabase();
    ~GlobalDatabase();
    GlobalDatabase(const GlobalDatabase&) = delete;
    GlobalDatabase& operator=(const GlobalDatabase&) = delete;

    // Replaces the platform's data folder and device identifier for Open (from the command line,
    // or a test's folder); either left empty keeps the platform's answer.
    static void Configure(std::optional<std::filesystem::path> data_directory,
                          std::optional<std::string> device_id);

    // The device identifier Open derives the key from: the configured one, else this machine's.
    static std::string DeviceId();

    // The SQLCipher passphrase of a device: PBKDF2-HMAC-SHA-512 (password MD5(prefix + id),
    // salt MD5(id + suffix)) to 32 bytes, as 64 upper-case hex digits. The one-argument form uses
    // the build's key material.
    static std::string DerivePassphrase(std::string_view device_id);
    static std::string DerivePassphrase(std::string_view device_id, const DatabaseKeyMaterial& material);

    // Opens (or creates) <data folder>/databases/lumivane.db with the device's key, with the
    // folder made 0700 and the file 0600, then creates missing tables and inserts a default row
    // for every missing setting; stored values are never overwritten. Any SQLite or SQLCipher
    // failure (wrong key, a file that is not a database) propagates and leaves it closed.
    void Open();

    bool IsOpen() const { return connection_ != nullptr; }
    // Throws InvalidOperationException "Database not initialized." while not open.
    Utilities::Database::SqliteConnection& Connection();
    // The file Open used; empty before.
    const std::filesystem::path& FullPath() const { return full_path_; }

    // Saves one play and its chart's best record in one transaction and returns the new best
    // record; none when the best record could not be written, and then nothing is stored.
    // Accuracy is clamped to 0..1.
    std::optional<Utilities::Database::DatabaseModel::SongRecordModel> SavePlay(std::int32_t song_id,
                                                                                std::int32_t difficulty_id,
                                                                                std::int32_t score,
                                                                                float accuracy,
                                                                                float chart_constant,
                                                                                std::int32_t clear_status);

    // Rewrites, in one transaction, the best rating of every record whose chart constant changed,
    // and returns how many it rewrote.
    int ReconcileBestRatings(const ChartConstantLookup& lookup);

    // The highest best-record ratings, highest first, at most count.
    std::vector<float> TopBestRatings(int count);
    // The ratings of the most recently inserted plays, newest first, at most count.
    std::vector<float> RecentPlayRatings(int count);
    std::vector<Utilities::Database::DatabaseModel::SongRecordModel> AllBestRecords();
    // Every saved play, oldest first.
    std::vector<Utilities::Database::DatabaseModel::PlayRecordModel> AllPlayRecords();

    // Closes the file and wipes the key. Runs once; later calls do nothing. Afterwards every
    // operation but IsOpen, Connection and Dispose throws ObjectDisposedException.
    void Dispose();

    static void SetClockForTesting(UtcClock clock);

  private:
    void ThrowIfDisposed() const;
    void EnsureSchema();
    void WipePassphrase();
    // Rows written by an insert-or-replace of the record.
    int InsertOrReplace(const Utilities::Database::DatabaseModel::SongRecordModel& record);

    static inline std::optional<std::filesystem::path> data_directory_override_;
    static inline std::optional<std::string> device_id_override_;
    static inline UtcClock clock_;

    std::unique_ptr<Utilities::Database::SqliteConnection> connection_;
    std::filesystem::path full_path_;
    std::string passphrase_;
    bool disposed_ = false;
};

}  // namespace Lumivane::GlobalManager
