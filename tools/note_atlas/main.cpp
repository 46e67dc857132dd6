// lumivane-note-atlas --out DIR: draws the note sprites and writes the atlas page and its sprite
// table into the main package under the content root DIR, and beside them the particle textures.

#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/render/PngImage.h"
#include "tools/note_atlas/AtlasPage.h"
#include "tools/note_atlas/NoteSprites.h"
#include "tools/note_atlas/ParticleTextures.h"
#include "tools/support/ContentRootArgument.h"

int main(int argc, char** argv) {
    const auto parsed =
        Tools::ParseContentRootArgument(argc, argv, "lumivane-note-atlas --out DIR",
                                        "Draws the note sprites and writes Lumivane/Notes/note-atlas.png "
                                        "and its sprite table note-atlas.json under the content root DIR, "
                                        "and the particle textures in Lumivane/Particles.");
    if (const int* exit_code = std::get_if<int>(&parsed))
        return *exit_code;
    const std::filesystem::path& root = std::get<std::filesystem::path>(parsed);
    try {
        const Tools::AtlasPage page(Tools::NoteSprites::DrawAll());
        const std::filesystem::path folder = root / "Lumivane" / "Notes";
        // The table names the page by its manifest location.
        page.Write(folder / "note-atlas.png", folder / "note-atlas.json", "Notes/NoteAtlasPage");
        const std::filesystem::path package = root / "Lumivane";
        std::filesystem::create_directories(package / "Particles");
        for (const Tools::ParticleTexture& texture : Tools::ParticleTextures::DrawAll())
            Engine::PngImage::Write(package / texture.file, texture.width, texture.height, texture.pixels);
    } catch (const std::exception& error) {
        std::cerr << "lumivane-note-atlas: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
