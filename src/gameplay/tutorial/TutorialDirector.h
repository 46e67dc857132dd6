#pragma once
// Shows a tutorial over the running chart: one instance per script entry, made from a template on
// the tutorial canvas, faded and placed for every displayed chart time. Outside a tutorial it holds
// no script and its canvas is inactive. It owns its instances and destroys them when a new script
// (or none) begins. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/tutorial/TutorialScript.h"

namespace Engine {
class Font;
}

namespace Lumivane::Gameplay::Tutorial {

class TutorialDirector : public Engine::Component {
  public:
    // Scene data. The message template's root carries a Label, the marker template's an Image;
    // instances go under template_parent.
    struct Fields {
        Engine::WeakHandle<Engine::Canvas> canvas;
        const Engine::ObjectTemplate* messageTemplate = nullptr;
        const Engine::ObjectTemplate* markerTemplate = nullptr;
        Engine::WeakHandle<Engine::Transform> templateParent;
    };

    explicit TutorialDirector(Fields fields);

    // Replaces whatever ran before; none ends the tutorial. Without a font the template's stays;
    // without a camera (the gameplay camera, which World anchors are projected with) World items
    // never show. Marker images take their entry's sprite at its native size.
    void Begin(std::shared_ptr<const TutorialScript> script, Engine::Font* font, Engine::Camera* camera);
    // Fades and places every instance for chart time t.
    void UpdateAt(std::int32_t time_ms);

    // The canvas position of an item; false (and no position) when it cannot be placed.
    bool Place(const TutorialItem& item, Engine::Vector2& position) const;

    // Instances by script index, for the scene's own checks.
    const std::vector<Engine::WeakHandle<Engine::Label>>& MessageInstances() const { return messages_; }
    const std::vector<Engine::WeakHandle<Engine::Image>>& MarkerInstances() const { return markers_; }

  private:
    void Clear();
    static void SetShown(Engine::GameObject& object, bool shown);

    Fields fields_;
    std::shared_ptr<const TutorialScript> script_;
    Engine::WeakHandle<Engine::Camera> camera_;
    std::vector<Engine::WeakHandle<Engine::Label>> messages_;
    std::vector<Engine::WeakHandle<Engine::Image>> markers_;
};

}  // namespace Lumivane::Gameplay::Tutorial
