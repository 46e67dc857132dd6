/*
 * Builds the whole chart text in one string, then hands it to the stream. ToText writes the offset
 * and walks the groups, and the helpers below it append each statement through a TextBuilder that
 * shares the string. Times pass through TextBuilder::Time, which takes the chart offset off again,
 * and floats through AppendFloat. Objects are written in their stored order, kind by kind, with no
 * sorting by time.
 */
#include "gameplay/chart/ChartWriter.h"

#include <charconv>
#include <ios>

#include "gameplay/chart/ChartTime.h"

namespace Lumivane::Gameplay::Chart {
namespace {

constexpr int kFractionDigits = 6;

// The longest int, -2147483648, takes 11 characters, so to_chars has room. It writes no
// terminator, hence the append by range.
void AppendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

char EasingLetter(Runtime::EasingType easing) {
    switch (easing) {
        case Runtime::EasingType::Bezier:
            return 'b';
        case Runtime::EasingType::SineIn:
            return 'i';
        case Runtime::EasingType::SineOut:
            return 'o';
        case Runtime::EasingType::Straight:
            break;
    }
    // ReadEasing has no case for 's'; it falls to the default there and comes back as Straight.
    return 's';
}

// Chainable appends to a string it only refers to, so the string must outlive it. ToText also
// appends to that string directly, and the pieces land in call order.
class TextBuilder {
  public:
    TextBuilder(std::string& out, int offset) : out_(out), offset_(offset) {}

    TextBuilder& Text(const char* text) {
        out_ += text;
        return *this;
    }
    TextBuilder& Int(int value) {
        AppendInt(out_, value);
        return *this;
    }
    // With offset 200, chart time 1500 is written as 1300; the reader adds the 200 back.
    TextBuilder& Time(int time_ms) { return Int(ChartTime::RemoveOffset(time_ms, offset_)); }
    TextBuilder& Float(float value) {
        ChartWriter::AppendFloat(out_, value);
        return *this;
    }
    TextBuilder& Comma() { return Text(","); }

