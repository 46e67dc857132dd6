#pragma once

// The localisation text table: named text columns (the header's fields, looked up without regard
// to letter case) and rows of texts, each remembering the physical line of the file it came from,
// with a unique index on one column whose lookups ignore letter case. Not thread-safe; it is
// built on a worker and then handed to the main thread whole.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Lumivane::Utilities::I18N {

class TextTable {
  public:
    TextTable() = default;
    explicit TextTable(std::vector<std::string> columns) : columns_(std::move(columns)) {}

    const std::vector<std::string>& Columns() const { return columns_; }
    // The index of the column named so (letter case ignored), or none.
    std::optional<std::size_t> ColumnIndex(std::string_view name) const;
    bool HasColumn(std::string_view name) const { return ColumnIndex(name).has_value(); }

    // Adds a row of exactly one field per column, read from the file's line (1-based).
    void AddRow(std::vector<std::string> fields, int line);
    std::size_t RowCount() const { return rows_.size(); }
    const std::vector<std::string>& Row(std::size_t index) const { return rows_[index].fields; }

    // Makes the column the unique key. Throws ArgumentException "Column '<name>' does not belong
    // to table." without that column, and InvalidOperationException naming both lines when two
    // rows' keys differ only in letter case (or not at all).
    void SetPrimaryKey(std::string_view column);
    // The text of the row whose key equals key (letter case ignored) in the column, or null when
    // no such row or column exists or no primary key is set.
    const std::string* Find(std::string_view key, std::string_view column) const;

  private:
    struct Entry {
        std::vector<std::string> fields;
        int line = 0;
    };

    std::vector<std::string> columns_;
    std::vector<Entry> rows_;
    std::optional<std::size_t> key_column_;
    std::unordered_map<std::string, std::size_t> index_;  // Lower-cased key to row.
};

}  // namespace Lumivane::Utilities::I18N
