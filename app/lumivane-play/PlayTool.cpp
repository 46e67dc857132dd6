/*
 * Plays one chart without a display and prints the outcome as JSON, or prints screen positions of
 * the lanes or of a track point instead. Run parses the arguments into Options, reads the chart
 * and hands it either to SongPlay, when --audio was given, or to RunStepped, which drives chart
 * time itself frame by frame. Both give a PlayOutcome, from which Run builds the JSON; PlaySaver
 * adds its fields when a save was asked for. Option errors are printed through Fail where they are
 * found, so a caller that gets an empty result returns the exit code without a second message.
 */
#include "app/lumivane-play/PlayTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/base/NumberFormat.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/chart/ChartTime.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/notes/Track.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "scenes/game_flow/GameplayResultStatus.h"

namespace Lumivane::App {

namespace {

using Gameplay::Headless::HeadlessServiceSet;

// The scene builder is registered under this location, while the application is started with the
// name below, which is the location without its folder and extension. Change the two together.
constexpr const char* kSceneLocation = "Tools/Headless Play.scene";
constexpr const char* kSceneName = "Headless Play";
// Goes to LeadInStart with the chart's offset to give the chart time of frame 0.
constexpr int kLeadInMs = 2000;

// Indexed by the enum's value with no range check, so the names must stay in the enum's order and
// a new grade needs a name here.
const char* GradeName(Gameplay::Judgement::JudgeTypes grade) {
    static constexpr const char* kNames[] = {"Precise", "Erratic", "Astray", "Error", "UnJudged"};
    return kNames[static_cast<int>(grade)];
}

// Bound to the order of its enum in the same way as GradeName.
const char* KindName(Gameplay::Score::JudgementNoteType kind) {
    static constexpr const char* kNames[] = {"Tap", "Hook", "Catch", "Slide"};
    return kNames[static_cast<int>(kind)];
}

// The value as its shortest single-precision text reads back, so 0.97f prints as 0.97.
double Shortest(float value) {
    // Going through text avoids the digits that a plain cast would show: 0.97f widened to double
    // prints as 0.9700000286102295. The shortest form of a finite float takes at most 15
    // characters, as in -1.17549435e-38, so the buffer cannot run out. to_chars writes no
    // terminator, hence result.ptr as the end of the text.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double parsed = 0.0;
    std::from_chars(buffer, result.ptr, parsed);
    return parsed;
}

// A finite number in the invariant format; "inf" is no step or speed.
bool ParseNumber(const std::string& text, double& value) {
    return Engine::NumberFormat::TryParseDouble(text, value) && std::isfinite(value);
}

}  // namespace

int PlayTool::Run(int argc, const char* const* argv) {
    Engine::CommandLine command_line = MakeCommandLine();
    if (!command_line.Parse(argc, argv)) {
        return Fail(command_line.Error() + " (see --help)");
    }
    // Answered before Parse, which would reject a command line that has --help but no --chart.
    if (command_line.Has("help")) {
        out_ << command_line.Help();
        return 0;
    }
    const std::optional<Options> options = Parse(command_line);
    if (!options) {
        return kUsageError;
    }
    // Lane positions depend on the screen alone, so this mode returns before a chart is opened;
    // Parse lets --chart be absent for it.
    if (options->print_lanes) {
        PrintLanes(options->screen);
        return 0;
    }
    std::ifstream file(options->chart_path, std::ios::binary);
    if (!file) {
        return Fail(options->chart_path + ": cannot open the chart");
    }
    std::unique_ptr<Gameplay::Chart::Chart> chart;
    try {
        chart = Gameplay::Chart::ChartReader(file).Read();
        Gameplay::Chart::GroupRuntime::RequirePlayable(*chart);
    } catch (const std::exception& error) {
        return Fail(options->chart_path + ": " + error.what());
    }
    if (options->print_track_point) {
        return PrintTrackPoint(*options, std::move(chart));
    }
    PlayOutcome outcome;
    if (options->song) {
        try {
            outcome = SongPlay::Run(*options->song, std::move(chart));
        } catch (const std::exception& error) {
            return Fail(error.what());
        }
    } else {
        // An empty result means that RunStepped has already printed its reason, so only the exit
        // code is left to give.
        std::optional<PlayOutcome> stepped = RunStepped(*options, std::move(chart));
        if (!stepped) {
            return kUsageError;
        }
        outcome = std::move(*stepped);
    }

    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (const auto& record : outcome.records) {
        records.push_back({{"time", record.note_time_ms},
                           {"offset", record.offset_ms},
                           {"grade", GradeName(record.grade)},
                           {"kind", KindName(record.kind)}});
    }
    // A play that ends with health at zero or below counts as failed. The status derived from it
    // is used twice: as text in the JSON and as a number for PlaySaver.
    const bool failed = outcome.health <= 0.0f;
    const auto status = Scenes::GameFlow::StatusOf(failed, outcome.error, outcome.erratic, outcome.astray);
    nlohmann::ordered_json result = {
        {"score", outcome.score},
        {"accuracy", Shortest(outcome.accuracy)},
        {"maxCombo", outcome.max_combo},
        {"combo", outcome.combo},
        {"health", Shortest(outcome.health)},
        {"counts",
         {{"precise", outcome.precise},
          {"erratic", outcome.erratic},
          {"astray", outcome.astray},
          {"error", outcome.error}}},
        {"judgementTotal", outcome.judgement_total},
        {"judged", outcome.judged},
        {"status", std::string(Scenes::GameFlow::ToString(status))},
        {"records", std::move(records)},
    };
    // song_time_ms is read without a check of its own, so a play that sets duration_ms must set
    // both. PlayOutcome::Of sets neither, and after a stepped play the two keys are therefore
    // absent.
    if (outcome.duration_ms) {
        result["durationMs"] = *outcome.duration_ms;
        result["songTimeMs"] = *outcome.song_time_ms;
    }
    if (outcome.paused_at_ms) {
        result["pausedAtMs"] = *outcome.paused_at_ms;
        // Null marks a pause from which the song never played again; without a pause both keys are
        // absent.
        result["pausedFrames"] =
            outcome.paused_frames ? nlohmann::ordered_json(*outcome.paused_frames) : nullptr;
    }
    // Must come before the JSON is printed, because Save appends to it. When it throws, nothing
    // has reached out_ and the exit code is 1, so a caller does not get a result that looks saved.
    if (options->save) {
        try {
            PlaySaver::Save(*options->save, outcome.score, outcome.accuracy,
                            static_cast<std::int32_t>(status), result);
        } catch (const std::exception& error) {
            err_ << "lumivane-play: the play could not be saved: " << error.what() << '\n';
            return 1;
        }
    }
    out_ << result.dump(2) << '\n';
    return 0;
}

// Plays the chart with no song: chart time follows from the frame number, not from a clock, so the
// same options give the same sequence of times. A chart that fails to load is reported here and
// gives nothing back.
std::optional<PlayOutcome> PlayTool::RunStepped(const Options& options,
                                                std::unique_ptr<Gameplay::Chart::Chart> chart) {
    // Read first, because the chart is moved into the chart service below and the pointer is null
    // from then on.
    const int offset_ms = chart->offset;

    // Holds no services until app.Start loads the scene, whose builder assigns them through the
    // captured reference; nothing may use them earlier. Declared before app and touches, it is
    // also destroyed after them.
    HeadlessServiceSet<> services;
    Engine::SceneRegistry::Register(kSceneLocation,
                                    [&services](Engine::Scene) { services = HeadlessServiceSet<>::Build(); });
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{options.step_ms / 1000.0});
    app.Start(kSceneName);

