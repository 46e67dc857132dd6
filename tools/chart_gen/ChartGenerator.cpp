#include "tools/chart_gen/ChartGenerator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "tools/content_gen/Noise.h"

namespace Tools {
namespace {

enum class Pattern { Lanes, Track, Hooks, Mixed };

constexpr int kFirstBandBar = 2;
constexpr int kUnitBars = 2;
constexpr double kUnitBeats = kUnitBars * SongSpec::kBeatsPerBar;
// The unit whose lane taps form the second group; the units before it show one of each pattern.
constexpr int kGroupUnit = 4;
constexpr int kLanes = 4;

std::string Number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The statements of one group, kept apart by kind so the text reads like the hand-written charts.
struct GroupText {
    std::string taps;
    std::string tracks;
    std::string hooks;
};

class Writer {
  public:
    Writer(const SongSpec& song, const ChartSpec& chart)
        : song_(song),
          density_(chart.density),
          noise_(song.seed * 0x9E3779B1u ^ chart.density * 0x85EBCA6Bu) {}

    std::string Run() {
        const int units = (song_.bars - kFirstBandBar) / kUnitBars;
        if (units <= kGroupUnit + 1)
            throw std::invalid_argument("song " + song_.name + " is too short for a chart");
        std::string header = "OFFSET(0);\nBPM(0," + Number(song_.bpm) + ");\nBEAT(0,4);\nSV(0,1);\n";
        for (const TempoChange& change : song_.tempo_changes) {
            const std::string at = std::to_string(At(change.bar, 0.0));
            header += "BPM(" + at + "," + Number(change.bpm) + ");\nBEAT(" + at + ",4);\n";
        }
        // One stretch of the song scrolls at another speed.
        const int slow_unit = units / 2 + 1;
        header += "SV(" + std::to_string(At(UnitBar(slow_unit), 0.0)) + "," +
                  (density_ >= 3 ? "1.25" : "0.8") + ");\nSV(" +
                  std::to_string(At(UnitBar(slow_unit + 1), 0.0)) + ",1);\n";

        GroupText main_group;
        GroupText second_group;
        Pattern previous = Pattern::Lanes;
        for (int unit = 0; unit < units; ++unit) {
            Pattern pattern = Pattern::Lanes;
            if (unit >= 1 && unit <= 3) {
                pattern = static_cast<Pattern>(unit);
            } else if (unit > kGroupUnit) {
                // Two tracks in a row would overlap, since a track shows up before its unit.
                do {
                    pattern = static_cast<Pattern>(noise_.NextInt(4));
                } while (pattern == Pattern::Track && previous == Pattern::Track);
            }
            GroupText& group = unit == kGroupUnit ? second_group : main_group;
            const int bar = UnitBar(unit);
            switch (pattern) {
                case Pattern::Lanes:
                    Lanes(group, bar, 0.0, kUnitBeats);
                    break;
                case Pattern::Track:
                    Track(group, bar);
                    break;
                case Pattern::Hooks:
                    Hooks(group, bar);
                    break;
                case Pattern::Mixed:
                    Mixed(group, bar);
                    break;
            }
            previous = pattern;
        }
        return header + main_group.taps + main_group.tracks + main_group.hooks +
               "GROUP(true,true);\nSV(0,0.75);\n" + second_group.taps + second_group.tracks +
               second_group.hooks + "GROUPEND;\n";
    }

  private:
    static int UnitBar(int unit) { return kFirstBandBar + unit * kUnitBars; }

    // Chart milliseconds of a beat counted from the start of the bar (any number of beats on).
    int At(int bar, double beat) const {
        const double whole_bars = std::floor(beat / SongSpec::kBeatsPerBar);
        const int at_bar = bar + static_cast<int>(whole_bars);
        const double seconds = song_.BeatStart(at_bar, beat - whole_bars * SongSpec::kBeatsPerBar);
        return static_cast<int>(std::llround(seconds * 1000.0));
    }

    // A lane other than the last one used.
    int NextLane() {
        lane_ = (lane_ + 1 + noise_.NextInt(kLanes - 1)) % kLanes;
        return lane_;
    }

    void Tap(GroupText& group, int time, int lane) {
        group.taps += "TAP(" + std::to_string(time) + "," + std::to_string(lane) + ");\n";
    }

    // Lane taps from one beat of the unit to another, denser with the difficulty; chords on the
    // downbeats from the second difficulty on.
    void Lanes(GroupText& group, int bar, double from_beat, double to_beat) {
        const int steps_per_beat = density_ >= 4 ? 4 : density_ >= 2 ? 2 : 1;
        for (int step = static_cast<int>(from_beat * steps_per_beat); step < to_beat * steps_per_beat;
             ++step) {
            const double beat = static_cast<double>(step) / steps_per_beat;
            const bool downbeat = std::fmod(beat, SongSpec::kBeatsPerBar) == 0.0;
            const bool on_beat = step % steps_per_beat == 0;
            const double rest = downbeat  ? 0.0
                                : on_beat ? (density_ == 1 ? 0.25 : 0.1)
                                : density_ == 2 || (density_ >= 4 && step % 2 == 1) ? 0.6
                                                                                    : 0.3;
            if (noise_.Next01() < rest)
                continue;
            const int time = At(bar, beat);
            const int lane = NextLane();
            Tap(group, time, lane);
            if (downbeat && density_ >= 2)
                Tap(group, time, kLanes - 1 - lane);
        }
    }

