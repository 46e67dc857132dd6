// lumivane-note-atlas --out DIR: draws the note sprites and writes the atlas page and its sprite
// table into the main package under the content root DIR, and beside them the particle textures.

#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/core/CommandLine.h"
#include "engine/render/PngImage.h"
#include "tools/note_atlas/AtlasPage.h"
#include "tools/note_atlas/NoteSprites.h"
#include "tools/note_atlas/ParticleTextures.h"

int main(int argc, char** argv) {
    Engine::CommandLine command_line("lumivane-note-atlas --out DIR",
                                     "Draws the note sprites and writes Lumivane/Notes/note-atlas.png "
                                     "and its sprite table note-atlas.json under the content root DIR, "
                                     "and the particle textures in Lumivane/Particles.");
    command_line.AddFlag("help", "Shows this text.");
    command_line.AddOption("out", "DIR", "The content root to write into.");
    if (!command_line.Parse(argc, argv)) {
        std::cerr << command_line.Error() << "\n" << command_line.Help();
        return 2;
    }
    const std::string* out = command_line.Value("out");
    if (command_line.Has("help") || out == nullptr) {
        std::cout << command_line.Help();
        return command_line.Has("help") ? 0 : 2;
    }
    try {
        const Tools::AtlasPage page(Tools::NoteSprites::DrawAll());
        const std::filesystem::path folder = std::filesystem::path(*out) / "Lumivane" / "Notes";
        // The table names the page by its manifest location.
        page.Write(folder / "note-atlas.png", folder / "note-atlas.json", "Notes/NoteAtlasPage");
        const std::filesystem::path package = std::filesystem::path(*out) / "Lumivane";
        std::filesystem::create_directories(package / "Particles");
        for (const Tools::ParticleTexture& texture : Tools::ParticleTextures::DrawAll())
            Engine::PngImage::Write(package / texture.file, texture.width, texture.height, texture.pixels);
    } catch (const std::exception& error) {
        std::cerr << "lumivane-note-atlas: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
