#include "app/lumivane-play/PlayTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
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

constexpr const char* kSceneLocation = "Tools/Headless Play.scene";
constexpr const char* kSceneName = "Headless Play";
constexpr int kLeadInMs = 2000;

const char* GradeName(Gameplay::Judgement::JudgeTypes grade) {
    static constexpr const char* kNames[] = {"Precise", "Erratic", "Astray", "Error", "UnJudged"};
    return kNames[static_cast<int>(grade)];
}

const char* KindName(Gameplay::Score::JudgementNoteType kind) {
    static constexpr const char* kNames[] = {"Tap", "Hook", "Catch", "Slide"};
    return kNames[static_cast<int>(kind)];
}

// The value as its shortest single-precision text reads back, so 0.97f prints as 0.97.
double Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double parsed = 0.0;
    std::from_chars(buffer, result.ptr, parsed);
    return parsed;
}

bool ParseNumber(const std::string& text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

bool ParseInt(const std::string& text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

int PlayTool::Run(const std::vector<std::string>& arguments) {
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        PrintHelp();
        return 0;
    }
    const std::optional<Options> options = Parse(arguments);
    if (!options) {
        return kUsageError;
    }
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
    if (outcome.duration_ms) {
        result["durationMs"] = *outcome.duration_ms;
        result["songTimeMs"] = *outcome.song_time_ms;
    }
    if (outcome.paused_at_ms) {
        result["pausedAtMs"] = *outcome.paused_at_ms;
        result["pausedFrames"] =
            outcome.paused_frames ? nlohmann::ordered_json(*outcome.paused_frames) : nullptr;
    }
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

std::optional<PlayOutcome> PlayTool::RunStepped(const Options& options,
                                                std::unique_ptr<Gameplay::Chart::Chart> chart) {
    const int offset_ms = chart->offset;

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
        const int time_ms =
            start_ms + static_cast<int>(std::nearbyint(static_cast<double>(frame) * options.step_ms));
        if (options.until_ms && time_ms > *options.until_ms) {
            break;
        }
        if (touches) {
            touches->DeliverUpTo(time_ms);
        }
        services.Frame(time_ms);
        if (services.score->Judged() >= services.score->Total() || time_ms > end_ms) {
            break;
        }
    }

    return PlayOutcome::Of(*services.score, *services.combo);
}

std::optional<PlayTool::Options> PlayTool::Parse(const std::vector<std::string>& arguments) {
    Options options;
    bool has_chart = false;
    bool save = false, has_song_id = false, has_difficulty = false, has_constant = false;
    PlaySaver::Options save_options;
    bool has_audio = false;
    SongPlayOptions song;
    song.content_root = LUMIVANE_CONTENT_ROOT;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool has_value = i + 1 < arguments.size();
        if (argument == "--auto") {
            options.automatic = true;
        } else if (argument == "--chart" && has_value) {
            options.chart_path = arguments[++i];
            has_chart = true;
        } else if (argument == "--step" && has_value) {
            if (!ParseNumber(arguments[++i], options.step_ms) || options.step_ms <= 0.0) {
                Fail("--step takes a positive number of milliseconds, not \"" + arguments[i] + "\"");
                return std::nullopt;
            }
        } else if (argument == "--until" && has_value) {
            int until_ms = 0;
            if (!ParseInt(arguments[++i], until_ms)) {
                Fail("--until takes a whole number of milliseconds, not \"" + arguments[i] + "\"");
                return std::nullopt;
            }
            options.until_ms = until_ms;
        } else if (argument == "--save") {
            save = true;
        } else if (argument == "--song-id" && has_value) {
            int song_id = 0;
            if (!ParseInt(arguments[++i], song_id)) {
                Fail("--song-id takes a whole number, not \"" + arguments[i] + "\"");
                return std::nullopt;
            }
            save_options.song_id = song_id;
            has_song_id = true;
        } else if (argument == "--difficulty" && has_value) {
            const auto difficulty =
                Utilities::Json::Entity::LevelMetadata::LevelDifficultyFromName(arguments[++i]);
            if (!difficulty) {
                Fail("--difficulty takes Illusion, Reality, Veritas or Insane, not \"" + arguments[i] + "\"");
                return std::nullopt;
            }
            save_options.difficulty = *difficulty;
            has_difficulty = true;
        } else if (argument == "--constant" && has_value) {
            double constant = 0.0;
            if (!ParseNumber(arguments[++i], constant) || constant < 0.0) {
                Fail("--constant takes a chart constant of 0 or more, not \"" + arguments[i] + "\"");
                return std::nullopt;
            }
            save_options.chart_constant = static_cast<float>(constant);
            has_constant = true;
        } else if (argument == "--data-dir" && has_value) {
            save_options.data_dir = arguments[++i];
        } else if (argument == "--device-id" && has_value) {
            save_options.device_id = arguments[++i];
        } else if (argument == "--audio" && has_value) {
            song.audio_path = arguments[++i];
            has_audio = true;
        } else if (argument == "--audio-out" && has_value) {
            song.audio_out = arguments[++i];
        } else if (argument == "--content-root" && has_value) {
            song.content_root = arguments[++i];
        } else if (argument == "--offset" && has_value) {
            if (!ParseInt(arguments[++i], song.offset_ms)) {
                Fail("--offset takes a whole number of milliseconds, not \"" + arguments[i] + "\"");
                return std::nullopt;
            }
        } else if (argument == "--note-speed" && has_value) {
            double speed = 0.0;
            if (!ParseNumber(arguments[++i], speed) || speed <= 0.0) {
                Fail("--note-speed takes a positive number, not \"" + arguments[i] + "\"");
                return std::nullopt;
            }
            song.note_speed = static_cast<float>(speed);
        } else if (argument == "--touches" && has_value) {
            options.touches_path = arguments[++i];
        } else if (argument == "--screen" && has_value) {
            int width = 0;
            int height = 0;
            const std::string& text = arguments[++i];
            const std::size_t x = text.find('x');
            if (x == std::string::npos || !ParseInt(text.substr(0, x), width) ||
                !ParseInt(text.substr(x + 1), height) || width <= 0 || height <= 0) {
                Fail("--screen takes WIDTHxHEIGHT in pixels, not \"" + text + "\"");
                return std::nullopt;
            }
            options.screen = {static_cast<float>(width), static_cast<float>(height)};
        } else if (argument == "--pause" && i + 2 < arguments.size()) {
            SongPlayOptions::Pause pause{};
            if (!ParseInt(arguments[i + 1], pause.at_ms) || !ParseInt(arguments[i + 2], pause.hold_ms) ||
                pause.hold_ms < 0) {
                Fail("--pause takes a chart time and a hold of 0 or more, in whole milliseconds");
                return std::nullopt;
            }
            song.pause = pause;
            i += 2;
        } else if (argument == "--pause") {
            Fail("--pause needs AT_MS HOLD_MS");
            return std::nullopt;
        } else if (argument == "--print-lanes") {
            options.print_lanes = true;
        } else if (argument == "--print-track-point" && i + 3 < arguments.size()) {
            Options::TrackPoint point{};
            double across = 0.0;
            if (!ParseInt(arguments[i + 1], point.track) || point.track < 0 ||
                !ParseInt(arguments[i + 2], point.time_ms) || !ParseNumber(arguments[i + 3], across)) {
                Fail("--print-track-point takes a track index, a chart time in ms and an offset across it");
                return std::nullopt;
            }
            point.across = static_cast<float>(across);
            options.print_track_point = point;
            i += 3;
        } else if (argument == "--print-track-point") {
            Fail("--print-track-point needs I MS X");
            return std::nullopt;
        } else if (argument == "--chart" || argument == "--step" || argument == "--until" ||
                   argument == "--touches" || argument == "--screen" || argument == "--song-id" ||
                   argument == "--difficulty" || argument == "--constant" || argument == "--data-dir" ||
                   argument == "--device-id" || argument == "--audio" || argument == "--audio-out" ||
                   argument == "--content-root" || argument == "--offset" || argument == "--note-speed") {
            Fail(argument + " needs a value");
            return std::nullopt;
        } else {
            Fail("unknown argument \"" + argument + "\" (see --help)");
            return std::nullopt;
        }
    }
    if (!has_chart && !options.print_lanes) {
        Fail("--chart FILE is required (see --help)");
        return std::nullopt;
    }
    if (options.touches_path) {
        std::ifstream script(*options.touches_path);
        if (!script) {
            Fail(*options.touches_path + ": cannot open the touch script");
            return std::nullopt;
        }
        try {
            options.touches = TouchScript::Read(script);
        } catch (const std::exception& error) {
            Fail(*options.touches_path + ": " + error.what());
            return std::nullopt;
        }
    }
    if (has_audio) {
        song.automatic = options.automatic;
        song.step_ms = options.step_ms;
        if (options.touches_path) {
            song.touches = options.touches;
            song.screen = options.screen;
        }
        options.song = std::move(song);
    } else if (song.audio_out || song.pause) {
        Fail(std::string(song.pause ? "--pause" : "--audio-out") + " needs --audio FILE (see --help)");
        return std::nullopt;
    }
    if (save) {
        if (!has_song_id || !has_difficulty || !has_constant) {
            Fail("--save needs --song-id, --difficulty and --constant (see --help)");
            return std::nullopt;
        }
        options.save = save_options;
    } else if (has_song_id || has_difficulty || has_constant || save_options.data_dir ||
               save_options.device_id) {
        Fail("--song-id, --difficulty, --constant, --data-dir and --device-id only go with --save");
        return std::nullopt;
    }
    return options;
}