    // Before the touch judge attaches, so it finds the scripted proxy.
    std::unique_ptr<TouchScript> touches;
    if (options.touches_path) {
        touches = std::make_unique<TouchScript>(options.touches, options.screen);
    }
    services.judgement->SetScreenSize(options.screen);
    using Gameplay::Judgement::JudgementInputMode;
    services.judgement->SetMode(options.automatic ? JudgementInputMode::Auto : JudgementInputMode::Touch);
    try {
        services.chart->Load(std::move(chart));
    } catch (const std::exception& error) {
        Fail(options.chart_path + ": " + error.what());
        return std::nullopt;
    }
    // The play waits at its lead-in, restarted from there.
    const int start_ms = Gameplay::Chart::ChartTime::LeadInStart(offset_ms, kLeadInMs);
    services.audio->chart_time_ms = start_ms;
    services.chart->Resync();

    const int end_ms = Gameplay::ChartService::JudgingEnd(*services.chart);
    for (long long frame = 0;; ++frame) {
        // Computed from the frame number rather than by adding up rounded steps, so rounding
        // errors do not pile up. With a step of 16.667 the frames lie 0, 17, 33 and 50 ms after
        // the start; adding a rounded 17 each time would have reached 51 by the fourth.
        const int time_ms =
            start_ms + static_cast<int>(std::nearbyint(static_cast<double>(frame) * options.step_ms));
        // Tested before the frame is played, so no frame lies past the limit. A limit before
        // start_ms plays no frame at all, and the outcome is that of an unplayed chart.
        if (options.until_ms && time_ms > *options.until_ms) {
            break;
        }
        // Delivered ahead of the frame, so that a touch due by time_ms is there when that frame is
        // judged.
        if (touches) {
            touches->DeliverUpTo(time_ms);
        }
        services.Frame(time_ms);
        // Tested after the frame, so the first frame past end_ms is still played and can judge the
        // notes that ran out. With a start of -2000, an end of 10000 and a step of 16.667, frame
        // 720 falls on 10000 and goes on; frame 721 at 10017 is the last. A chart with nothing to
        // judge stops after its first frame.
        if (services.score->Judged() >= services.score->Total() || time_ms > end_ms) {
            break;
        }
    }

