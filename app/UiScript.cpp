/*
 * Turns script text into a list of UiStep values. Load opens the file and hands the stream to
 * Parse, which splits a line into tokens, takes the first as the verb and lets that verb's branch
 * check and convert the rest. Any problem ends the whole parse with an exception that carries file
 * and line, so a caller gets either a complete list or none. Which UiStep fields are filled
 * depends on the kind; the others keep their defaults.
 */
#include "UiScript.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace Lumivane::App {
namespace {

struct Token {
    std::string text;
    // Began with a double quote: never a name.
    bool quoted = false;
};

// Splits a line into tokens; a "#" outside quotes ends it.
std::vector<Token> Tokenize(const std::string& line, std::string& error) {
    // Quotes may open and close inside a token: ab"c d"e becomes the one token abc de. An empty
    // pair of quotes still gives a token, with empty text. On failure the reason goes into error
    // and the returned list is empty.
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break;
        Token token;
        // Set from the first character only, because the quotes themselves are dropped from the
        // text and could not be seen later.
        token.quoted = line[i] == '"';
        bool in_quotes = false;
        for (; i < line.size(); ++i) {
            const char c = line[i];
            // Only inside quotes is a backslash special; it then takes the next character
            // literally, whichever it is. Elsewhere it is kept as an ordinary character.
            if (in_quotes && c == '\\' && i + 1 < line.size()) {
                token.text += line[++i];
            } else if (c == '"') {
                in_quotes = !in_quotes;
            } else if (!in_quotes && (c == ' ' || c == '\t' || c == '\r' || c == '#')) {
                // The index stays on the delimiter, so the outer loop skips the blank or sees the
                // "#" and ends the line.
                break;
            } else {
                token.text += c;
            }
        }
        if (in_quotes) {
            error = "unterminated quote";
            return {};
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// The whole text must be one finite number: "1.5" and "-2" pass, while "1.5s", "+2" and an empty
// text fail. from_chars ignores the locale, so the decimal sign is a point on every machine.
bool ToNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [last, code] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan", which isfinite turns away; the comparisons made later
    // on the value can therefore count on a real number.
    return code == std::errc() && last == end && std::isfinite(value);
}

}  // namespace

std::vector<UiStep> UiScript::Parse(std::istream& in, const std::string& file) {
    std::vector<UiStep> steps;
    std::string line;
    // The count advances for blank and comment lines too, so it matches the line number an editor
    // shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // Throws on each call, so the code after a fail(...) can rely on the condition it tested.
        auto fail = [&](const std::string& reason) {
            throw UiScriptError(file + ":" + std::to_string(number) + ": " + reason);
        };
        std::string error;
        const std::vector<Token> tokens = Tokenize(line, error);
        if (!error.empty())
            fail(error);
        if (tokens.empty())
            continue;
        const std::string& verb = tokens[0].text;
        const std::size_t arguments = tokens.size() - 1;
        // Has to run before tokens beyond the verb are read, since it is what guarantees that they
        // exist. A wrong count for tap reads "'tap' takes 1 to 2 argument(s)".
        auto expect = [&](std::size_t low, std::size_t high) {
            if (arguments < low || arguments > high)
                fail("'" + verb + "' takes " + std::to_string(low) +
                     (low == high ? "" : " to " + std::to_string(high)) + " argument(s)");
        };
        // The index counts from the verb at 0, so the first argument is 1. With non_negative set,
        // "-1" is refused as not being a time in seconds, while 0 is accepted.
        auto number_at = [&](std::size_t index, bool non_negative) {
            double value = 0.0;
            if (!ToNumber(tokens[index].text, value) || (non_negative && value < 0.0))
                fail("'" + tokens[index].text + "' is not a " +
                     (non_negative ? "time in seconds" : "number"));
            return value;
        };
        UiStep step;
        step.line = number;
        if (verb == "wait-scene" || verb == "wait-text") {
            expect(1, 2);
            step.kind = verb == "wait-scene" ? UiStep::Kind::WaitScene : UiStep::Kind::WaitText;
            step.text = tokens[1].text;
            // The optional token is read only when it was given.
            step.seconds = arguments == 2 ? number_at(2, true) : kDefaultSceneWaitSeconds;
        } else if (verb == "wait") {
            expect(1, 1);
            step.kind = UiStep::Kind::Wait;
            step.seconds = number_at(1, true);
        } else if (verb == "tap") {
            expect(1, 2);
            step.kind = UiStep::Kind::Tap;
            // Quoting decides the meaning: tap @Play looks for an object named Play, whereas tap
            // "@Play" looks for a label that shows @Play.
            step.by_name = !tokens[1].quoted && tokens[1].text.starts_with('@');
            step.text = step.by_name ? tokens[1].text.substr(1) : tokens[1].text;
            // Catches both a bare @ and an empty pair of quotes.
            if (step.text.empty())
                fail("'tap' needs an object name or a text");
            if (arguments == 2) {
                const double count = number_at(2, false);
                // The range is checked before the cast to int, and the floor comparison refuses
                // fractions: 3 passes, 2.5, 0 and 11 do not.
                if (count < 1 || count > kMaxTapsInOneFrame || count != std::floor(count))
                    fail("'" + tokens[2].text + "' is not a tap count from 1 to " +
                         std::to_string(kMaxTapsInOneFrame));
                step.count = static_cast<int>(count);
            }
        } else if (verb == "tap-at") {
            expect(2, 2);
            step.kind = UiStep::Kind::TapAt;
            step.x1 = static_cast<float>(number_at(1, false));
            step.y1 = static_cast<float>(number_at(2, false));
        } else if (verb == "drag") {
            expect(5, 5);
            step.kind = UiStep::Kind::Drag;
            step.x1 = static_cast<float>(number_at(1, false));
            step.y1 = static_cast<float>(number_at(2, false));
            step.x2 = static_cast<float>(number_at(3, false));
            step.y2 = static_cast<float>(number_at(4, false));
            step.seconds = number_at(5, true);
        } else if (verb == "hold" || verb == "slide") {
            const bool hold = verb == "hold";
            expect(hold ? 2 : 4, hold ? 2 : 4);
            // These two verbs accept no shown text, so a quoted token is refused even if it starts
            // with @. The size test refuses a bare @.
            if (tokens[1].quoted || !tokens[1].text.starts_with('@') || tokens[1].text.size() < 2)
                fail("'" + verb + "' needs an object name (@NAME)");
            step.kind = hold ? UiStep::Kind::Hold : UiStep::Kind::Slide;
            step.by_name = true;
            step.text = tokens[1].text.substr(1);
            // The fractions are not limited to 0 to 1, so a slide may start or end outside the
            // element.
            if (!hold) {
                step.x1 = static_cast<float>(number_at(2, false));
                step.x2 = static_cast<float>(number_at(3, false));
            }
            // The duration is the last argument: token 2 for hold, token 4 for slide.
            step.seconds = number_at(hold ? 2 : 4, true);
        } else if (verb == "key") {
            expect(1, 1);
            if (tokens[1].text != "back" && tokens[1].text != "enter")
                fail("unknown key '" + tokens[1].text + "' (only 'back' and 'enter')");
            step.kind = tokens[1].text == "back" ? UiStep::Kind::KeyBack : UiStep::Kind::KeyEnter;
        } else if (verb == "expect-writes") {
            expect(2, 2);
            step.kind = UiStep::Kind::ExpectWrites;
            // Whole, non-negative counts share the float fields of the step; the runner converts
            // them back to int.
            auto count_at = [&](std::size_t index) {
                const double count = number_at(index, false);
                if (count < 0 || count != std::floor(count))
                    fail("'" + tokens[index].text + "' is not a count");
                return static_cast<float>(count);
            };
            step.x1 = count_at(1);
            step.x2 = count_at(2);
        } else if (verb == "type" || verb == "expect-text" || verb == "expect-no-text" ||
                   verb == "expect-log" || verb == "screenshot") {
            expect(1, 1);
            step.kind = verb == "type"             ? UiStep::Kind::Type
                        : verb == "expect-text"    ? UiStep::Kind::ExpectText
                        : verb == "expect-no-text" ? UiStep::Kind::ExpectNoText
                        : verb == "expect-log"     ? UiStep::Kind::ExpectLog
                                                   : UiStep::Kind::Screenshot;
            step.text = tokens[1].text;
        } else if (verb == "clear-text") {
            expect(0, 0);
            step.kind = UiStep::Kind::ClearText;
        } else if (verb == "expect-sound") {
            expect(1, 1);
            step.kind = UiStep::Kind::ExpectSound;
            step.text = tokens[1].text;
        } else if (verb == "frames-under") {
            expect(2, 2);
            step.kind = UiStep::Kind::FramesUnder;
            step.milliseconds = number_at(1, true);
            step.seconds = number_at(2, true);
        } else if (verb == "quit") {
            expect(0, 0);
            step.kind = UiStep::Kind::Quit;
        } else {
            fail("unknown step '" + verb + "'");
        }
        steps.push_back(std::move(step));
    }
    // A script without any steps gives an empty list, not an error.
    return steps;
}

// The path also becomes the prefix of the error messages, whether opening fails or a line is bad.
std::vector<UiStep> UiScript::Load(const std::string& file) {
    std::ifstream in(file);
    if (!in)
        throw UiScriptError(file + ": cannot open the UI script");
    return Parse(in, file);
}

}  // namespace Lumivane::App
