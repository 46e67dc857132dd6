#pragma once

// Reads the localisation CSV into a TextTable: UTF-8 with an optional byte-order mark, lines ended
// by LF, CR or CR LF, blank lines skipped (but counted), the first non-blank line the header, every
// later one a row. A row with the wrong number of fields is kept (padded with empty texts or cut)
// after a warning that names its physical line. Fields follow the usual quoting: a quote opens a
// quoted section only at the start of a field, a doubled quote inside it is one quote, and text
// after the closing quote continues the field. Nothing is trimmed. A field cannot span lines.
// LoadAsync reads the file on a worker and resumes on the main thread; the rest is pure.

#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "utilities/i18n/TextTable.h"

namespace Lumivane::Utilities::I18N {

class CsvTableLoader {
  public:
    // Throws ArgumentException "CSV path cannot be empty." (parameter "filePath") for a blank
    // path, IOException when the file cannot be read, and InvalidDataException
    // "CSV is empty: '<path>'." for a missing body.
    static Engine::Task<TextTable> LoadAsync(std::string file_path, Engine::CancellationToken token);
    static TextTable ParseTable(std::string_view text);
    static std::vector<std::string> SplitLine(std::string_view line);
};

}  // namespace Lumivane::Utilities::I18N
