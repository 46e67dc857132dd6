/*
 * Turns a tutorial script into scene objects and drives them from chart time. Begin discards the
 * previous instances and makes new ones; UpdateAt then fades, places and hides them, asking Place
 * for each position. The instance vectors run parallel to the script's lists, so an index means
 * the same entry in both. Opacity follows from the given time alone, so the chart may jump
 * backwards.
 */
#include "gameplay/tutorial/TutorialDirector.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Gameplay::Tutorial {

TutorialDirector::TutorialDirector(Fields fields) : fields_(std::move(fields)) {}

// The handles are weak, so an instance the scene has already destroyed reads as null and is
// skipped.
void TutorialDirector::Clear() {
    for (const auto& message : messages_)
        if (Engine::Label* label = message.Get())
            Engine::Object::Destroy(label->GetGameObject());
    for (const auto& marker : markers_)
        if (Engine::Image* image = marker.Get())
            Engine::Object::Destroy(image->GetGameObject());
    messages_.clear();
    markers_.clear();
}

void TutorialDirector::Begin(std::shared_ptr<const TutorialScript> script,
                             Engine::Font* font,
                             Engine::Camera* camera) {
    // Runs before the vectors are refilled, since overwriting the old handles would leave their
    // objects in the scene with nothing to destroy them.
    Clear();
    script_ = std::move(script);
    camera_ = camera;
    if (Engine::Canvas* canvas = fields_.canvas.Get())
        canvas->GetGameObject().SetActive(script_ != nullptr);
    if (script_ == nullptr)
        return;
    Engine::Transform* parent = fields_.templateParent.Get();
    // Sized even when the template is missing: the handles then stay empty, UpdateAt skips them,
    // and the indices still match the script.
    markers_.resize(script_->Markers.size());
    if (fields_.markerTemplate != nullptr) {
        for (std::size_t i = 0; i < markers_.size(); ++i) {
            Engine::GameObject& copy = Engine::Object::Instantiate(*fields_.markerTemplate, parent);
            Engine::Image* image = copy.GetComponent<Engine::Image>();
            if (image != nullptr) {
                image->SetSprite(script_->Markers[i].Sprite());
                image->SetNativeSize();
            }
            markers_[i] = image;
        }
    }
    messages_.resize(script_->Messages.size());
    if (fields_.messageTemplate != nullptr) {
        for (std::size_t i = 0; i < messages_.size(); ++i) {
            Engine::GameObject& copy = Engine::Object::Instantiate(*fields_.messageTemplate, parent);
            Engine::Label* label = copy.GetComponent<Engine::Label>();
            if (label != nullptr) {
                if (font != nullptr)
                    label->SetFont(font);
                label->SetText(script_->Messages[i].Text());
            }
            messages_[i] = label;
        }
    }
}

bool TutorialDirector::Place(const TutorialItem& item, Engine::Vector2& position) const {
    position = {};
    const Engine::Vector3 anchor = item.Anchor();
    if (item.AnchorSpace() == TutorialAnchorSpace::Screen) {
        position = {anchor.x, anchor.y};
        return true;
    }
    const Engine::Camera* camera = camera_.Get();
    Engine::Canvas* canvas = fields_.canvas.Get();
    if (camera == nullptr || canvas == nullptr)
        return false;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    // A depth of zero or less puts the anchor level with or behind the camera, where the projected
    // x and y are meaningless.
    if (screen.z <= 0.0f)
        return false;
    // An overlay canvas lies directly in screen pixels, so the conversion takes no camera; the
    // other modes use the canvas's own camera, which may differ from the gameplay camera used
    // above.
    const Engine::Camera* canvas_camera =
        canvas->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->WorldCamera();
    Engine::Vector2 local;
    if (!static_cast<Engine::RectTransform&>(canvas->GetTransform())
             .ScreenPointToLocalPoint({screen.x, screen.y}, canvas_camera, local))
        return false;
    position = local;
    return true;
}

// Runs for every live instance on each update, so it touches the active state only when that has
// to change.
void TutorialDirector::SetShown(Engine::GameObject& object, bool shown) {
    if (object.ActiveSelf() != shown)
        object.SetActive(shown);
}

void TutorialDirector::UpdateAt(std::int32_t time_ms) {
    if (script_ == nullptr)
        return;
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        Engine::Label* label = messages_[i].Get();
        if (label == nullptr)
            continue;
        const TutorialMessage& entry = script_->Messages[i];
        const float alpha = entry.AlphaAt(time_ms);
        Engine::Vector2 position;
        // Opacity is tested first, so an item outside its time is not projected at all. The
        // position is read only when shown is true.
        const bool shown = alpha > 0.0f && Place(entry, position);
        SetShown(label->GetGameObject(), shown);
        if (!shown)
            continue;
        label->GetRectTransform().SetAnchoredPosition(position + entry.Offset());
        label->SetColor(label->GetColor().WithAlpha(alpha));
    }
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        Engine::Image* graphic = markers_[i].Get();
        if (graphic == nullptr)
            continue;
        const TutorialMarker& entry = script_->Markers[i];
        const float alpha = entry.AlphaAt(time_ms);
        Engine::Vector2 position;
        const bool shown = alpha > 0.0f && entry.Sprite() != nullptr && Place(entry, position);
        SetShown(graphic->GetGameObject(), shown);
        if (!shown)
            continue;
        Engine::RectTransform& rect = graphic->GetRectTransform();
        rect.SetAnchoredPosition(position + entry.Offset());
        rect.SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, entry.RotationDegrees()));
        rect.SetLocalScale({entry.Scale(), entry.Scale(), 1.0f});
        // Only the alpha is replaced, so the template's colour survives the fade.
        graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
    }
}

}  // namespace Lumivane::Gameplay::Tutorial