    return PlayOutcome::Of(*services.score, *services.combo);
}

// Checks the options in a fixed order and stops at the first bad one, so one message is printed.
// Absent options keep the defaults of Options. Files named here are opened too, except for the
// chart and the song, which are left to Run.
std::optional<PlayTool::Options> PlayTool::Parse(const Engine::CommandLine& command_line) {
    Options options;
    options.automatic = command_line.Has("auto");
    options.print_lanes = command_line.Has("print-lanes");
    if (const std::string* chart = command_line.Value("chart")) {
        options.chart_path = *chart;
    } else if (!options.print_lanes) {
        Fail("--chart FILE is required (see --help)");
        return std::nullopt;
    }
    if (const std::string* step = command_line.Value("step")) {
        if (!ParseNumber(*step, options.step_ms) || options.step_ms <= 0.0) {
            Fail("--step takes a positive number of milliseconds, not \"" + *step + "\"");
            return std::nullopt;
        }
    }
    if (const std::string* until = command_line.Value("until")) {
        int until_ms = 0;
        if (!Engine::NumberFormat::TryParseInt32(*until, until_ms)) {
            Fail("--until takes a whole number of milliseconds, not \"" + *until + "\"");
            return std::nullopt;
        }
        options.until_ms = until_ms;
    }
    if (const std::string* screen = command_line.Value("screen")) {
        int width = 0;
        int height = 0;
        const std::size_t x = screen->find('x');
        // The x is lower case, and 1920x1080 splits into 1920 and 1080. The npos test is needed:
        // without an x, x + 1 wraps round to 0, both parts become the whole text, and a plain 800
        // would pass as 800 by 800.
        if (x == std::string::npos || !Engine::NumberFormat::TryParseInt32(screen->substr(0, x), width) ||
            !Engine::NumberFormat::TryParseInt32(screen->substr(x + 1), height) || width <= 0 ||
            height <= 0) {
            Fail("--screen takes WIDTHxHEIGHT in pixels, not \"" + *screen + "\"");
            return std::nullopt;
        }
        options.screen = {static_cast<float>(width), static_cast<float>(height)};
    }
    if (const std::vector<std::string>* point = command_line.Values("print-track-point")) {
        Options::TrackPoint asked{};
        double across = 0.0;
        // The three values are there because MakeCommandLine declares the option with a count of
        // 3. Only a negative track index is refused here; the upper bound is known once the chart
        // is read, in PrintTrackPoint. The offset across may be negative.
        if (!Engine::NumberFormat::TryParseInt32((*point)[0], asked.track) || asked.track < 0 ||
            !Engine::NumberFormat::TryParseInt32((*point)[1], asked.time_ms) ||
            !ParseNumber((*point)[2], across)) {
            Fail("--print-track-point takes a track index, a chart time in ms and an offset across it");
            return std::nullopt;
        }
        asked.across = static_cast<float>(across);
        options.print_track_point = asked;
    }
    if (const std::string* touches_path = command_line.Value("touches")) {
        std::ifstream script(*touches_path);
        if (!script) {
            Fail(*touches_path + ": cannot open the touch script");
            return std::nullopt;
        }
        try {
            // The whole script is read now, so a bad line ends the run before the chart is opened.
            options.touches = TouchScript::Read(script);
        } catch (const std::exception& error) {
            Fail(*touches_path + ": " + error.what());
            return std::nullopt;
        }
        options.touches_path = *touches_path;
    }
    // ParseSong comes after the other options because it copies the step, the automatic flag, the
    // touches and the screen out of them; run earlier, it would take the defaults.
    if (!ParseSong(command_line, options) || !ParseSave(command_line, options)) {
        return std::nullopt;
    }
    return options;
}

