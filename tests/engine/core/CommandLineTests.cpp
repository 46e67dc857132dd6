/*
 * Runs one parser setup over accepted and rejected argument lists, then reads back the stored
 * values and the help text. The table compares the result of Parse with the message from Error,
 * and the later checks reuse a single parser across several Parse calls to look at what Value and
 * Values return.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/CommandLine.h"

namespace Engine {
namespace {

// The trailing 2 is how many arguments one use of the option takes; without it, as for frames, one
// is taken. The help test relies on this order of registration.
CommandLine MakeParser() {
    CommandLine parser("tool", "Does things.");
    parser.AddFlag("headless", "No window.");
    parser.AddOption("frames", "N", "Frames to run.");
    parser.AddOption("shot", "N FILE", "Picture of frame N.", 2);
    parser.AddRepeatedOption("at", "MS FILE", "Picture at MS.", 2);
    return parser;
}

// Each row is an argument list and whether it parses, with the error it reports when not.
TEST(CommandLineTest, ParsesFlagsAndOptionsAndReportsBadArguments) {
    struct Case {
        // Starts with the program name, which is not parsed as an argument: "tool" alone succeeds,
        // while a later bare "chart.txt" is rejected.
        std::vector<const char*> args;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {{"tool"}, true, ""},
        {{"tool", "--headless", "--frames", "120"}, true, ""},
        {{"tool", "--frames=7", "--frames", "9"}, true, ""},
        {{"tool", "--frames"}, false, "'--frames' needs a value (N)"},
        {{"tool", "--speed", "2"}, false, "unknown option '--speed'"},
        {{"tool", "--headless=1"}, false, "'--headless' takes no value"},
        {{"tool", "chart.txt"}, false, "unexpected argument 'chart.txt'"},
        {{"tool", "--"}, false, "unexpected argument '--'"},
        {{"tool", "--shot", "5", "a.png", "--headless"}, true, ""},
        {{"tool", "--shot", "5"}, false, "'--shot' needs 2 values (N FILE)"},
        {{"tool", "--shot=5", "a.png"}, false, "'--shot' needs 2 values (N FILE)"},
    };
    for (const Case& c : cases) {
        // A new parser per row keeps the options and error of one row out of the next.
        CommandLine parser = MakeParser();
        EXPECT_EQ(parser.Parse(static_cast<int>(c.args.size()), c.args.data()), c.ok) << c.args.back();
        EXPECT_EQ(parser.Error(), c.error);
    }
    CommandLine parser = MakeParser();
    const char* args[] = {"tool", "--frames=7", "--headless", "--frames", "9"};
    // ASSERT stops the test here on failure, before the pointers from Value are dereferenced; an
    // absent name gives null.
    ASSERT_TRUE(parser.Parse(5, args));
    EXPECT_TRUE(parser.Has("headless"));
    EXPECT_EQ(*parser.Value("frames"), "9");
    EXPECT_EQ(parser.Value("missing"), nullptr);

    const char* shot[] = {"tool", "--shot", "5", "a.png"};
    ASSERT_TRUE(parser.Parse(4, shot));
    EXPECT_EQ(*parser.Values("shot"), (std::vector<std::string>{"5", "a.png"}));
    // With several values stored, Value points to the first.
    EXPECT_EQ(*parser.Value("shot"), "5");

    // A repeated option keeps every use, in order; a plain one keeps its last.
    const char* repeated[] = {"tool", "--at", "1",     "a.png",  "--shot", "5",    "a.png",
                              "--at", "2",    "b.png", "--shot", "6",      "b.png"};
    // 13 is the program name plus four uses of three arguments each.
    ASSERT_TRUE(parser.Parse(13, repeated));
    EXPECT_EQ(*parser.Values("at"), (std::vector<std::string>{"1", "a.png", "2", "b.png"}));
    EXPECT_EQ(*parser.Values("shot"), (std::vector<std::string>{"6", "b.png"}));
}

// The help text lists every flag and option with its value name, aligned.
TEST(CommandLineTest, HelpListsEveryOption) {
    // The longest entry, "--shot N FILE", has 13 characters, so descriptions start two spaces
    // after it and "--headless", with 10, gets five.
    EXPECT_EQ(MakeParser().Help(),
              "Usage: tool [options]\n\nDoes things.\n\nOptions:\n"
              "  --headless     No window.\n"
              "  --frames N     Frames to run.\n"
              "  --shot N FILE  Picture of frame N.\n"
              "  --at MS FILE   Picture at MS.\n");
}

}  // namespace
}  // namespace Engine
