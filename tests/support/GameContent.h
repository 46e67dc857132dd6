#pragma once

// The game's content in small, for a test's own content root: the four packages with their
// stamped manifests (one level with one chart, three characters with portraits, a tutorial with a
// message and a marker, the font settings, a song and a cover) and the localisation table. The
// texts can be changed before WriteTo.

#include <string>
#include <vector>

#include "support/PackageFolder.h"

namespace Lumivane::Testing {

struct GameContent {
    // Writes the texts below, the pictures, the song and the four manifests.
    void WriteTo(const PackageFolder& folder) const {
        folder.WriteText("Lumivane", "Metadata/levels.json", levels);
        folder.WriteText("Lumivane", "Metadata/characters.json", characters);
        folder.WriteText("Lumivane", "Metadata/tutorial.json", tutorial);
        folder.WriteText("Lumivane", "Fonts/fonts.json",
                         R"({"englishFont": "sans", "mandarinFont": "sans", "japaneseFont": "sans"})");
        std::vector<PackageEntry> main{{"Metadata_level", "Text", "Metadata/levels.json"},
                                       {"Metadata_character", "Text", "Metadata/characters.json"},
                                       {"Metadata_tutorial", "Text", "Metadata/tutorial.json"},
                                       {"I18NFontSettings", "FontSettings", "Fonts/fonts.json"}};
        for (const char* name : {"Aster", "Corvin", "Lyra"}) {
            const std::string location = std::string("Characters/") + name;
            folder.WritePng("Lumivane", location + ".png", 4, 8);
            main.push_back({location, "Sprite", location + ".png"});
        }
        folder.WriteManifest("Lumivane", main);
        folder.WriteText("Charts", "song-hard.chart", kChart);
        folder.WriteManifest("Charts", {{"song/hard", "Text", "song-hard.chart"}});
        folder.WriteWav("Audios", "song.wav");
        folder.WriteManifest("Audios", {{"song", "AudioClip", "song.wav"}});
        folder.WritePng("Covers", "song.png", 8, 8);
        folder.WriteManifest("Covers", {{"song", "Sprite", "song.png"}});
        folder.WriteText("StreamingAssets", "localization.csv", table);
    }

    static constexpr const char* kChart = "OFFSET(0);\nBPM(0,120);\nBEAT(0,4);\nSV(0,1);\nTAP(1000,0);\n";

    std::string levels = R"({"levels": [{"id": 1, "title": "Song", "audio_path": "song", "cover_path": "song",
        "difficulties": [{"level_difficulty": "Reality", "chart_path": "song/hard", "chart_constant": 7.5}]}]})";
    std::string characters = R"({"characters": [
        {"id": 1, "name": "Aster", "tachie_path": "Characters/Aster"},
        {"id": 2, "name": "Corvin", "tachie_path": "Characters/Corvin"},
        {"id": 3, "name": "Lyra", "tachie_path": "Characters/Lyra"}]})";
    std::string tutorial = R"({"title": "Tutorial", "chart_path": "song/hard", "audio_path": "song",
        "cover_path": "song", "messages": [{"start": 0, "end": 1000, "text_key": "tutorial.welcome"}],
        "markers": [{"start": 0, "end": 1000, "image_path": "Characters/Aster"}]})";
    std::string table =
        "key,english,mandarin,japanese\n"
        "tutorial.welcome,Welcome,欢迎,ようこそ\n"
        "main.start,Start,开始,スタート\n";
};

}  // namespace Lumivane::Testing
