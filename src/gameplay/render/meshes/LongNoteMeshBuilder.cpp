/*
 * Builds one merged mesh per frame from the hook bodies, the slide bodies and the registered node
 * sprites. Create wires the two builders and runs Setup, which makes the material copies, the mesh
 * and the renderer that Build relies on. Build then passes one writer through a fixed order:
 * reset, hooks, slides, a possible swap of the two blocks, sprites, coverage, finish. Index counts
 * read between those steps mark where one part ends and the next starts, so moving a step changes
 * what they mean. Results also leave through the static fields of NoteRenderFeature, which
 * OnDisable resets in part.
 */
#include "gameplay/render/meshes/LongNoteMeshBuilder.h"

#include <algorithm>
#include <array>

#include "engine/base/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/render/meshes/HookBodyMeshBuilder.h"
#include "gameplay/render/meshes/NoteAtlasCache.h"
#include "gameplay/render/meshes/SlideBodyMeshBuilder.h"
#include "gameplay/render/notes/NoteRenderFeature.h"

namespace Lumivane::Gameplay::Render {

namespace {

// Both names are also spelled out in Setup's tag list, which first disables them on every copy;
// the spellings have to stay equal.
constexpr const char* kSidePass = "LongNoteSide";
constexpr const char* kLinePass = "LongNoteLine";

}  // namespace

// Defaulted here and not in the header, where NoteAtlasCache is just declared: the unique_ptr
// member needs the complete type to delete it.
LongNoteMeshBuilder::LongNoteMeshBuilder() = default;
LongNoteMeshBuilder::~LongNoteMeshBuilder() = default;

LongNoteMeshBuilder& LongNoteMeshBuilder::Create(Engine::Material& material,
                                                 const Engine::SpriteAtlas* atlas,
                                                 HookBodyMeshBuilder& hooks,
                                                 SlideBodyMeshBuilder& slides,
                                                 Engine::Transform* parent) {
    Engine::GameObject& object = Engine::GameObject::Create("LongNote Batches");
    object.SetLayer(hooks.GetGameObject().Layer());
    object.GetTransform().SetParent(parent, false);
    LongNoteMeshBuilder& builder = object.AddComponent<LongNoteMeshBuilder>();
    // Both handles must be set before Setup, which dereferences them to read the builders'
    // sprites.
    builder.hooks_ = &hooks;
    builder.slides_ = &slides;
    builder.Setup(material, atlas);
    return builder;
}

void LongNoteMeshBuilder::Setup(Engine::Material& material, const Engine::SpriteAtlas* atlas) {
    cache_ = std::make_unique<NoteAtlasCache>(atlas);
    // All settings go onto copies, so the caller's material keeps its own values.
    Engine::Material& batch = Engine::Material::CreateCopy(material, material.Name() + " (LongNote Batches)");
    NoteRenderFeature::LongNoteShader = material.GetShader();
    batch.SetColor("_Color", Engine::Color::White());
    batch.SetFloat("_DisableCounterParallax", 1.0f);
    batch.SetVector("_FadeRangeZ", {-15.0f, -14.0f, 80.0f, 90.0f});
    batch.SetVector("_CutFadeRangeZ", {-0.01f, 0.0f, 80.0f, 90.0f});
    // Resolved now so that atlas errors surface at start and the page is fixed.
    const HookBodyMeshBuilder& hooks = *hooks_.Get();
    const SlideBodyMeshBuilder& slides = *slides_.Get();
    // A sprite left unset in the editor is skipped.
    for (const Engine::Sprite* sprite : {hooks.bodySprite.Get(), hooks.lineSprite.Get(),
                                         slides.bodyTexture.Get(), slides.lineTexture.Get()}) {
        if (sprite != nullptr) {
            cache_->Lookup(*sprite);
        }
    }
    batch.SetMainTexture(cache_->Page());
    // Copied after the colour, fade ranges and atlas page are set, so both inherit them; a
    // property set on batch further down would not reach these two.
    Engine::Material& sides = Engine::Material::CreateCopy(batch, material.Name() + " (LongNote Sides)");
    Engine::Material& lines = Engine::Material::CreateCopy(batch, material.Name() + " (LongNote Lines)");
    for (Engine::Material* copy : {&sides, &lines}) {
        // Each copy first loses all five passes, then gets back its single one below. The batch
        // material loses just the side and line passes, which the copies draw in its place.
        for (const char* tag :
             {"LongNoteSide", "NoteAlpha", "NoteScreen", "LongNoteLine", "NoteAlphaProduct"}) {
            copy->SetShaderPassEnabled(tag, false);
        }
    }
    batch.SetShaderPassEnabled(kSidePass, false);
    batch.SetShaderPassEnabled(kLinePass, false);
    // The side and line passes are switched on per frame on their own copies.
    sides.SetShaderPassEnabled(kSidePass, true);
    lines.SetShaderPassEnabled(kLinePass, true);
    batch_material_ = &batch;
    sides_material_ = &sides;
    lines_material_ = &lines;

    Engine::Mesh& mesh = Engine::Mesh::Create("LongNoteMerged");
    mesh.MarkDynamic();
    mesh_ = &mesh;
    GetGameObject().AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
    Engine::MeshRenderer& renderer = GetGameObject().AddComponent<Engine::MeshRenderer>();
    // The order matches the mesh's submeshes: sides, bodies, lines.
    const std::array<Engine::Material*, 3> materials = {&sides, &batch, &lines};
    renderer.SetSharedMaterials(materials);
    // Stays off until a Build has produced vertices.
    renderer.SetEnabled(false);
    renderer_ = &renderer;
}

void LongNoteMeshBuilder::RegisterNode(Engine::Component& view,
                                       const std::array<Engine::SpriteRenderer*, 4>& renderers) {
    const auto same = [&](const Node& node) { return node.view.Get() == &view; };
    // A repeated registration returns early, so the renderers given first stay in use even if the
    // second call brings others.
    if (std::find_if(nodes_.begin(), nodes_.end(), same) != nodes_.end()) {
        return;
    }
    Node node{Engine::WeakHandle<Engine::Component>(&view), {}};
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        node.renderers[i] = renderers[i];
    }
    nodes_.push_back(node);
}