void PlayTool::PrintLanes(Engine::Vector2 screen) {
    const Gameplay::Judgement::TouchCamera camera = Gameplay::Judgement::TouchCamera::ForScreen(screen);
    for (int lane = 0; lane < Gameplay::Runtime::LaneGeometry::kLaneCount; ++lane) {
        const Engine::Vector3 point =
            camera.WorldToScreenPoint(Gameplay::Runtime::LaneGeometry::LanePosition(lane));
        out_ << lane << ' ' << Shortest(point.x) << ' ' << Shortest(point.y) << '\n';
    }
}

int PlayTool::PrintTrackPoint(const Options& options, std::unique_ptr<Gameplay::Chart::Chart> chart) {
    std::vector<const Gameplay::Notes::Track*> tracks;
    for (const auto& group : chart->groups) {
        for (const auto& block : group->track_blocks) {
            tracks.push_back(block->track.get());
        }
    }
    const Options::TrackPoint& asked = *options.print_track_point;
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
    services.chart->Resync();
    services.chart->DisplayAt(asked.time_ms);
    const Engine::Vector3 point = Gameplay::Judgement::TouchCamera::ForScreen(options.screen)
                                      .WorldToScreenPoint(track.PlacedPoint(asked.across));
    out_ << Shortest(point.x) << ' ' << Shortest(point.y) << '\n';
    return 0;
}

