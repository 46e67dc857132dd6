#include "engine/diagnostics/LogConsole.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LogConsole::Awake() {
    GetGameObject().AddComponent<RectMask>();
    GameObject& background = GameObject::Create<RectTransform>("Background", &GetTransform());
    static_cast<RectTransform&>(background.GetTransform()).StretchToParent();
    background.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.7f});

    GameObject& text = GameObject::Create<RectTransform>("Lines", &GetTransform());
    auto& rect = static_cast<RectTransform&>(text.GetTransform());
    rect.StretchToParent();
    rect.SetSizeDelta({-24.0f, -16.0f});
    Label& label = text.AddComponent<Label>();
    TextSettings settings = label.Settings();
    settings.font_size = 20.0f;
    settings.vertical = VerticalAlignment::Bottom;
    settings.wrapping = false;
    // Logged text is shown as written: a message cannot recolour the console.
    settings.rich_text = false;
    label.SetSettings(settings);
    label.SetColor({0.9f, 0.9f, 0.9f, 1.0f});
    label_ = label;
    text_.reserve(kVisibleLines * (LogRing::kMaxLineLength + 16));
}

void LogConsole::Update() {
    // The version is read before the copy, so a line added in between is drawn on the next frame.
    const std::uint64_t version = ring_.Version();
    Label* label = label_.Get();
    if (version == shown_version_ || label == nullptr)
        return;
    shown_version_ = version;
    ring_.CopyRecent(kVisibleLines, text_);
    label->SetText(text_);
}

}  // namespace Engine