void LongNoteMeshBuilder::UnregisterNode(const Engine::Component& view) {
    const auto found = std::find_if(nodes_.begin(), nodes_.end(),
                                    [&](const Node& node) { return node.view.Get() == &view; });
    if (found != nodes_.end()) {
        // Erasing in place keeps the other nodes in registration order, which CollectSprites uses
        // to break ties.
        nodes_.erase(found);
    }
}

// Refills sprites_ with the node sprites that can be drawn now, in drawing order. The renderer's
// own enabled flag is not tested, since these renderers are kept disabled and their sprites drawn
// through the mesh. The entries hold raw pointers meant for the current Build.
void LongNoteMeshBuilder::CollectSprites(const Engine::Camera* camera) {
    sprites_.clear();
    for (const Node& node : nodes_) {
        for (const auto& handle : node.renderers) {
            Engine::SpriteRenderer* renderer = handle.Get();
            if (renderer == nullptr || !renderer->GetGameObject().ActiveInHierarchy() ||
                renderer->GetSprite() == nullptr) {
                continue;
            }
            const Engine::Sprite& sprite = *renderer->GetSprite();
            Engine::Vector3 point = renderer->GetTransform().Position();
            if (renderer->SortPoint() != Engine::SpriteSortPoint::Pivot) {
                Engine::Vector3 centre = sprite.GetBounds().center;
                if (renderer->DrawMode() == Engine::SpriteDrawMode::Sliced) {
                    const Engine::Rect& rect = sprite.GetRect();
                    // A sliced sprite is stretched to Size(), so its centre is worked out from the
                    // pivot's share of the rect. With pivot x 16, rect width 64 and size x 2, the
                    // centre lies at (0.5 - 0.25) * 2 = 0.5 from the pivot.
                    centre = {(0.5f - sprite.Pivot().x / rect.width) * renderer->Size().x,
                              (0.5f - sprite.Pivot().y / rect.height) * renderer->Size().y, 0.0f};
                }
                point = renderer->GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(centre);
            }
            // Without a camera all distances are 0, so sprites of equal layer and order keep their
            // collection order.
            sprites_.push_back({renderer, camera != nullptr ? camera->SortDistance(point) : 0.0f,
                                renderer->SortingLayerValue(), renderer->SortingOrder(),
                                static_cast<int>(sprites_.size())});
        }
    }
    // Lower layer first, then lower order, then the farther sprite: at equal layer and order,
    // distance 12 is written before 9 and so lies beneath it.
    std::sort(sprites_.begin(), sprites_.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        if (a.distance != b.distance)
            return a.distance > b.distance;
        // std::sort is not stable; the unique index keeps equal sprites from changing places
        // between frames.
        return a.index < b.index;
    });
}