int PlayTool::Fail(const std::string& message) {
    err_ << "lumivane-play: " << message << '\n';
    return kUsageError;
}

void PlayTool::PrintHelp() {
    out_ << "Usage: lumivane-play --chart FILE [--auto] [--step MS] [--until MS]\n"
            "                     [--save --song-id N --difficulty NAME --constant C [--data-dir DIR] "
            "[--device-id TEXT]]\n"
            "                     [--audio FILE [--audio-out OUT.wav] [--offset MS] [--note-speed N]\n"
            "                      [--content-root DIR] [--pause AT_MS HOLD_MS]]\n"
            "Plays one chart headless and prints the outcome as JSON.\n"
            "  --chart FILE  the chart text to play\n"
            "  --auto        the automatic player judges every note; without it no touch arrives\n"
            "  --step MS     chart milliseconds per frame (default 16.667)\n"
            "  --until MS    stop after the last frame at or before this chart time\n"
            "  --save        store the result in the game's database as the end of a song does, and add\n"
            "                saved, rating, ratingDelta, rank and databasePath to the JSON\n"
            "  --song-id N, --difficulty NAME, --constant C   the chart the result belongs to\n"
            "  --data-dir DIR, --device-id TEXT   the database's folder and key device (default: this "
            "machine's)\n"
            "  --audio FILE  play on this song through the gameplay manager, mixing offline; the play\n"
            "                ends with the song or at its chart-time length, and the JSON adds\n"
            "                durationMs and songTimeMs\n"
            "  --audio-out OUT.wav  write the mix of song and hit sounds\n"
            "  --pause AT_MS HOLD_MS  with --audio, open the pause menu when chart time reaches AT_MS,\n"
            "                keep it open HOLD_MS and resume from it; the JSON adds pausedAtMs and\n"
            "                pausedFrames (frames from the menu's opening until the song plays again,\n"
            "                its exit animation included)\n"
            "  --offset MS   the player's audio offset (chart time = song time - offset)\n"
            "  --note-speed N  the note speed (default 6)\n"
            "  --content-root DIR  where the hit sounds are found (default: the build's content root)\n"
            "  --touches FILE  play with these touches, one event a line: TIME_MS POINTER down|move|up X Y\n"
            "                (chart time; pixels from the bottom left of the screen; '#' starts a comment)\n"
            "  --screen WxH  the screen of the touches and printed points (default 2400x1080)\n"
            "  --print-lanes  print LANE X Y, each lane's centre at the judgement line on the screen\n"
            "  --print-track-point I MS X  print X Y, the screen point X track widths across the I-th\n"
            "                track of the chart (reading order) as it stands at chart time MS\n";
}

}  // namespace Lumivane::App