    // A track shown from two beats before the unit: taps across it, a catch run sweeping over it,
    // then a slide through every easing and, from the second difficulty on, a slide of one tip.
    void Track(GroupText& group, int bar) {
        static constexpr std::array<std::array<int, 3>, 4> kColours{
            {{200, 120, 255}, {120, 200, 255}, {255, 160, 80}, {120, 255, 180}}};
        const std::array<int, 3>& colour = kColours[noise_.NextInt(4)];
        const double x = (noise_.NextInt(3) - 1) * 0.5;
        std::string text = "TRACK(" + std::to_string(At(bar, -2.0)) + "," +
                           std::to_string(At(bar, kUnitBeats)) + "," + std::to_string(colour[0]) + "," +
                           std::to_string(colour[1]) + "," + std::to_string(colour[2]) + ",255," + Number(x) +
                           ",1.5," + Number(-x * 16.0) + ",3){\n";
        const double tap_step = density_ >= 3 ? 0.5 : 1.0;
        for (double beat = 0.0; beat < 4.0; beat += tap_step) {
            const double tap_x = noise_.Next01() < 0.5 ? -0.5 : 0.5;
            text += "  TAP(" + std::to_string(At(bar, beat)) + "," + Number(tap_x) + ",0.5);\n";
        }
        const double catch_step = density_ >= 3 ? 0.25 : 0.5;
        const double sweep = noise_.Next01() < 0.5 ? -1.0 : 1.0;
        const int catches = static_cast<int>(2.0 / catch_step);
        for (int i = 0; i < catches; ++i) {
            const double catch_x = sweep * (-0.6 + 1.2 * i / (catches - 1));
            text += "  CATCH(" + std::to_string(At(bar, 4.0 + i * catch_step)) + "," + Number(catch_x) +
                    ",0.4);\n";
        }
        const std::string side = noise_.Next01() < 0.5 ? "-" : "";
        if (density_ == 1) {
            text += "  SLIDE(" + std::to_string(At(bar, 6.0)) + ",0,0.5)[(" + std::to_string(At(bar, 7.0)) +
                    "," + side + "0.4,b,0.5,s),(" + std::to_string(At(bar, 7.5)) + ",0,o,0.8,i)];\n";
        } else {
            const std::string other = side.empty() ? "-" : "";
            text += "  SLIDE(" + std::to_string(At(bar, 6.0)) + ",0,0.5)[(" + std::to_string(At(bar, 6.5)) +
                    "," + side + "0.4,b,0.5,s),(" + std::to_string(At(bar, 7.0)) + "," + other +
                    "0.4,i,0.8,o),(" + std::to_string(At(bar, 7.5)) + ",0,o,0.5,b)];\n";
            text += "  SLIDE(" + std::to_string(At(bar, 7.75)) + "," + other + "0.5,0.4)[];\n";
        }
        group.tracks += text + "};\n";
    }

    void Hook(GroupText& group, int bar, std::initializer_list<std::pair<double, int>> nodes) {
        std::string text = "HOOK";
        for (const auto& [beat, lane] : nodes) {
            text += (text.size() > 4 ? ",(" : "(") + std::to_string(At(bar, beat)) + "," +
                    std::to_string(lane) + ")";
        }
        group.hooks += text + ";\n";
    }

    // A hold that ends on a flick to another lane, then a second hold: plain on the first
    // difficulty, from the second on a chain of a hold, a flick and a hold.
    void Hooks(GroupText& group, int bar) {
        const int a = NextLane();
        const int b = NextLane();
        Hook(group, bar, {{0.0, a}, {2.0, a}, {3.0, b}});
        const int c = NextLane();
        if (density_ == 1) {
            Hook(group, bar, {{5.0, c}, {7.0, c}});
            return;
        }
        const int d = NextLane();
        Hook(group, bar, {{4.0, c}, {5.0, c}, {6.0, d}, {7.0, d}});
    }

    // Lane taps around a short hold that flicks away.
    void Mixed(GroupText& group, int bar) {
        Lanes(group, bar, 0.0, 4.0);
        const int a = NextLane();
        const int b = NextLane();
        Hook(group, bar, {{4.0, a}, {5.5, a}, {6.0, b}});
        Lanes(group, bar, 7.0, kUnitBeats);
    }

    const SongSpec& song_;
    int density_;
    Noise noise_;
    int lane_ = 0;
};

}  // namespace

std::string ChartGenerator::Write(const SongSpec& song, const ChartSpec& chart) {
    return Writer(song, chart).Run();
}

}  // namespace Tools
