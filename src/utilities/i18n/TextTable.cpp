/*
 * Keeps rows in file order and finds a text by key and column, ignoring ASCII letter case in both.
 * SetPrimaryKey builds the index from lower-cased keys to row positions; until it has succeeded,
 * Find returns null for everything. Rows added afterwards are indexed as they arrive.
 */
#include "utilities/i18n/TextTable.h"

#include <algorithm>

#include "engine/base/Exceptions.h"

namespace Lumivane::Utilities::I18N {
namespace {

// Keys are ASCII identifiers ("modal.confirm"); other bytes are compared as they are.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

}  // namespace

// A linear scan over the header; if two names differ only in letter case, the first one is found.
std::optional<std::size_t> TextTable::ColumnIndex(std::string_view name) const {
    const std::string wanted = LowerAscii(name);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (LowerAscii(columns_[i]) == wanted)
            return i;
    }
    return std::nullopt;
}

void TextTable::AddRow(std::vector<std::string> fields, int line) {
    // Brings the row to one field per column, so indexing a field by column position stays in
    // range.
    fields.resize(columns_.size());
    if (key_column_)
        index_.emplace(LowerAscii(fields[*key_column_]), rows_.size());
    rows_.push_back(Entry{std::move(fields), line});
}

void TextTable::SetPrimaryKey(std::string_view column) {
    const std::optional<std::size_t> key_column = ColumnIndex(column);
    if (!key_column)
        throw Engine::ArgumentException("Column '" + std::string(column) + "' does not belong to table.");
    // Built aside, so a duplicate key throws with the previous key column and index intact.
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto [it, added] = index.emplace(LowerAscii(rows_[i].fields[*key_column]), i);
        if (!added) {
            throw Engine::InvalidOperationException(
                "The key '" + rows_[i].fields[*key_column] + "' of line " + std::to_string(rows_[i].line) +
                " is already used on line " + std::to_string(rows_[it->second].line) +
                " (keys ignore letter case).");
        }
    }
    key_column_ = key_column;
    index_ = std::move(index);
}

const std::string* TextTable::Find(std::string_view key, std::string_view column) const {
    const std::optional<std::size_t> column_index = ColumnIndex(column);
    if (!key_column_ || !column_index)
        return nullptr;
    const auto it = index_.find(LowerAscii(key));
    return it == index_.end() ? nullptr : &rows_[it->second].fields[*column_index];
}

}  // namespace Lumivane::Utilities::I18N
