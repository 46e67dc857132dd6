// lumivane-menu-art --out DIR: draws the pictures of the menus under the content root DIR: a cover
// and a thumbnail per song and the default cover (Covers/), and in the main package the character
// portraits, the score-rank badges, the difficulty labels, the tutorial markers and the
// pictures of the boot and start scenes.

#include <exception>
#include <filesystem>
#include <iostream>

#include "engine/render/PngImage.h"
#include "tools/content_gen/Catalogue.h"
#include "tools/menu_art/BadgeArt.h"
#include "tools/menu_art/CoverArt.h"
#include "tools/menu_art/FigureArt.h"
#include "tools/menu_art/StartArt.h"
#include "tools/support/ContentRootArgument.h"

namespace {

// The alternate cover of a chart whose metadata overrides its song's cover.
constexpr const char* kOverrideCover = "tidal-engine-overflow";
constexpr std::uint32_t kOverrideSeed = 0x55u;

void Write(const std::filesystem::path& root, const Tools::MenuPicture& picture) {
    const std::filesystem::path file = root / picture.file;
    std::filesystem::create_directories(file.parent_path());
    Engine::PngImage::Write(file, picture.width, picture.height, picture.pixels);
}

void WriteCover(const std::filesystem::path& root, const Tools::MenuPicture& cover) {
    Write(root, cover);
    Write(root, Tools::CoverArt::Thumbnail(cover));
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = Tools::ParseContentRootArgument(
        argc, argv, "lumivane-menu-art --out DIR",
        "Draws the song covers, their thumbnails and the default cover (Covers/), and the character "
        "portraits, rank badges, difficulty labels, tutorial markers and boot and start pictures "
        "(Lumivane/) under the content root DIR.");
    if (const int* exit_code = std::get_if<int>(&parsed))
        return *exit_code;
    const std::filesystem::path& root = std::get<std::filesystem::path>(parsed);
    try {
        for (const Tools::SongSpec& song : Tools::Catalogue::Songs())
            WriteCover(root, Tools::CoverArt::Cover(song.name, song.seed));
        WriteCover(root, Tools::CoverArt::Cover(kOverrideCover, kOverrideSeed));
        WriteCover(root, Tools::CoverArt::DefaultCover());
        for (const Tools::MenuPicture& portrait : Tools::FigureArt::Portraits())
            Write(root, portrait);
        for (const Tools::MenuPicture& marker : Tools::FigureArt::TutorialMarkers())
            Write(root, marker);
        for (const Tools::MenuPicture& picture : Tools::StartArt::Pictures())
            Write(root, picture);
        std::unique_ptr<Engine::Font> font = Engine::Font::Load("Menu Art", "sans:bold");
        if (font == nullptr)
            throw std::runtime_error("no bold sans face for the badge lettering");
        for (const Tools::MenuPicture& rank : Tools::BadgeArt::Ranks(*font))
            Write(root, rank);
        for (const Tools::MenuPicture& label : Tools::BadgeArt::DifficultyLabels(*font))
            Write(root, label);
    } catch (const std::exception& error) {
        std::cerr << "lumivane-menu-art: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