  private:
    std::string& out_;
    int offset_;
};

// The first node goes in the head and the others in the brackets. Node k ends segment k - 1, so
// its easings come from that segment: three nodes use segments 0 and 1. An empty chain writes
// nothing, and a single node leaves the brackets empty.
void WriteSlideChain(TextBuilder& text, const SlideChain& chain) {
    if (chain.nodes.empty()) {
        return;
    }
    const Notes::SlideNode& first = *chain.nodes.front();
    text.Text("  SLIDE(").Time(first.Time()).Comma().Float(first.X()).Comma().Float(first.Width()).Text(")[");
    for (std::size_t k = 1; k < chain.nodes.size(); ++k) {
        const Notes::SlideNode& node = *chain.nodes[k];
        // A node without a segment gets 's' for both easings.
        const Notes::SlideNote* segment =
            k - 1 < chain.segments.size() ? chain.segments[k - 1].get() : nullptr;
        const char x_easing[] = {segment ? EasingLetter(segment->XEasing()) : 's', '\0'};
        const char width_easing[] = {segment ? EasingLetter(segment->WidthEasing()) : 's', '\0'};
        if (k > 1) {
            text.Comma();
        }
        text.Text("(").Time(node.Time()).Comma().Float(node.X()).Comma().Text(x_easing).Comma();
        text.Float(node.Width()).Comma().Text(width_easing).Text(")");
    }
    text.Text("];\n");
}

void WriteTrackBlock(TextBuilder& text, const TrackBlock& block) {
    const Notes::Track& track = *block.track;
    text.Text("TRACK(").Time(track.Time()).Comma().Time(track.EndTime());
    for (const int component : track.Color()) {
        text.Comma().Int(component);
    }
    text.Comma().Float(track.PositionX()).Comma().Float(track.PositionY());
    text.Comma().Float(track.Rotation()).Comma().Float(track.Width()).Text(")");
    // Without notes the statement ends at once with a semicolon and has no braces.
    if (!block.HasNotes()) {
        text.Text(";\n");
        return;
    }
    text.Text("{\n");
    for (const auto& tap : block.track_taps) {
        text.Text("  TAP(")
            .Time(tap->Time())
            .Comma()
            .Float(tap->X())
            .Comma()
            .Float(tap->Width())
            .Text(");\n");
    }
    for (const auto& note : block.catches) {
        text.Text("  CATCH(")
            .Time(note->Time())
            .Comma()
            .Float(note->X())
            .Comma()
            .Float(note->Width())
            .Text(");\n");
    }
    for (const auto& chain : block.slide_chains) {
        WriteSlideChain(text, *chain);
    }
    text.Text("};\n");
}

// Only the first segment's start is written; each later one is taken to start where the one before
// ended. Segments from 1000 on lane 0 to 1500 on lane 2, then to 2000 on lane 1, give
// HOOK(1000,0),(1500,2),(2000,1) at offset 0.
void WriteHookChain(TextBuilder& text, const HookChain& chain) {
    if (chain.segments.empty()) {
        return;
    }
    const Notes::HookNote& first = *chain.segments.front();
    text.Text("HOOK(").Time(first.Time()).Comma().Int(first.StartLane()).Text(")");
    for (const auto& segment : chain.segments) {
        text.Text(",(").Time(segment->EndTime()).Comma().Int(segment->EndLane()).Text(")");
    }
    text.Text(";\n");
}

void WriteGroup(TextBuilder& text, const ChartGroup& group, bool first) {
    if (first) {
        for (const auto& event : group.bpm_events) {
            text.Text("BPM(").Time(event->Time()).Comma().Float(event->Bpm()).Text(");\n");
        }
        for (const auto& event : group.beat_events) {
            text.Text("BEAT(").Time(event->Time()).Comma().Int(event->BeatsPerMeasure()).Text(");\n");
        }
    }
    for (const auto& event : group.speed_events) {
        text.Text("SV(").Time(event->Time()).Comma().Float(event->SpeedFactor()).Text(");\n");
    }
    for (const auto& tap : group.lane_taps) {
        text.Text("TAP(").Time(tap->Time()).Comma().Int(tap->Lane()).Text(");\n");
    }
    for (const auto& block : group.track_blocks) {
        WriteTrackBlock(text, *block);
    }
    for (const auto& chain : group.hook_chains) {
        WriteHookChain(text, *chain);
    }
}

}  // namespace

void ChartWriter::AppendFloat(std::string& out, float value) {
    // The shortest digits that read back as the same float, then rounded in decimal like the
    // invariant "0.######" format does.
    char buffer[64];
    // Fixed notation avoids exponents. The largest float has 39 integer digits and the tiny ones
    // stay under 50 characters, so 64 is enough.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    bool negative = false;
    if (!digits.empty() && digits.front() == '-') {
        negative = true;
        digits.erase(0, 1);
    }
    std::size_t point = digits.find('.');
    // A whole number such as 120 has no point. Adding one lets the substr after it return an empty
    // fraction; otherwise it would start past the end and throw.
    if (point == std::string::npos) {
        point = digits.size();
        digits += '.';
    }
    std::string integer = digits.substr(0, point);
    std::string fraction = digits.substr(point + 1);
    if (fraction.size() > kFractionDigits) {
        const bool round_up = fraction[kFractionDigits] >= '5';
        fraction.resize(kFractionDigits);
        if (round_up) {
            // Integer and fraction are joined so that a carry can cross the point. For 1.9999996
            // the seventh digit, 6, rounds up: 1999999 becomes 2000000, which splits into 2 and
            // 000000 and is written as 2.
            std::string all = integer + fraction;
            int i = static_cast<int>(all.size()) - 1;
            while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
                all[static_cast<std::size_t>(i--)] = '0';
            }
            if (i < 0) {
                all.insert(all.begin(), '1');
            } else {
                ++all[static_cast<std::size_t>(i)];
            }
            integer = all.substr(0, all.size() - kFractionDigits);
            fraction = all.substr(all.size() - kFractionDigits);
        }
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    // Tested after rounding and trimming, so that -0.0000001, cut to zero, is written as 0 and not
    // -0.
    const bool zero = integer.find_first_not_of('0') == std::string::npos && fraction.empty();
    if (negative && !zero) {
        out += '-';
    }
    out += integer.empty() ? "0" : integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
}

std::string ChartWriter::ToText(const Chart& chart) {
    std::string out;
    out.reserve(1024);
    TextBuilder text(out, chart.offset);
    text.Text("OFFSET(").Int(chart.offset).Text(");\n");
    for (std::size_t i = 0; i < chart.groups.size(); ++i) {
        const ChartGroup& group = *chart.groups[i];
        // The first group gets no GROUP and GROUPEND lines; its statements stand at the top level.
        if (i == 0) {
            WriteGroup(text, group, true);
            continue;
        }
        // A group without settings is written as displayed and judged.
        const bool displayed = group.settings == nullptr || group.settings->displayed;
        const bool judged = group.settings == nullptr || group.settings->judged;
        text.Text("GROUP(");
        AppendBool(out, displayed);
        text.Comma();
        AppendBool(out, judged);
        text.Text(");\n");
        WriteGroup(text, group, false);
        text.Text("GROUPEND;\n");
    }
    return out;
}

void ChartWriter::Write(std::ostream& stream, const Chart& chart) {
    // The text is complete before the stream is touched, so a failure while building it writes
    // nothing.
    const std::string text = ToText(chart);
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the test lets errors in buffered output show up here as well.
    stream.flush();
    if (!stream) {
        throw std::ios_base::failure("Writing the chart text failed.");
    }
}

}  // namespace Lumivane::Gameplay::Chart