void LongNoteMeshBuilder::WriteSprite(const Engine::SpriteRenderer& renderer,
                                      const Engine::Matrix4x4& to_local) {
    const Engine::Sprite& sprite = *renderer.GetSprite();
    const AtlasRect rect = cache_->Lookup(sprite);
    Engine::SpriteGeometryOptions options;
    options.draw_mode = renderer.DrawMode();
    options.size = renderer.Size();
    options.flip_x = renderer.FlipX();
    options.flip_y = renderer.FlipY();
    options.color = Engine::Color32::FromColor(renderer.GetColor());
    // The engine's sprite geometry gives the cells (9-slice or the sprite's own quad); their atlas
    // UVs are turned back into the sprite's unit square and mapped through the cached rect.
    Engine::SpriteGeometry::Write(sprite, options, sprite_vertices_, sprite_indices_);
    // Corners 0 and 3 span the sprite's area in its texture. With uv0.x 0.25 and uv3.x 0.75, a
    // vertex at 0.5 gets u = 0.25 / 0.5 = 0.5.
    const Engine::Vector2 uv0 = sprite.UV()[0];
    const Engine::Vector2 uv3 = sprite.UV()[3];
    const Engine::Matrix4x4 matrix = to_local * renderer.GetTransform().LocalToWorldMatrix();
    // The sprite's indices count from its own first vertex. If the writer already holds 120
    // vertices, index 2 becomes 122.
    const int first = writer_.VertexCount();
    for (const Engine::SpriteVertex& vertex : sprite_vertices_) {
        const float u = (vertex.uv.x - uv0.x) / (uv3.x - uv0.x);
        const float v = (vertex.uv.y - uv0.y) / (uv3.y - uv0.y);
        writer_.AddPlainVertex(matrix.MultiplyPoint3x4(vertex.position), rect.Map(u, v), v, vertex.color);
    }
    for (std::size_t i = 0; i + 2 < sprite_indices_.size(); i += 3) {
        writer_.AddTriangle(first + static_cast<int>(sprite_indices_[i]),
                            first + static_cast<int>(sprite_indices_[i + 1]),
                            first + static_cast<int>(sprite_indices_[i + 2]));
    }
}

// Returns the camera that was set, or null when Build is falling back to the main camera.
Engine::Camera* LongNoteMeshBuilder::GetCamera() const {
    return camera_.Get();
}

void LongNoteMeshBuilder::SetCamera(Engine::Camera* camera) {
    camera_ = camera;
}

Engine::Mesh* LongNoteMeshBuilder::GetMesh() const {
    return mesh_.Get();
}

Engine::MeshRenderer* LongNoteMeshBuilder::GetRenderer() const {
    return renderer_.Get();
}

void LongNoteMeshBuilder::LateUpdate() {
    Build();
}

void LongNoteMeshBuilder::OnDisable() {
    // Build leaves its last values in these static fields, so they are cleared here lest the
    // render feature go on using a stale camera and coverage.
    NoteRenderFeature::Camera = nullptr;
    NoteRenderFeature::Coverage = 0.0f;
    NoteRenderFeature::BoundedResolve = false;
    if (Engine::MeshRenderer* renderer = renderer_.Get()) {
        renderer->SetEnabled(false);
    }
}

void LongNoteMeshBuilder::OnDestroy() {
    // These four were created in Setup and belong to this component. The weak handles give null
    // for one that is already gone.
    for (Engine::Object* owned : std::array<Engine::Object*, 4>{
             mesh_.Get(), batch_material_.Get(), sides_material_.Get(), lines_material_.Get()}) {
        if (owned != nullptr) {
            Engine::Object::Destroy(*owned);
        }
    }
}