// Fills options.song only when --audio is given, and that is what makes Run choose SongPlay over
// RunStepped. Without it the result is still true, unless an option that makes sense only with a
// song was used.
bool PlayTool::ParseSong(const Engine::CommandLine& command_line, Options& options) {
    const std::string* audio = command_line.Value("audio");
    if (audio == nullptr) {
        for (const char* needs_audio : {"audio-out", "pause"}) {
            if (command_line.Has(needs_audio)) {
                Fail("--" + std::string(needs_audio) + " needs --audio FILE (see --help)");
                return false;
            }
        }
        return true;
    }
    SongPlayOptions song;
    song.audio_path = *audio;
    song.content_root = LUMIVANE_CONTENT_ROOT;
    if (const std::string* content_root = command_line.Value("content-root")) {
        song.content_root = *content_root;
    }
    if (const std::string* audio_out = command_line.Value("audio-out")) {
        song.audio_out = *audio_out;
    }
    if (const std::string* offset = command_line.Value("offset")) {
        if (!Engine::NumberFormat::TryParseInt32(*offset, song.offset_ms)) {
            Fail("--offset takes a whole number of milliseconds, not \"" + *offset + "\"");
            return false;
        }
    }
    if (const std::string* note_speed = command_line.Value("note-speed")) {
        double speed = 0.0;
        if (!ParseNumber(*note_speed, speed) || speed <= 0.0) {
            Fail("--note-speed takes a positive number, not \"" + *note_speed + "\"");
            return false;
        }
        song.note_speed = static_cast<float>(speed);
    }
    if (const std::vector<std::string>* pause_values = command_line.Values("pause")) {
        SongPlayOptions::Pause pause{};
        // A hold of 0 is allowed, and the chart time may be negative, since a play can start
        // before chart time 0.
        if (!Engine::NumberFormat::TryParseInt32((*pause_values)[0], pause.at_ms) ||
            !Engine::NumberFormat::TryParseInt32((*pause_values)[1], pause.hold_ms) || pause.hold_ms < 0) {
            Fail("--pause takes a chart time and a hold of 0 or more, in whole milliseconds");
            return false;
        }
        song.pause = pause;
    }
    song.automatic = options.automatic;
    song.step_ms = options.step_ms;
    // The screen goes along only with touches, whose pixel positions are measured on it.
    if (options.touches_path) {
        song.touches = options.touches;
        song.screen = options.screen;
    }
    options.song = std::move(song);
    return true;
}

