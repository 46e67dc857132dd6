#pragma once

// A UI script: one step a line, "#" starting a comment, texts and names with blanks in double
// quotes (a backslash escapes a quote or a backslash). The steps:
//   wait-scene "NAME" [SECONDS]   the active scene is NAME and no scene change runs (default 30 s)
//   wait SECONDS                  lets game time pass
//   tap @NAME | tap "TEXT" [N]    taps the one active, interactable element of that object name
//                                 or whose label shows TEXT; N taps all come in one frame
//   tap-at X Y                    taps a point of the 1920x1080 canvas, origin top left
//   drag X1 Y1 X2 Y2 SECONDS      drags from one canvas point to another
//   hold @NAME SECONDS            presses the named element's centre for SECONDS, then releases
//   slide @NAME FROM TO SECONDS   drags across the named element from the fraction FROM of its
//                                 width to TO, at its middle height, moving every frame
//   key back | key enter          presses the back key, or submits the focused text field
//   expect-writes WRITES EVENTS   since the start or the last expect-writes, the settings store
//                                 wrote WRITES values and the hub raised EVENTS settings changes
//   expect-log "TEXT"             some warning or error logged so far contains TEXT
//   type "TEXT"                   types into the focused text field
//   clear-text                    backspaces the focused text field until it is empty
//   expect-text "TEXT"            some visible label shows TEXT (whole, or as one of its lines)
//   expect-no-text "TEXT"         no visible label shows TEXT
//   wait-text "TEXT" [SECONDS]    waits until some visible label shows TEXT (default 30 s)
//   expect-sound NAME             the sound effect NAME (StartSceneTransition, ...) is playing
//   frames-under MS SECONDS       for SECONDS of game time, no frame takes MS or more of real time
//   screenshot FILE               writes a PNG of the next drawn frame, and the texts of every label
//                                 then loaded to FILE.txt
//   quit                          ends the run with success
// Any thread (pure).

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Lumivane::App {

struct UiStep {
    enum class Kind {
        WaitScene,
        Wait,
        Tap,
        TapAt,
        Drag,
        Hold,
        Slide,
        KeyBack,
        KeyEnter,
        Type,
        ClearText,
        ExpectText,
        ExpectNoText,
        WaitText,
        ExpectWrites,
        ExpectLog,
        ExpectSound,
        FramesUnder,
        Screenshot,
        Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;
    // The scene, the tap's name or text, the typed or expected text, the sound effect's name or
    // the screenshot's file.
    std::string text;
    // A tap by object name (@NAME) instead of by shown text.
    bool by_name = false;
    double seconds = 0.0;
    // Taps delivered in one frame.
    int count = 1;
    // frames-under: the limit in milliseconds of real time.
    double milliseconds = 0.0;
    // Canvas units of the reference resolution, origin top left; for a slide the fractions of the
    // element's width in x1 and x2; for expect-writes the writes and events in x1 and x2.
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
};

// "FILE:LINE: reason", for a line that is not a step.
class UiScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class UiScript {
  public:
    static constexpr double kDefaultSceneWaitSeconds = 30.0;
    static constexpr int kMaxTapsInOneFrame = 10;

    // Throws UiScriptError at the first line that is not a step.
    static std::vector<UiStep> Parse(std::istream& in, const std::string& file);
    // Throws UiScriptError when the file cannot be read or holds a bad line.
    static std::vector<UiStep> Load(const std::string& file);
};

}  // namespace Lumivane::App
