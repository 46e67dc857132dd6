#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ChartTestSupport.h"
#include "gameplay/chart/ChartWriter.h"

namespace Lumivane::Gameplay::Chart {
namespace {

using Testing::ReadText;

// A text using every statement, already canonical, is written back byte for byte.
constexpr const char* kCanonical =
    "OFFSET(-120);\n"
    "BPM(0,150);\n"
    "BPM(4000,75.5);\n"
    "BEAT(0,4);\n"
    "SV(0,1);\n"
    "SV(2000,0.333333);\n"
    "TAP(1000,3);\n"
    "TRACK(0,3000,255,128,0,200,-1.5,0.25,90,4);\n"
    "TRACK(500,2500,1,2,3,4,0,0,0,2){\n"
    "  TAP(600,0.5,1);\n"
    "  CATCH(700,-0.25,0.5);\n"
    "  SLIDE(800,0.5,1)[(900,0.2,b,1,s),(1000,0.8,o,2,i)];\n"
    "  SLIDE(1500,0,1)[];\n"
    "};\n"
    "HOOK(1000,0),(1500,2);\n"
    "GROUP(false,true);\n"
    "SV(0,2);\n"
    "TAP(1200,1);\n"
    "HOOK(100,0),(200,0),(300,2);\n"
    "GROUPEND;\n";

TEST(ChartWriterTest, CanonicalTextRoundTripsExactly) {
    const auto chart = ReadText(kCanonical);
    EXPECT_EQ(ChartWriter::ToText(*chart), kCanonical);
    std::ostringstream stream;
    ChartWriter::Write(stream, *chart);
    EXPECT_EQ(stream.str(), kCanonical);
}

// Loose text becomes canonical: times relative to the offset, compact lists, a group's own BPM and
// BEAT events dropped, an empty block closed directly.
TEST(ChartWriterTest, LooseTextBecomesCanonical) {
    const auto chart = ReadText(
        "OFFSET( -120 ) BPM(0 150 \"x\")  TRACK(0,10,1,2,3,4,0.1234567,2.0,0,1){ }\n"
        "GROUP(FALSE,true) BPM(0,99) BEAT(0,3) TAP(5,1) GROUPEND");
    EXPECT_EQ(ChartWriter::ToText(*chart),
              "OFFSET(-120);\n"
              "BPM(0,150);\n"
              "TRACK(0,10,1,2,3,4,0.123457,2,0,1);\n"
              "GROUP(false,true);\n"
              "TAP(5,1);\n"
              "GROUPEND;\n");
}

TEST(ChartWriterTest, FloatFormat) {
    const std::vector<std::pair<float, const char*>> cases = {
        {1.5f, "1.5"},
        {120.0f, "120"},
        {0.25f, "0.25"},
        {1.0f / 3.0f, "0.333333"},
        {0.1234567f, "0.123457"},
        {2.0f, "2"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-0.0000001f, "0"},
        {0.9999996f, "1"},
        {99.9999999f, "100"},
        {0.0000005f, "0.000001"},
        {1e10f, "10000000000"},
        {123456.789f, "123456.79"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        ChartWriter::AppendFloat(out, value);
        EXPECT_EQ(out, text) << value;
    }
}

// Values the text cannot hold as such are written anyway: an easing outside the four known ones as
// 's', a lane above 255 as it is.
TEST(ChartWriterTest, WritesWhatItIsGiven) {
    auto chart = ReadText("OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){SLIDE(0,0,1)[(10,1,b,2,b)];}TAP(0,1);");
    TrackBlock& block = *chart->groups[0]->track_blocks[0];
    block.slide_chains[0]->segments[0]->SetXEasing(static_cast<Runtime::EasingType>(9));
    chart->groups[0]->lane_taps[0]->SetLane(300);
    EXPECT_EQ(ChartWriter::ToText(*chart),
              "OFFSET(0);\n"
              "TAP(0,300);\n"
              "TRACK(0,1,0,0,0,0,0,0,0,1){\n"
              "  SLIDE(0,0,1)[(10,1,s,2,b)];\n"
              "};\n");
}

// A stream that cannot take the text is reported, not taken as written.
TEST(ChartWriterTest, FailingStreamIsReported) {
    const auto chart = ReadText("OFFSET(0);");
    std::ostringstream stream;
    stream.setstate(std::ios::badbit);
    EXPECT_THROW(ChartWriter::Write(stream, *chart), std::ios_base::failure);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Chart