// Fills options.save only when --save is given. The options that describe a save are refused
// without it, so forgetting the flag gives an error rather than a play that is silently not
// stored.
bool PlayTool::ParseSave(const Engine::CommandLine& command_line, Options& options) {
    const std::string* song_id = command_line.Value("song-id");
    const std::string* difficulty_name = command_line.Value("difficulty");
    const std::string* constant_text = command_line.Value("constant");
    if (!command_line.Has("save")) {
        if (song_id != nullptr || difficulty_name != nullptr || constant_text != nullptr ||
            command_line.Has("data-dir") || command_line.Has("device-id")) {
            Fail("--song-id, --difficulty, --constant, --data-dir and --device-id only go with --save");
            return false;
        }
        return true;
    }
    // These three identify the record and its rating and have no default. The folder and device
    // may be left out; they then stay empty and PlaySaver passes them on as such.
    if (song_id == nullptr || difficulty_name == nullptr || constant_text == nullptr) {
        Fail("--save needs --song-id, --difficulty and --constant (see --help)");
        return false;
    }
    PlaySaver::Options save;
    if (!Engine::NumberFormat::TryParseInt32(*song_id, save.song_id)) {
        Fail("--song-id takes a whole number, not \"" + *song_id + "\"");
        return false;
    }
    const auto difficulty = Utilities::Json::Entity::LevelMetadata::LevelDifficultyFromName(*difficulty_name);
    if (!difficulty) {
        Fail("--difficulty takes Illusion, Reality, Veritas or Insane, not \"" + *difficulty_name + "\"");
        return false;
    }
    save.difficulty = *difficulty;
    double constant = 0.0;
    if (!ParseNumber(*constant_text, constant) || constant < 0.0) {
        Fail("--constant takes a chart constant of 0 or more, not \"" + *constant_text + "\"");
        return false;
    }
    save.chart_constant = static_cast<float>(constant);
    if (const std::string* data_dir = command_line.Value("data-dir")) {
        save.data_dir = *data_dir;
    }
    if (const std::string* device_id = command_line.Value("device-id")) {
        save.device_id = *device_id;
    }
    options.save = save;
    return true;
}

void PlayTool::PrintLanes(Engine::Vector2 screen) {
    const Gameplay::Judgement::TouchCamera camera = Gameplay::Judgement::TouchCamera::ForScreen(screen);
    for (int lane = 0; lane < Gameplay::Runtime::LaneGeometry::kLaneCount; ++lane) {
        // Projects the lane's world position through the same kind of camera that PrintTrackPoint
        // uses; only x and y are printed, in pixels.
        const Engine::Vector3 point =
            camera.WorldToScreenPoint(Gameplay::Runtime::LaneGeometry::LanePosition(lane));
        out_ << lane << ' ' << Shortest(point.x) << ' ' << Shortest(point.y) << '\n';
    }
}

// Loads the chart into a headless scene and places its tracks for a single time, without playing
// any frames of the loop in RunStepped.
int PlayTool::PrintTrackPoint(const Options& options, std::unique_ptr<Gameplay::Chart::Chart> chart) {
    std::vector<const Gameplay::Notes::Track*> tracks;
    for (const auto& group : chart->groups) {
        for (const auto& block : group->track_blocks) {
            // One index runs over the tracks of all groups: with 2 tracks in the first group and 3
            // in the second, index 3 is the second track of the second group. The pointers stay
            // good when the chart is moved below, since that passes on ownership and leaves the
            // tracks where they are.
            tracks.push_back(block->track.get());
        }
    }
    const Options::TrackPoint& asked = *options.print_track_point;
    // Parse has already refused negative indexes, so this completes the range check before the
    // element is taken. A chart without tracks fails for any index.
    if (asked.track >= static_cast<int>(tracks.size())) {
        return Fail("the chart has " + std::to_string(tracks.size()) + " tracks, no track " +
                    std::to_string(asked.track));
    }
    const Gameplay::Notes::Track& track = *tracks[static_cast<std::size_t>(asked.track)];
    HeadlessServiceSet<> services;
    Engine::SceneRegistry::Register(kSceneLocation,
                                    [&services](Engine::Scene) { services = HeadlessServiceSet<>::Build(); });
    Engine::NullPlatform platform;
    Engine::Application app(platform, Engine::ApplicationOptions{options.step_ms / 1000.0});
    app.Start(kSceneName);
    services.chart->Load(std::move(chart));
    // The track stands where the display pass puts it at that time.
    services.audio->chart_time_ms = asked.time_ms;
    // Chart time is set first, then the services are resynced to it, and only then are the tracks
    // placed; PlacedPoint below reads where that left the track.
    services.chart->Resync();
    services.chart->DisplayAt(asked.time_ms);
    const Engine::Vector3 point = Gameplay::Judgement::TouchCamera::ForScreen(options.screen)
                                      .WorldToScreenPoint(track.PlacedPoint(asked.across));
    out_ << Shortest(point.x) << ' ' << Shortest(point.y) << '\n';
    return 0;
}

