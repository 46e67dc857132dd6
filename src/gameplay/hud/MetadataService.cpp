/*
 * Keeps the song texts and copies them to the labels whenever a text or a label is set or the
 * component is enabled.
 */
#include "gameplay/hud/MetadataService.h"

#include "gameplay/fonts/TextEffectMaterials.h"

namespace Lumivane::Gameplay::Hud {

void MetadataService::SetSongTitleText(Engine::Label* label) {
    song_title_text_ = label;
    WriteLabels();
}

void MetadataService::SetDifficultyText(Engine::Label* label) {
    difficulty_text_ = label;
    WriteLabels();
}

void MetadataService::SetTexts(std::string_view title, std::string_view difficulty) {
    if (title == title_ && difficulty == difficulty_)
        return;
    title_.assign(title);
    difficulty_.assign(difficulty);
    // Texts and labels are updated before the event, so a handler that reads Title() gets the new
    // value.
    WriteLabels();
    changed_.Raise(title_, difficulty_);
}

void MetadataService::SetDifficultyEffect(const Fonts::TextEffect& effect) {
    // The effect goes to the label held now and is not stored, so a label set later does not
    // receive it.
    Fonts::TextEffectMaterials::Apply(difficulty_text_.Get(), effect);
}

void MetadataService::WriteLabels() {
    if (Engine::Label* label = song_title_text_.Get())
        label->SetText(title_);
    if (Engine::Label* label = difficulty_text_.Get())
        label->SetText(difficulty_);
}

}  // namespace Lumivane::Gameplay::Hud
