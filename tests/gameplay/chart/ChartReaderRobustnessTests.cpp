#include <gtest/gtest.h>

#include <ios>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "gameplay/chart/ChartReadException.h"

namespace Lumivane::Gameplay::Chart {
namespace {

using Testing::ReadText;

constexpr const char* kSample =
    "OFFSET(-120);\n"
    "BPM(0,150);\n"
    "BEAT(0,4);\n"
    "SV(2000,0.5);\n"
    "TAP(1000,3);\n"
    "TRACK(500,2500,1,2,3,4,0,0,0,2){\n"
    "  TAP(600,0.5,1);\n"
    "  CATCH(700,-0.25,0.5);\n"
    "  SLIDE(800,0.5,1)[(900,0.2,b,1,s),(1000,0.8,o,2,i)];\n"
    "};\n"
    "HOOK(1000,0),(1500,2);\n"
    "GROUP(false,true);\n"
    "TAP(1200,1);\n"
    "GROUPEND;\n";

// Reads the text; the only acceptable failure is a ChartReadException with a sane position.
void ExpectReadsOrFailsCleanly(const std::string& text) {
    try {
        ReadText(text);
    } catch (const ChartReadException& error) {
        EXPECT_GE(error.Line(), 1);
        EXPECT_GE(error.Column(), 1);
        EXPECT_FALSE(error.Reason().empty());
    }
}

// Every prefix of a real chart either reads or fails with a positioned error; none hangs.
TEST(ChartReaderRobustnessTest, EveryPrefixEnds) {
    const std::string text = kSample;
    for (std::size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectReadsOrFailsCleanly(text.substr(0, length));
    }
}

// Garbled inputs: each must end, in an error or a chart.
TEST(ChartReaderRobustnessTest, GarbledInputsEnd) {
    const std::vector<std::string> inputs = {
        "",
        " ",
        ";",
        "(",
        ")",
        "{",
        "}",
        "[",
        "]",
        "\"",
        ",",
        "\\",
        "\x80",
        "\xFF\xFE",
        "OFFSET",
        "OFFSET(",
        "OFFSET((",
        "OFFSET(\"",
        "OFFSET(\"\\",
        "OFFSET(0",
        "OFFSET(0,",
        "OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){",
        "OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){SLIDE(0,0,1)[(",
        "OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){SLIDE(0,0,1)[(1,2,",
        "OFFSET(0);HOOK(",
        "OFFSET(0);HOOK(1,2)(",
        "OFFSET(0);HOOK((((",
        "OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){{{{",
        "OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){}}",
        "OFFSET(0);BPM(0,1,{[(\"])}\")",
        "OFFSET(0);BPM(0,1,)))))",
        "OFFSET(0)OFFSET(1)OFFSET(2)",
        std::string("OFFSET(0);\0TAP(0,1);", 20),
        "OFFSET(0);\xE2\x80\xA8TAP(0,1);\xE3\x80\x80",
        "OFFSET(0);TAP(0,1);GROUPEND;GROUPEND(",
        "OFFSET(0);SLIDE(0,0,1)[(1,1,b,1,b)]",
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        ExpectReadsOrFailsCleanly(input);
    }
}

// Single-character damage anywhere in a real chart never hangs or crashes the reader.
TEST(ChartReaderRobustnessTest, DamagedCharactersEnd) {
    const std::string text = kSample;
    const std::string replacements = "();,{}[]\"\\ a9-.\xFF";
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const char c : replacements) {
            std::string damaged = text;
            damaged[i] = c;
            ExpectReadsOrFailsCleanly(damaged);
            damaged.erase(i, 1);
            ExpectReadsOrFailsCleanly(damaged);
        }
    }
}

// A stream that fails part-way is an error, not a chart that ends early.
TEST(ChartReaderRobustnessTest, FailingStreamIsAnError) {
    struct FailingBuffer : std::streambuf {
        int_type underflow() override { throw std::runtime_error("disk gone"); }
    } buffer;
    std::istream stream(&buffer);
    EXPECT_THROW(ChartReader(stream).Read(), std::ios_base::failure);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Chart
