/*
 * Turns a CSV file into a table in three layers. LoadAsync reads the bytes on a pool thread and
 * returns to the main thread before it reports errors or parses. ParseTable cuts the text into
 * physical lines and makes the first non-blank one the header, and SplitLine cuts one line into
 * fields.
 */
#include "utilities/i18n/CsvTableLoader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"

namespace Lumivane::Utilities::I18N {
namespace {

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\v\f\r\n") == std::string_view::npos;
}

// The whole file, or the reason it could not be read.
struct FileRead {
    std::string text;
    std::string error;
};

// An empty file is no error here: it gives an empty text and an empty error, which LoadAsync then
// reports in its own way.
FileRead ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {{}, "Cannot read '" + path + "': " + std::strerror(errno)};
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        return {{}, "Cannot read '" + path + "'."};
    return {text.str(), {}};
}

}  // namespace

// The path is taken by value so that the coroutine owns it across both thread switches.
Engine::Task<TextTable> CsvTableLoader::LoadAsync(std::string file_path, Engine::CancellationToken token) {
    if (IsBlank(file_path))
        throw Engine::ArgumentException("CSV path cannot be empty.", "filePath");
    co_await Engine::SwitchToThreadPool();
    FileRead read = ReadFile(file_path);
    co_await Engine::SwitchToMainThread();
    // Checked before the read's outcome, so a cancelled load ends as cancelled even when the file
    // could not be read.
    if (token.IsCancellationRequested())
        throw Engine::OperationCanceledException();
    if (!read.error.empty())
        throw Engine::IOException(read.error);
    if (read.text.empty())
        throw Engine::InvalidDataException("CSV is empty: '" + file_path + "'.");
    co_return ParseTable(read.text);
}

TextTable CsvTableLoader::ParseTable(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    TextTable table;
    bool has_header = false;
    int line_number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        ++line_number;
        // CR LF counts as one line end: in "a\r\nb" the end is at 1 and the next line starts at 3.
        // Stepping by 1 would count an extra blank line and shift the numbers in later warnings.
        if (end == std::string_view::npos)
            start = text.size();
        else
            start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        // Must come before the split, because SplitLine returns one empty field even for an empty
        // line and that would become a header or a row.
        if (IsBlank(line))
            continue;
        std::vector<std::string> fields = SplitLine(line);
        if (!has_header) {
            table = TextTable(std::move(fields));
            has_header = true;
            continue;
        }
        const std::size_t expected = table.Columns().size();
        if (fields.size() != expected) {
            Engine::Log::Warning(Engine::NumberFormat::Format("CSV line {0} has {1} columns, expected {2}.",
                                                              line_number, static_cast<int>(fields.size()),
                                                              static_cast<int>(expected)));
        }
        table.AddRow(std::move(fields), line_number);
    }
    return table;
}

// A single pass with two states, inside and outside quotes. The line a,"b ""c"", d",e gives three
// fields: a, then b "c", d and then e. A quote left open takes the rest of the line, commas
// included, into its field.
std::vector<std::string> CsvTableLoader::SplitLine(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool in_quotes = false;
    bool collected = false;  // Something was taken for this field, quotes included.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (in_quotes) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                field += c;
            }
        } else if (c == ',') {
            fields.push_back(std::move(field));
            // A moved-from string has unspecified content, so it is cleared before the next field
            // is collected.
            field.clear();
            // Lets a quote open a section again. Within a field that has already begun, a quote is
            // plain text: "a"b"c" gives ab"c".
            collected = false;
        } else if (c == '"' && !collected) {
            in_quotes = true;
            collected = true;
        } else {
            field += c;
            collected = true;
        }
    }
    // The last field has no comma after it, so it is added here; "a," therefore gives two fields,
    // the second empty.
    fields.push_back(std::move(field));
    return fields;
}

}  // namespace Lumivane::Utilities::I18N
