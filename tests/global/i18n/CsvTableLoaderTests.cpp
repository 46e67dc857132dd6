#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "utilities/i18n/CsvTableLoader.h"

namespace Lumivane::Utilities::I18N {
namespace {

using Fields = std::vector<std::string>;

// Quoting: commas inside quotes stay, doubled quotes become one, a quote inside an unquoted field
// is ordinary, text after a closing quote continues the field, nothing is trimmed.
TEST(CsvTableLoaderTest, SplitsFieldsByTheQuotingRules) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,", {"a", ""}},
        {"", {""}},
        {"ab\"c\",d", {"ab\"c\"", "d"}},
        {"\"ab\"cd,e", {"abcd", "e"}},
        {" a , \"b\" ", {" a ", " \"b\" "}},
        {"\"\",\"\"\"\"", {"", "\""}},
        {"\"open, never closed", {"open, never closed"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CsvTableLoader::SplitLine(c.line), c.fields) << c.line;
}

// Line ends of every kind, a byte-order mark, blank lines before the header and between rows, and
// rows of the wrong length, which are kept and warned about with their physical line number.
TEST(CsvTableLoaderTest, ParsesTablesWithEveryLineEndAndWarnsAboutRowLengths) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Fields> rows;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"LF", "key,english\na,A\nb,B\n", {{"a", "A"}, {"b", "B"}}, {}},
        {"CR", "key,english\ra,A\rb,B", {{"a", "A"}, {"b", "B"}}, {}},
        {"CRLF", "key,english\r\na,A\r\nb,B\r\n", {{"a", "A"}, {"b", "B"}}, {}},
        {"mixed ends", "key,english\r\na,A\rb,B\nc,C", {{"a", "A"}, {"b", "B"}, {"c", "C"}}, {}},
        {"byte-order mark", "\xEF\xBB\xBFkey,english\na,A\n", {{"a", "A"}}, {}},
        {"blank lines", "\n  \r\nkey,english\n\t\na,A\n\n", {{"a", "A"}}, {}},
        {"short row",
         "key,english,japanese\n\na,A\n",
         {{"a", "A", ""}},
         {"CSV line 3 has 2 columns, expected 3."}},
        {"long row",
         "key,english\r\n\r\n\r\na,A,extra\r\n",
         {{"a", "A"}},
         {"CSV line 4 has 3 columns, expected 2."}},
        {"quoted comma", "key,english\n\"a\",\"x, y\"\n", {{"a", "x, y"}}, {}},
        {"header only", "key,english\n", {}, {}},
    };
    for (const Case& c : cases) {
        Engine::Log::ScopedCapture log;
        const TextTable table = CsvTableLoader::ParseTable(c.text);
        ASSERT_EQ(table.RowCount(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(table.Row(i), c.rows[i]) << c.name;
        std::vector<std::string> warnings;
        for (const Engine::LogEntry& entry : log.Entries())
            warnings.push_back(entry.message);
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }
    EXPECT_TRUE(CsvTableLoader::ParseTable("").Columns().empty());
}

// Keys are unique without regard to letter case; a missing key column is refused by name.
TEST(CsvTableLoaderTest, PrimaryKeyIgnoresCaseAndNamesTheClashingLines) {
    TextTable table = CsvTableLoader::ParseTable("key,english\nmodal.ok,OK\n\nMODAL.cancel,Cancel\n");
    table.SetPrimaryKey("key");
    ASSERT_NE(table.Find("Modal.Cancel", "English"), nullptr);
    EXPECT_EQ(*table.Find("Modal.Cancel", "English"), "Cancel");
    EXPECT_EQ(table.Find("modal.none", "english"), nullptr);
    EXPECT_EQ(table.Find("modal.ok", "mandarin"), nullptr);

    TextTable clash = CsvTableLoader::ParseTable("key,english\nmodal.ok,OK\nModal.OK,Okay\n");
    EXPECT_THROW(
        try { clash.SetPrimaryKey("key"); } catch (const Engine::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(),
                      "The key 'Modal.OK' of line 3 is already used on line 2 (keys ignore letter case).");
            throw;
        },
        Engine::InvalidOperationException);
    TextTable keyless = CsvTableLoader::ParseTable("id,english\na,A\n");
    EXPECT_THROW(
        try { keyless.SetPrimaryKey("key"); } catch (const Engine::ArgumentException& error) {
            EXPECT_EQ(error.Message(), "Column 'key' does not belong to table.");
            throw;
        },
        Engine::ArgumentException);
}

}  // namespace
}  // namespace Lumivane::Utilities::I18N