void LongNoteMeshBuilder::Build() {
    Engine::Mesh* mesh = mesh_.Get();
    // Does nothing before Setup has run or once the mesh is destroyed.
    if (mesh == nullptr || cache_ == nullptr) {
        return;
    }
    Engine::Camera* camera = camera_.Get();
    if (camera == nullptr) {
        camera = Engine::Camera::Main();
    }
    writer_.Reset(*mesh);
    const Engine::Matrix4x4 to_local = GetTransform().WorldToLocalMatrix();

    if (HookBodyMeshBuilder* hooks = hooks_.Get()) {
        hooks->Emit(writer_, *cache_, to_local);
    }
    // The hooks' share ends at these counts; whatever the slides add lies behind them. The hook
    // centre must likewise be read before the slides are written.
    const int hook_vertices = writer_.VertexCount();
    const int hook_body = writer_.BodyIndexCount();
    const int hook_sides = writer_.SideIndexCount();
    const Engine::Vector3 hook_centre =
        GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(writer_.RunningCenter());
    writer_.FlushBounds();
    if (SlideBodyMeshBuilder* slides = slides_.Get()) {
        slides->Emit(writer_, *cache_, to_local);
    }
    const Engine::Vector3 slide_centre =
        GetTransform().LocalToWorldMatrix().MultiplyPoint3x4(writer_.RunningCenter());

    // The flags start true to match the passes Setup enabled, so a first frame without sides
    // switches that pass off, and later frames touch the material just when the state changes.
    if (writer_.HasSides() != side_pass_on_) {
        side_pass_on_ = writer_.HasSides();
        sides_material_.Get()->SetShaderPassEnabled(kSidePass, side_pass_on_);
    }
    if (writer_.HasBody() != line_pass_on_) {
        line_pass_on_ = writer_.HasBody();
        lines_material_.Get()->SetShaderPassEnabled(kLinePass, line_pass_on_);
    }
    // The farther batch draws first: slides move in front of the hooks when the hooks are nearer.
    const bool both = hook_vertices > 0 && writer_.VertexCount() > hook_vertices;
    if (both && camera != nullptr) {
        const float hook_distance = camera->SortDistance(hook_centre);
        const float slide_distance = camera->SortDistance(slide_centre);
        // With hooks at 10 and slides at 14, the slides are moved to the front of the lists and
        // drawn first. Nearly equal distances keep the hooks first, so rounding noise does not
        // flip the order from frame to frame.
        if (hook_distance <= slide_distance && !Engine::Mathf::Approximately(hook_distance, slide_distance)) {
            writer_.RotateBlocks(hook_body, hook_sides);
        }
    }
    // Taken before the sprites are written, so n covers the bodies alone; Coverage and Finish both
    // need that boundary. The sprites also come after the swap and so stay behind both blocks.
    const int n = writer_.BodyIndexCount();
    CollectSprites(camera);
    for (const SpriteEntry& entry : sprites_) {
        WriteSprite(*entry.renderer, to_local);
    }

    NoteRenderFeature::Camera = camera;
    if (camera != nullptr) {
        // Applied right to left: batch space to world, to camera, to clip space. With no camera
        // this block is skipped and the coverage, rectangle and resolve flag keep their earlier
        // values.
        const Engine::Matrix4x4 matrix =
            camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * GetTransform().LocalToWorldMatrix();
        NoteRenderFeature::Coverage = writer_.Coverage(matrix, n);
        NoteRenderFeature::ScreenRect = writer_.ScreenRect();
        NoteRenderFeature::BoundedResolve =
            batch_material_.Get()->GetFloat("_NodeCounterParallaxStrength") == 0.0f;
    }
    writer_.Finish(n);
    Engine::MeshRenderer* renderer = renderer_.Get();
    // Counts sprite vertices too, so a frame with node sprites but no bodies is still shown.
    const bool any = writer_.VertexCount() > 0;
    if (renderer != nullptr && renderer->Component::Enabled() != any) {
        renderer->SetEnabled(any);
    }
}

}  // namespace Lumivane::Gameplay::Render
