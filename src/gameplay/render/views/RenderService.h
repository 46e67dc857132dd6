#pragma once

// The render service of the gameplay scene: it holds the note templates, the parents of their
// pooled instances, the materials, the note atlas and the line and body builders set in the scene
// data, makes the track and long-note batches and the six view pools at Start, and is the
// presenter through which every note is placed each frame, spawned and despawned. Views are handed
// out by slot number (kept by the note), so the frame path allocates nothing once the pools are
// large enough. Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector3.h"
#include "gameplay/render/lines/BeatLineMeshBuilder.h"
#include "gameplay/render/lines/SyncLineMeshBuilder.h"
#include "gameplay/render/meshes/HookBodyMeshBuilder.h"
#include "gameplay/render/meshes/LongNoteMeshBuilder.h"
#include "gameplay/render/meshes/SlideBodyMeshBuilder.h"
#include "gameplay/render/meshes/TrackMeshBuilder.h"
#include "gameplay/render/views/HookNodeView.h"
#include "gameplay/render/views/SlideNodeView.h"
#include "gameplay/services/IRenderService.h"

namespace Lumivane::Gameplay::Notes {
class HookEnding;
class SlideNode;
}  // namespace Lumivane::Gameplay::Notes

namespace Engine {
class Material;
class SpriteAtlas;
class Sprite;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class RenderService final : public Engine::Component, public IRenderService {
  public:
    static constexpr int kPrewarm = 10;

    // Scene data.
    const Engine::ObjectTemplate* tapNoteTemplate = nullptr;
    const Engine::ObjectTemplate* trackJudgeLineTemplate = nullptr;
    const Engine::ObjectTemplate* trackTapNoteTemplate = nullptr;
    const Engine::ObjectTemplate* catchNoteTemplate = nullptr;
    const Engine::ObjectTemplate* hookNodeTemplate = nullptr;
    const Engine::ObjectTemplate* slideNodeTemplate = nullptr;
    // The track template's sprite and layer feed the track batch.
    Engine::WeakHandle<Engine::Sprite> trackSprite;
    int trackLayer = 0;
    Engine::WeakHandle<Engine::Transform> tapNoteParent;
    Engine::WeakHandle<Engine::Transform> trackParent;
    Engine::WeakHandle<Engine::Transform> trackTapNoteParent;
    Engine::WeakHandle<Engine::Transform> catchNoteParent;
    Engine::WeakHandle<Engine::Transform> hookNodeParent;
    Engine::WeakHandle<Engine::Transform> slideNodeParent;
    Engine::WeakHandle<Engine::Material> trackMaterial;
    Engine::WeakHandle<Engine::Material> longNoteMaterial;
    Engine::WeakHandle<Engine::SpriteAtlas> noteAtlas;
    Engine::WeakHandle<Render::SyncLineMeshBuilder> syncLines;
    Engine::WeakHandle<Render::BeatLineMeshBuilder> beatLines;
    Engine::WeakHandle<Render::SlideBodyMeshBuilder> slideBodyMeshBuilder;
    Engine::WeakHandle<Render::HookBodyMeshBuilder> hookBodyMeshBuilder;

    RenderService();
    ~RenderService() override;

    const Engine::ObjectTemplate* TapTemplate() const override { return tapNoteTemplate; }
    Runtime::InstancePool<Engine::Transform>* TapPool() override { return tap_pool_.get(); }
    Runtime::InstancePool<Engine::Transform>* TrackTapPool() override { return track_tap_pool_.get(); }
    Runtime::InstancePool<Engine::Transform>* CatchPool() override { return catch_pool_.get(); }
    Runtime::InstancePool<Engine::SpriteRenderer>* JudgeLinePool() override { return judge_line_pool_.get(); }
    Runtime::InstancePool<HookNodeView>* HookNodePool() override { return hook_node_pool_.get(); }
    Runtime::InstancePool<SlideNodeView>* SlideNodePool() override { return slide_node_pool_.get(); }
    Render::SyncLineMeshBuilder* SyncLines() override { return syncLines.Get(); }
    Render::BeatLineMeshBuilder* BeatLines() override { return beatLines.Get(); }
    Render::SlideBodyMeshBuilder* SlideBodyMeshBuilder() override { return slideBodyMeshBuilder.Get(); }
    Render::HookBodyMeshBuilder* HookBodyMeshBuilder() override { return hookBodyMeshBuilder.Get(); }
    Render::LongNoteMeshBuilder* LongNoteMeshBuilder() override { return long_notes_.Get(); }
    Render::TrackMeshBuilder* TrackMeshBuilder() override { return tracks_.Get(); }

    void Display(Notes::LaneTapNote& note, double position, int time_ms) override;
    void Display(Notes::Track& track, double position, int time_ms) override;
    void Display(Notes::TrackTapNote& note, double position, int time_ms) override;
    void Display(Notes::HookNote& hook, double position, int time_ms) override;
    void Display(Notes::CatchNote& note, double position, int time_ms) override;
    void Display(Notes::SlideNote& slide, double position, int time_ms) override;
    void Release(Notes::VisualObject& object) override;

    // The view placed for an object, or null.
    Engine::Transform* ViewOf(const Notes::VisualObject& object) const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    enum class ViewKind { Tap, TrackTap, Catch, HookNode, SlideNode };
    struct ViewEntry {
        Engine::WeakHandle<Engine::Component> view;
        ViewKind kind = ViewKind::Tap;
    };
    struct JudgeLine {
        Engine::WeakHandle<Engine::SpriteRenderer> renderer;
        float width = 0.0f;
        float alpha = 0.0f;
    };

    // The object's view, taken from the kind's pool when it has none; a kind's views are of its
    // pool's type.
    Engine::Component& Spawn(Notes::VisualObject& object, ViewKind kind);
    Engine::Component* PlacedView(const Notes::VisualObject& object) const;
    void DisplayOnTrack(Notes::VisualObject& note,
                        const Notes::Track* track,
                        float x,
                        float width,
                        bool judged,
                        double position,
                        ViewKind kind,
                        float base_width);
    void PlaceHookEnding(Notes::HookEnding& ending, double position, float alpha, int time_ms);
    void DisplaySlideNode(Notes::SlideNode& node, double position, int time_ms);
    void PlaceJudgeLine(Notes::Track& track, int time_ms);
    void HideJudgeLine(Notes::Track& track);
    Engine::Vector3 CameraPosition() const;

    std::unique_ptr<Runtime::InstancePool<Engine::Transform>> tap_pool_;
    std::unique_ptr<Runtime::InstancePool<Engine::SpriteRenderer>> judge_line_pool_;
    std::unique_ptr<Runtime::InstancePool<Engine::Transform>> track_tap_pool_;
    std::unique_ptr<Runtime::InstancePool<Engine::Transform>> catch_pool_;
    std::unique_ptr<Runtime::InstancePool<HookNodeView>> hook_node_pool_;
    std::unique_ptr<Runtime::InstancePool<SlideNodeView>> slide_node_pool_;
    Engine::WeakHandle<Render::TrackMeshBuilder> tracks_;
    Engine::WeakHandle<Render::LongNoteMeshBuilder> long_notes_;
    std::vector<ViewEntry> views_;
    std::vector<int> free_slots_;
    std::vector<std::pair<const Notes::Track*, JudgeLine>> judge_lines_;
};

}  // namespace Lumivane::Gameplay::Render
