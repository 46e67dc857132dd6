#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ChartTestSupport.h"
#include "gameplay/chart/ChartReadException.h"

namespace Lumivane::Gameplay::Chart {
namespace {

using Notes::HookEndingType;
using Notes::SlideNodeType;
using Runtime::EasingType;
using Testing::ReadText;

// OFFSET opens group 0 with both flags and shifts every later time by the offset.
TEST(ChartReaderTest, OffsetShiftsLaterTimes) {
    const auto chart = ReadText("OFFSET(-120);\nBPM(0,180);\nTAP(1000,3);\n");
    EXPECT_EQ(chart->offset, -120);
    ASSERT_EQ(chart->groups.size(), 1u);
    const ChartGroup& group = *chart->groups[0];
    EXPECT_TRUE(group.settings->displayed);
    EXPECT_TRUE(group.settings->judged);
    ASSERT_EQ(group.bpm_events.size(), 1u);
    EXPECT_EQ(group.bpm_events[0]->Time(), -120);
    EXPECT_FLOAT_EQ(group.bpm_events[0]->Bpm(), 180.0f);
    EXPECT_EQ(group.bpm_events[0]->GroupIndex(), 0);
    ASSERT_EQ(group.lane_taps.size(), 1u);
    EXPECT_EQ(group.lane_taps[0]->Time(), 880);
    EXPECT_EQ(group.lane_taps[0]->Lane(), 3);
}

// Arguments are read leniently: lanes keep their low byte, commas are optional, extras and unread
// exponents are skipped up to the list's ')', quoted extras may contain ')'.
TEST(ChartReaderTest, LenientArgumentLists) {
    struct Case {
        const char* text;
        int time;
        float bpm;
    };
    const std::vector<Case> bpm_cases = {
        {"OFFSET(0);BPM(10,120);", 10, 120.0f},
        {"OFFSET(0);BPM(10 120);", 10, 120.0f},
        {"OFFSET(0);BPM( 10 , 120 )", 10, 120.0f},
        {"OFFSET(0);BPM(10,1.5e2);", 10, 1.5f},
        {"OFFSET(0);BPM(10,120,7,\"a ) b\");", 10, 120.0f},
        {"OFFSET(0);BPM(10,120,(1,[2,{3}]),\"x\\\"y\");", 10, 120.0f},
        {"OFFSET(0) BPM(+10,120.)", 10, 120.0f},
    };
    for (const Case& c : bpm_cases) {
        SCOPED_TRACE(c.text);
        const auto chart = ReadText(c.text);
        ASSERT_EQ(chart->groups[0]->bpm_events.size(), 1u);
        EXPECT_EQ(chart->groups[0]->bpm_events[0]->Time(), c.time);
        EXPECT_FLOAT_EQ(chart->groups[0]->bpm_events[0]->Bpm(), c.bpm);
    }
    EXPECT_EQ(ReadText("OFFSET(0);TAP(0,259);")->groups[0]->lane_taps[0]->Lane(), 3);
    EXPECT_EQ(ReadText("OFFSET(0);TAP(0,-1);")->groups[0]->lane_taps[0]->Lane(), 255);
}

// A count of 0 or less adds no beat event; unknown keywords without arguments and stray ';' pass.
TEST(ChartReaderTest, SkipsWhatAddsNothing) {
    const auto chart = ReadText(";;OFFSET(0);; BEAT(0,0); BEAT(0,-4); BEAT(0,3); Tap NOTHING TAP2;");
    ASSERT_EQ(chart->groups[0]->beat_events.size(), 1u);
    EXPECT_EQ(chart->groups[0]->beat_events[0]->BeatsPerMeasure(), 3);
    EXPECT_TRUE(chart->groups[0]->lane_taps.empty());
}

// GROUP opens a group that shares group 0's first BPM event; GROUPEND returns to group 0.
TEST(ChartReaderTest, GroupSharesFirstBpmEvent) {
    const auto chart = ReadText(
        "OFFSET(0);BPM(0,120);BPM(500,90);GROUP(false,TRUE);TAP(100,1);SV(0,2);GROUPEND;TAP(200,2);");
    ASSERT_EQ(chart->groups.size(), 2u);
    const ChartGroup& second = *chart->groups[1];
    EXPECT_FALSE(second.settings->displayed);
    EXPECT_TRUE(second.settings->judged);
    ASSERT_EQ(second.bpm_events.size(), 1u);
    EXPECT_EQ(second.bpm_events[0].get(), chart->groups[0]->bpm_events[0].get());
    ASSERT_EQ(second.lane_taps.size(), 1u);
    EXPECT_EQ(second.lane_taps[0]->GroupIndex(), 1);
    EXPECT_EQ(second.speed_events.size(), 1u);
    ASSERT_EQ(chart->groups[0]->lane_taps.size(), 1u);
    EXPECT_EQ(chart->groups[0]->lane_taps[0]->Time(), 200);
}

// Neighbouring hook nodes make segments; equal lanes end plainly, differing lanes end in a flick.
TEST(ChartReaderTest, HookChainsLinkTheirSegments) {
    const auto chart =
        ReadText("OFFSET(0);BPM(0,120);HOOK(100,0),(200,0),(300,2);HOOK(400,1);HOOK(500,1)(600,1);");
    const ChartGroup& group = *chart->groups[0];
    ASSERT_EQ(group.hook_chains.size(), 2u);
    const HookChain& chain = *group.hook_chains[0];
    ASSERT_EQ(chain.segments.size(), 2u);
    const Notes::HookNote& first = *chain.segments[0];
    const Notes::HookNote& second = *chain.segments[1];
    EXPECT_EQ(first.Time(), 100);
    EXPECT_EQ(first.EndTime(), 200);
    EXPECT_EQ(first.Ending().Type(), HookEndingType::End);
    EXPECT_FALSE(first.Ending().IsLastOfChain());
    EXPECT_EQ(second.Ending().Type(), HookEndingType::EndFlick);
    EXPECT_TRUE(second.Ending().IsLastOfChain());
    EXPECT_EQ(second.PreviousEnding(), &first.Ending());
    EXPECT_EQ(first.PreviousEnding(), nullptr);
    EXPECT_EQ(second.StartLane(), 0);
    EXPECT_EQ(second.EndLane(), 2);
    EXPECT_EQ(first.Judge()->Hook(), &first);
    EXPECT_EQ(first.Head().Time(), 100);
    EXPECT_EQ(second.Ending().Time(), 300);
    // The single-node HOOK added nothing but still counted.
    EXPECT_EQ(first.ChainOrdinal(), 0);
    EXPECT_EQ(group.hook_chains[1]->segments[0]->ChainOrdinal(), 2);
    EXPECT_EQ(group.hook_chains[1]->segments[0]->Ending().ChainOrdinal(), 2);
}

// A slide's node list makes segments with the easing letters written after each value.
TEST(ChartReaderTest, SlideNodesAndEasings) {
    const auto chart = ReadText(
        "OFFSET(0);BPM(0,120);TRACK(0,2000,255,255,255,255,0,0,0,4){"
        "SLIDE(0,0.5,1)[(500,0.2,b,1,s),(900,0.8,o,2,i)];SLIDE(1000,0,1);}");
    const TrackBlock& block = *chart->groups[0]->track_blocks[0];
    ASSERT_EQ(block.slide_chains.size(), 2u);
    const SlideChain& chain = *block.slide_chains[0];
    ASSERT_EQ(chain.nodes.size(), 3u);
    EXPECT_EQ(chain.nodes[0]->Type(), SlideNodeType::Tip);
    EXPECT_EQ(chain.nodes[1]->Type(), SlideNodeType::Mid);
    EXPECT_EQ(chain.nodes[2]->Type(), SlideNodeType::Tip);
    ASSERT_EQ(chain.segments.size(), 2u);
    const Notes::SlideNote& first = *chain.segments[0];
    EXPECT_EQ(first.Time(), 0);
    EXPECT_EQ(first.EndTime(), 500);
    EXPECT_EQ(first.XEasing(), EasingType::Bezier);
    EXPECT_EQ(first.WidthEasing(), EasingType::Straight);
    EXPECT_FLOAT_EQ(first.StartX(), 0.5f);
    EXPECT_FLOAT_EQ(first.EndX(), 0.2f);
    EXPECT_EQ(first.StartNode(), chain.nodes[0].get());
    EXPECT_EQ(first.EndNode(), chain.nodes[1].get());
    const Notes::SlideNote& second = *chain.segments[1];
    EXPECT_EQ(second.XEasing(), EasingType::SineOut);
    EXPECT_EQ(second.WidthEasing(), EasingType::SineIn);
    EXPECT_EQ(second.Track(), block.track.get());
    const SlideChain& single = *block.slide_chains[1];
    ASSERT_EQ(single.nodes.size(), 1u);
    EXPECT_EQ(single.nodes[0]->Type(), SlideNodeType::Tip);
    EXPECT_TRUE(single.segments.empty());
}

// A missing easing letter reads as Straight and leaves the ')' or ',' for the list, so the nodes and
// statements after it survive.
TEST(ChartReaderTest, MissingEasingLetterKeepsTheList) {
    const auto chart = ReadText(
        "OFFSET(0);BPM(0,120);TRACK(0,2000,255,255,255,255,0,0,0,4){"
        "SLIDE(0,0.5,1)[(500,0.2,,1,),(900,0.8,o,2)];CATCH(1000,0,1);}TAP(0,1);");
    const TrackBlock& block = *chart->groups[0]->track_blocks[0];
    const SlideChain& chain = *block.slide_chains[0];
    ASSERT_EQ(chain.segments.size(), 2u);
    EXPECT_EQ(chain.segments[0]->XEasing(), EasingType::Straight);
    EXPECT_FLOAT_EQ(chain.nodes[1]->Width(), 1.0f);
    EXPECT_EQ(chain.segments[1]->XEasing(), EasingType::SineOut);
    EXPECT_FLOAT_EQ(chain.nodes[2]->Width(), 2.0f);
    EXPECT_EQ(block.catches.size(), 1u);
    EXPECT_EQ(chart->groups[0]->lane_taps.size(), 1u);
}

// Statements inside a track block may be separated by ',' as well as ';'.
TEST(ChartReaderTest, TrackBlockSeparators) {
    const char* head = "OFFSET(0);BPM(0,120);TRACK(0,2000,10,20,30,40,1.5,-2,45,3)";
    for (const char* body : {"{TAP(100,0.5,1);CATCH(200,0,1);}", "{TAP(100,0.5,1),CATCH(200,0,1),}",
                             "{ TAP(100,0.5,1) CATCH(200,0,1) ;; }"}) {
        SCOPED_TRACE(body);
        const auto chart = ReadText(std::string(head) + body + "TAP(5,0);");
        const TrackBlock& block = *chart->groups[0]->track_blocks[0];
        ASSERT_EQ(block.track_taps.size(), 1u);
        ASSERT_EQ(block.catches.size(), 1u);
        EXPECT_EQ(block.track_taps[0]->Track(), block.track.get());
        EXPECT_FLOAT_EQ(block.track_taps[0]->X(), 0.5f);
        EXPECT_EQ(block.catches[0]->Time(), 200);
        const Notes::Track& track = *block.track;
        EXPECT_EQ(track.Color(), (std::array<int, 4>{10, 20, 30, 40}));
        EXPECT_FLOAT_EQ(track.PositionX(), 1.5f);
        EXPECT_FLOAT_EQ(track.PositionY(), -2.0f);
        EXPECT_FLOAT_EQ(track.Rotation(), 45.0f);
        EXPECT_FLOAT_EQ(track.Width(), 3.0f);
        EXPECT_EQ(track.EndTime(), 2000);
        EXPECT_EQ(chart->groups[0]->lane_taps.size(), 1u);
    }
}

// Every failure names its line and column and nests the failure of its kind.
TEST(ChartReaderTest, ErrorsNameTheirPosition) {
    const std::vector<std::tuple<const char*, int, int, const char*>> cases = {
        // A blank between a comma and an easing letter: the blank is the letter, 'b' is no number.
        {"OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){SLIDE(0,0.5,1)[(500,0.2, b,1,s)];}", 1, 63, "'b'"},
        // What stands where a number should is quoted up to the end of the argument.
        {"OFFSET(0);\nBPM(0,x);", 2, 7, "'x'"},
        {"OFFSET(0);TAP(nan,0);", 1, 15, "'nan'"},
        {"OFFSET(0);TAP(0x10,0);", 1, 16, "'x10'"},
        {"OFFSET(0);BPM(0,inf);", 1, 17, "'inf'"},
        {"OFFSET(0);GROUP(1,true);", 1, 17, "String '1'"},
        // Chart times whose arithmetic could overflow are refused at the time, offset included.
        {"OFFSET(0);TAP(2147483647,0);", 1, 15, "chart time 2147483647 ms is out of range"},
        {"OFFSET(0);TAP(-536870912,0);", 1, 15, "out of range"},
        {"OFFSET(0);TAP(536870912,0);", 1, 15, "chart times run from -536870911 to 536870911 ms"},
        {"OFFSET(1073741824);", 1, 8, "out of range"},
        {"OFFSET(1000);\nTAP(1073741000,0);", 2, 5, "chart time 1073742000 ms"},
        {"OFFSET(0);TRACK(0,0,0,0,0,0,0,0,0,1){SLIDE(0,0,1)[(2000000000,0,s,1,s)]}", 1, 52, "out of range"},
        {"OFFSET(0);HOOK(0,0),(1073741824,1);", 1, 22, "out of range"},
        {"OFFSET(0);\nTAP(1-2,0);", 2, 5, "'1-2'"},
        {"OFFSET(0);TAP(99999999999,0);", 1, 15, "too large"},
        {"OFFSET(0);BPM(0,1.2.3);", 1, 17, "'1.2.3'"},
        {"OFFSET(0);GROUP(yes,true);", 1, 17, "Boolean"},
        {"BPM(0,120);", 1, 1, "needs group 0"},
        {"OFFSET(0);GROUP(true,true);", 1, 11, "BPM event"},
        {"\xEF\xBB\xBFOFFSET(0);", 1, 1, "U+FEFF"},
        {"OFFSET(0);(", 1, 11, "after OFFSET"},
        {"OFFSET(0);}", 1, 11, "'}'"},
        {"OFFSET(0);GROUPEND(1);", 1, 19, "after GROUPEND"},
        {"OFFSET(0);CATCH(0,0,1);", 1, 16, "'CATCH' is not a statement here"},
        {"OFFSET(0);FOO(1);", 1, 14, "'FOO' is not a statement here"},
        {"OFFSET(0);TRACK(0,1,0,0,0,0,0,0,0,1){ ( }", 1, 39, "'('"},
        {"OFFSET(0);BPM(0,120", 1, 20, "end of input inside an argument list"},
        {"OFFSET(0);BPM(0,120,\"abc", 1, 25, "end of input inside a quoted string"},
        {"OFFSET(0);BPM(0,120,(((", 1, 24, "end of input inside an argument list"},
        // Without its parentheses the list runs on to the end of the input.
        {"OFFSET(0);BPM 0,120; TAP(1,1);", 1, 31, "end of input"},
        {"OFFSET(0);TAP(0,1\xC3(", 1, 18, "not valid UTF-8"},
        {"OFFSET(0);TAP(0,1\xED\xA0\x80", 1, 18, "not valid UTF-8"},
        {"OFFSET(0);TAP(0,1\xC0\xAF", 1, 18, "not valid UTF-8"},
    };
    for (const auto& [text, line, column, reason] : cases) {
        SCOPED_TRACE(text);
        try {
            ReadText(text);
            ADD_FAILURE() << "no error";
        } catch (const ChartReadException& error) {
            EXPECT_EQ(error.Line(), line);
            EXPECT_EQ(error.Column(), column);
            EXPECT_NE(error.Reason().find(reason), std::string::npos) << error.Reason();
        }
    }
}

// The nested failure keeps the kind that the conversion or the model raised.
TEST(ChartReaderTest, ErrorsKeepTheirKind) {
    auto kind_of = [](const char* text) -> std::string {
        try {
            ReadText(text);
        } catch (const ChartReadException& error) {
            try {
                std::rethrow_if_nested(error);
            } catch (const Engine::OverflowException&) {
                return "overflow";
            } catch (const Engine::ArgumentOutOfRangeException&) {
                return "range";
            } catch (const Engine::InvalidOperationException&) {
                return "operation";
            } catch (const Engine::FormatException&) {
                return "format";
            }
        }
        return "none";
    };
    EXPECT_EQ(kind_of("OFFSET(0);TAP(x,0);"), "format");
    EXPECT_EQ(kind_of("OFFSET(0);TAP(3000000000,0);"), "overflow");
    EXPECT_EQ(kind_of("OFFSET(0);TAP(2000000000,0);"), "overflow");
    EXPECT_EQ(kind_of("TAP(0,0);"), "range");
    EXPECT_EQ(kind_of("GROUP(true,true);"), "operation");
}

// A message quotes at most 40 characters of the text, however long the token it names.
TEST(ChartReaderTest, MessagesQuoteAtMostFortyCharacters) {
    const std::string huge(100000, 'A');
    const std::string forty = std::string(40, 'A') + "\u2026";
    for (const std::string& text :
         {"OFFSET(0);" + huge + "(1);", "OFFSET(0);GROUP(" + huge + ",true);",
          "OFFSET(0);TAP(" + huge + ",0);", "OFFSET(0);BPM(0," + std::string(100000, '.') + ");"}) {
        try {
            ReadText(text);
            ADD_FAILURE() << "no error";
        } catch (const ChartReadException& error) {
            EXPECT_LT(error.Reason().size(), 120u) << error.Reason().substr(0, 200);
            if (text.find('A') != std::string::npos) {
                EXPECT_NE(error.Reason().find("'" + forty + "'"), std::string::npos) << error.Reason();
            }
        }
    }
    // Short texts are quoted whole, and a cut never splits a character.
    EXPECT_EQ(ChartReadException::Excerpt("abc"), "abc");
    EXPECT_EQ(ChartReadException::Excerpt(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(ChartReadException::Excerpt(std::string(39, 'x') + "\u00e9\u00e9"),
              std::string(39, 'x') + "\u00e9\u2026");
}

// Times just inside the usable range read, and a track block left open at the end of the text keeps
// what it read: stored charts may rely on both.
TEST(ChartReaderTest, StillAcceptedAtTheEdges) {
    const auto chart = ReadText(
        "OFFSET(-1000);BPM(0,120);TAP(536871911,0);TAP(-536869911,1);"
        "TRACK(0,10,0,0,0,0,0,0,0,1){TAP(5,0.5,1)");
    const ChartGroup& group = *chart->groups[0];
    EXPECT_EQ(group.lane_taps[0]->Time(), 536870911);
    EXPECT_EQ(group.lane_taps[1]->Time(), -536870911);
    ASSERT_EQ(group.track_blocks.size(), 1u);
    EXPECT_EQ(group.track_blocks[0]->track_taps.size(), 1u);
}

// Brackets nested far deeper than any chart are refused instead of exhausting the stack.
TEST(ChartReaderTest, DeepNestingIsRefused) {
    const std::string deep = "OFFSET(0);BPM(0,120," + std::string(100000, '[') + ");";
    try {
        ReadText(deep);
        FAIL() << "no error";
    } catch (const ChartReadException& error) {
        EXPECT_NE(error.Reason().find("deeper than 256"), std::string::npos);
    }
    const std::string shallow =
        "OFFSET(0);BPM(0,120," + std::string(200, '[') + std::string(200, ']') + ");TAP(0,1);";
    EXPECT_EQ(ReadText(shallow)->groups[0]->lane_taps.size(), 1u);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Chart
