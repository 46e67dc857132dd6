/*
 * Runs the content tool as a child process on content folders built for the purpose, and judges it
 * by its exit code and printed text. Each case starts from good content and plants at most one
 * fault, either in the texts before they are written or in the files afterwards. Check then starts
 * the tool through a shell and returns an Outcome, which is searched for the expected line. The
 * good case must end 0 and the faulty ones 1.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "support/GameContent.h"
#include "support/PackageFolder.h"

namespace {

using Lumivane::Testing::GameContent;
using Lumivane::Testing::PackageFolder;

struct Outcome {
    // Stays -1 when the tool could not be started. As that is neither 0 nor 1, such a run fails
    // good and faulty cases alike.
    int exit_code = -1;
    std::string output;
};

// Runs the check on the content root (from the working folder when one is given) and collects
// what it prints.
Outcome Check(const std::filesystem::path& root, const std::filesystem::path& working_folder = {}) {
    // The folder change happens in the child shell, so the test's own working folder stays as it
    // is. With && the tool does not run at all if the change fails.
    const std::string change_folder =
        working_folder.empty() ? "" : "cd '" + working_folder.string() + "' && ";
    // popen hands back standard output alone, so standard error is merged into it to catch the
    // fault lines on either stream.
    const std::string command =
        change_folder + std::string(CONTENT_TOOL) + " check --content-root '" + root.string() + "' 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    std::array<char, 512> buffer{};
    // A read takes at most 511 characters, so a longer line comes in pieces that join up again
    // here. Reading to the end before pclose keeps the tool from blocking on a full pipe.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        outcome.output += buffer.data();
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code itself, so the code has to be unpacked.
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The good content passes with one summary line per package, table and metadata root; each fault
// fails the check with its own line, "ASSET: message".
TEST(ContentCheckTest, PassesGoodContentAndNamesEachFault) {
    struct Case {
        const char* name;
        std::function<void(GameContent&)> before;         // Changes texts before they are written.
        std::function<void(const PackageFolder&)> after;  // Changes files once written.
        std::string line;                                 // A line the output must hold.
    };
    const auto keep = [](GameContent&) {};
    const auto none = [](const PackageFolder&) {};
    const Case cases[] = {
        {"good content", keep, none, "Metadata_level: 1 level, 1 chart"},
        {"undeclared enum value",
         [](GameContent& content) {
             content.levels = R"({"levels": [{"id": 1, "audio_path": "song", "difficulties": [
                 {"level_difficulty": "Hardest", "chart_path": "song/hard"}]}]})";
         },
         none,
         "Metadata_level: levels[0].difficulties[0].level_difficulty: \"Hardest\" is not a member of "
         "LevelDifficulty"},
        {"duplicate id",
         [](GameContent& content) {
             content.characters = R"({"characters": [{"id": 1, "tachie_path": "Characters/Aster"},
                                                     {"id": 1, "tachie_path": "Characters/Lyra"}]})";
         },
         none, "Metadata_character: characters[1].id: the id 1 is already used by characters[0].id"},
        {"manifest entry outside its folder", keep,
         [](const PackageFolder& folder) {
             folder.WriteManifest("Charts", {{"song/hard", "Text", "../Charts/song-hard.chart"}});
         },
         "Parcelry: Package Charts manifest load failed: "},
        {"missing file", keep,
         [](const PackageFolder& folder) { std::filesystem::remove(folder.Folder("Covers") / "song.png"); },
         "song: the file 'song.png' of package Covers is missing"},
        {"table without a key column",
         [](GameContent& content) { content.table = "id,english\ntutorial.welcome,Welcome\n"; }, none,
         "localization.csv: Column 'key' does not belong to table."},
        {"text key without a row",
         [](GameContent& content) { content.table = "key,english\nmain.start,Start\n"; }, none,
         "Metadata_tutorial: messages[0].text_key: the key 'tutorial.welcome' is not in localization.csv"},
    };
    // The hooks depend on this order: before edits the texts, WriteTo puts them on disk, and after
    // damages what was written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageFolder folder;
        GameContent content;
        c.before(content);
        content.WriteTo(folder);
        c.after(folder);
        const Outcome outcome = Check(folder.Root());
        // The good case is known by its name alone, so renaming it in the table must be matched
        // here.
        const bool good = std::string_view(c.name) == "good content";
        EXPECT_EQ(outcome.exit_code, good ? 0 : 1) << outcome.output;
        // The added newline pins the end of the good line: "1 chart" would otherwise also match "1
        // charts". Fault lines are matched by their beginning or a part.
        EXPECT_NE(outcome.output.find(c.line + (good ? "\n" : "")), std::string::npos) << outcome.output;
        if (good) {
            for (const char* summary :
                 {"Lumivane: 7 assets, version ", "Charts: 1 asset, version ", "Audios: 1 asset, version ",
                  "Covers: 1 asset, version ", "localization.csv: 2 keys, 3 languages\n",
                  "Metadata_character: 3 characters\n", "Metadata_tutorial: 1 chart, 1 message, 1 marker\n"})
                EXPECT_NE(outcome.output.find(summary), std::string::npos) << summary << "\n"
                                                                           << outcome.output;
            // A root given relative to the working folder reads the same.
            const Outcome relative = Check(folder.Root().filename(), folder.Root().parent_path());
            // For a root of /tmp/abc the tool runs in /tmp and is given just abc.
            EXPECT_EQ(relative.exit_code, 0) << relative.output;
        }
    }
}

}  // namespace
