#pragma once

// The song title and difficulty of the play screen, written to their two labels, and the cover
// the pause menu shows. The play controller sets them; readers subscribe to the change. Either
// label may be missing (that text is then only kept). Main thread only.

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "gameplay/services/IMetadataService.h"

namespace Lumivane::Gameplay::Hud {

class MetadataService final : public Engine::Component, public IMetadataService {
  public:
    // Scene data: the title and difficulty labels (either may be null); a label set shows the
    // current text at once.
    void SetSongTitleText(Engine::Label* label);
    void SetDifficultyText(Engine::Label* label);

    std::string_view Title() const override { return title_; }
    std::string_view Difficulty() const override { return difficulty_; }
    Engine::Sprite* Cover() const override { return cover_.Get(); }
    Engine::EventHandlerId AddChanged(ChangedHandler handler) override {
        return changed_.Add(std::move(handler));
    }
    void RemoveChanged(Engine::EventHandlerId id) override { changed_.Remove(id); }
    // Nothing when both equal the current texts; otherwise both are stored, shown and announced.
    void SetTexts(std::string_view title, std::string_view difficulty) override;
    void SetDifficultyEffect(const Fonts::TextEffect& effect) override;
    // Only kept; no label shows it.
    void SetCover(Engine::Sprite* cover) override { cover_ = cover; }

    Engine::Label* SongTitleText() const { return song_title_text_.Get(); }
    Engine::Label* DifficultyText() const { return difficulty_text_.Get(); }

  protected:
    void OnEnable() override { WriteLabels(); }

  private:
    void WriteLabels();

    Engine::WeakHandle<Engine::Label> song_title_text_;
    Engine::WeakHandle<Engine::Label> difficulty_text_;
    std::string title_;
    std::string difficulty_;
    Engine::WeakHandle<Engine::Sprite> cover_;
    Engine::Event<std::string_view, std::string_view> changed_;
};

}  // namespace Lumivane::Gameplay::Hud