// Returns the exit code so that Run can report and leave in one statement. The parsing methods
// ignore it and return an empty result or false, which Run turns into the same code. Charts that
// cannot be read and song plays that throw end with it as well.
int PlayTool::Fail(const std::string& message) {
    err_ << "lumivane-play: " << message << '\n';
    return kUsageError;
}

// The names must match the strings looked up in Run, Parse, ParseSong and ParseSave. A trailing
// number is how many values the option takes: 2 for pause and 3 for print-track-point, whose
// readers index that many without checking. The defaults quoted in the texts are only words; the
// values themselves are set elsewhere, so change both together.
Engine::CommandLine PlayTool::MakeCommandLine() {
    Engine::CommandLine command_line("lumivane-play",
                                     "Plays one chart headless and prints the outcome as JSON.");
    command_line.AddFlag("help", "Print this text and exit.");
    command_line.AddOption("chart", "FILE", "The chart text to play.");
    command_line.AddFlag("auto", "The automatic player judges every note; without it no touch arrives.");
    command_line.AddOption("step", "MS", "Chart milliseconds per frame (default 16.667).");
    command_line.AddOption("until", "MS", "Stop after the last frame at or before this chart time.");
    command_line.AddFlag("save",
                         "Store the result in the game's database as the end of a song does, and add saved, "
                         "rating, ratingDelta, rank and databasePath to the JSON.");
    command_line.AddOption("song-id", "N", "With --save, the song the result belongs to.");
    command_line.AddOption("difficulty", "NAME",
                           "With --save, the chart's difficulty (Illusion ... Insane).");
    command_line.AddOption("constant", "C", "With --save, the chart's constant.");
    command_line.AddOption("data-dir", "DIR",
                           "With --save, the database's folder (default: this machine's).");
    command_line.AddOption("device-id", "TEXT",
                           "With --save, the database's key device (default: this machine's).");
    command_line.AddOption(
        "audio", "FILE",
        "Play on this song through the gameplay manager, mixing offline; the play ends with "
        "the song or at its chart-time length, and the JSON adds durationMs and songTimeMs.");
    command_line.AddOption("audio-out", "OUT.wav", "With --audio, write the mix of song and hit sounds.");
    command_line.AddOption(
        "pause", "AT_MS HOLD_MS",
        "With --audio, open the pause menu when chart time reaches AT_MS, keep it open "
        "HOLD_MS and resume from it; the JSON adds pausedAtMs and pausedFrames (frames from "
        "the menu's opening until the song plays again, its exit animation included).",
        2);
    command_line.AddOption("offset", "MS",
                           "With --audio, the player's audio offset (chart time = song time - offset).");
    command_line.AddOption("note-speed", "N", "With --audio, the note speed (default 6).");
    command_line.AddOption(
        "content-root", "DIR",
        "With --audio, where the hit sounds are found (default: the build's content root).");
    command_line.AddOption(
        "touches", "FILE",
        "Play with these touches, one event a line: TIME_MS POINTER down|move|up X Y (chart "
        "time; pixels from the bottom left of the screen; '#' starts a comment).");
    command_line.AddOption("screen", "WxH",
                           "The screen of the touches and printed points (default 2400x1080).");
    command_line.AddFlag("print-lanes",
                         "Print LANE X Y, each lane's centre at the judgement line on the screen.");
    command_line.AddOption("print-track-point", "I MS X",
                           "Print X Y, the screen point X track widths across the I-th track of the chart "
                           "(reading order) as it stands at chart time MS.",
                           3);
    return command_line;
}

}  // namespace Lumivane::App
