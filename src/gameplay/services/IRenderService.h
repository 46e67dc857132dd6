#pragma once

// The gameplay scene's note templates, view pools and line and body builders. It is also the
// presenter through which every note kind is spawned, placed and despawned, which is how the chart
// service's display pass reaches it. The sync and bar lines, which the chart service drives, come
// as interfaces so that it needs none of the presentation's code. A getter answers null while its
// object is missing. Main thread only.

#include "gameplay/notes/INotePresenter.h"
#include "gameplay/runtime/InstancePool.h"
#include "gameplay/services/IBeatLines.h"
#include "gameplay/services/ISyncLines.h"

namespace Engine {
class ObjectTemplate;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {
class HookNodeView;
class SlideNodeView;
class SlideBodyMeshBuilder;
class HookBodyMeshBuilder;
class LongNoteMeshBuilder;
class TrackMeshBuilder;
}  // namespace Lumivane::Gameplay::Render

namespace Lumivane::Gameplay {

class IRenderService : public Notes::INotePresenter {
  public:
    virtual const Engine::ObjectTemplate* TapTemplate() const = 0;
    virtual Runtime::InstancePool<Engine::Transform>* TapPool() = 0;
    virtual Runtime::InstancePool<Engine::Transform>* TrackTapPool() = 0;
    virtual Runtime::InstancePool<Engine::Transform>* CatchPool() = 0;
    virtual Runtime::InstancePool<Engine::SpriteRenderer>* JudgeLinePool() = 0;
    virtual Runtime::InstancePool<Render::HookNodeView>* HookNodePool() = 0;
    virtual Runtime::InstancePool<Render::SlideNodeView>* SlideNodePool() = 0;
    virtual ISyncLines* SyncLines() = 0;
    virtual IBeatLines* BeatLines() = 0;
    virtual Render::SlideBodyMeshBuilder* SlideBodyMeshBuilder() = 0;
    virtual Render::HookBodyMeshBuilder* HookBodyMeshBuilder() = 0;
    virtual Render::LongNoteMeshBuilder* LongNoteMeshBuilder() = 0;
    virtual Render::TrackMeshBuilder* TrackMeshBuilder() = 0;
};

}  // namespace Lumivane::Gameplay
