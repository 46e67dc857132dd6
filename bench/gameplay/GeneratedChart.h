#pragma once

// The dense chart of the gameplay benchmarks: 10,000 notes of every kind, hundreds on screen at once
// (longer or shorter at the same density for the scaling runs), and a chart of one long hook.

#include <string>

namespace Bench {

inline constexpr int kNotes = 10000;
// Every 10 ms a statement, cycling through a lane tap, a short track holding a tap, a catch and a
// two-segment slide, and two hooks: eight judgements per 40 ms.
inline std::string GeneratedChartText(int note_count = kNotes) {
    std::string text = "OFFSET(0);BPM(0,180);BEAT(0,4);SV(0,1);SV(20000,1.25);\n";
    int notes = 0;
    for (int t = 1000, step = 0; notes < note_count; t += 10, ++step) {
        const std::string time = std::to_string(t);
        switch (step % 4) {
            case 0:
                text += "TAP(" + time + "," + std::to_string(step / 4 % 4) + ");\n";
                notes += 1;
                break;
            case 1:
                text += "TRACK(" + time + "," + std::to_string(t + 600) +
                        ",124,215,243,255,-1.5,0.75,12.5,3.25){\n  TAP(" + std::to_string(t + 100) +
                        ",0.25,0.5);\n  CATCH(" + std::to_string(t + 200) + ",-0.125,0.4);\n  SLIDE(" +
                        std::to_string(t + 250) + ",0,0.5)[(" + std::to_string(t + 400) + ",0.3,b,0.5,s),(" +
                        std::to_string(t + 550) + ",-0.3,i,0.75,o)];\n};\n";
                notes += 5;
                break;
            default:
                text += "HOOK(" + time + "," + std::to_string(step % 4) + "),(" + std::to_string(t + 300) +
                        "," + std::to_string(3 - step % 4) + ");\n";
                notes += 1;
                break;
        }
    }
    return text;
}

// The chart time by which every note of GeneratedChartText(note_count) is judged (eight judgements
// per 40 ms from 1 s, the last slide ending 550 ms after its statement), plus a second.
inline int GeneratedChartEndMs(int note_count) {
    return 2550 + note_count * 5;
}

// One HOOK statement of node_count nodes, one every 50 ms from 1 s, between lanes 1 and 2 in turn.
inline std::string GeneratedHookChartText(int node_count) {
    std::string text = "OFFSET(0);BPM(0,120);BEAT(0,4);SV(0,1);\nHOOK";
    for (int k = 0; k < node_count; ++k) {
        text += (k == 0 ? "(" : ",(") + std::to_string(1000 + 50 * k) + "," + std::to_string(1 + k % 2) + ")";
    }
    return text + ";\n";
}

}  // namespace Bench
