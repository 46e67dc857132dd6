#pragma once

// A failure reported by the encrypted SQLite library (wrong key, unreadable file, full storage,
// constraint violations). Carries the library's result code and its message; the message never
// holds a key, because keys are never part of any statement text. Any thread.

#include <string>

#include "engine/base/Exceptions.h"

namespace Lumivane::Utilities::Database {

class SqliteException : public Engine::Exception {
  public:
    SqliteException(int result_code, std::string message)
        : Engine::Exception(std::move(message)), result_code_(result_code) {}

    // The extended SQLite result code, for example SQLITE_NOTADB for a wrong key.
    int ResultCode() const noexcept { return result_code_; }

  private:
    int result_code_;
};

}  // namespace Lumivane::Utilities::Database
