#include "app/lumivane-play/PlayTool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/lumivane-play/HeadlessServiceSet.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/chart/ChartReader.h"
#include "gameplay/chart/ChartTime.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/TrackTapNote.h"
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

// The first chart time at which every note is judged or has left the judgement queues.
int JudgingEnd(const Gameplay::IChartService& chart) {
    int end = 0;
    for (const auto& group : chart.Groups()) {
        for (const auto* note : group->LaneTaps())
            end = std::max(end, note->Time() + Gameplay::Notes::LaneTapNote::kDeadlineMs);
        for (const auto* note : group->TrackTaps())
            end = std::max(end, note->Time() + Gameplay::Notes::TrackTapNote::kDeadlineMs);
        for (const auto* note : group->Catches())
            end = std::max(end, note->Time() + Gameplay::Notes::CatchNote::kDeadlineMs);
        for (const auto* hook : group->Hooks())
            end = std::max(end, hook->WindowEnd());
        for (const auto* slide : group->Slides())
            end = std::max(end, slide->WindowEnd());
    }
    return end + 1;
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

    const int end_ms = JudgingEnd(*services.chart);
    for (long long frame = 0;; ++frame) {
        const int time_ms =
            start_ms + static_cast<int>(std::nearbyint(static_cast<double>(frame) * options.step_ms));
        if (options.until_ms && time_ms > *options.until_ms) {
            break;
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
        } else if (argument == "--chart" || argument == "--step" || argument == "--until" ||
                   argument == "--song-id" || argument == "--difficulty" || argument == "--constant" ||
                   argument == "--data-dir" || argument == "--device-id" || argument == "--audio" ||
                   argument == "--audio-out" || argument == "--content-root" || argument == "--offset" ||
                   argument == "--note-speed") {
            Fail(argument + " needs a value");
            return std::nullopt;
        } else {
            Fail("unknown argument \"" + argument + "\" (see --help)");
            return std::nullopt;
        }
    }
    if (!has_chart) {
        Fail("--chart FILE is required (see --help)");
        return std::nullopt;
    }
    if (has_audio) {
        song.automatic = options.automatic;
        song.step_ms = options.step_ms;
        options.song = std::move(song);
    } else if (song.audio_out) {
        Fail("--audio-out needs --audio FILE (see --help)");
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

int PlayTool::Fail(const std::string& message) {
    err_ << "lumivane-play: " << message << '\n';
    return kUsageError;
}

void PlayTool::PrintHelp() {
    out_ << "Usage: lumivane-play --chart FILE [--auto] [--step MS] [--until MS]\n"
            "                     [--save --song-id N --difficulty NAME --constant C [--data-dir DIR] "
            "[--device-id TEXT]]\n"
            "                     [--audio FILE [--audio-out OUT.wav] [--offset MS] [--note-speed N]\n"
            "                      [--content-root DIR]]\n"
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
            "  --offset MS   the player's audio offset (chart time = song time - offset)\n"
            "  --note-speed N  the note speed (default 6)\n"
            "  --content-root DIR  where the hit sounds are found (default: the build's content root)\n";
}

}  // namespace Lumivane::App
