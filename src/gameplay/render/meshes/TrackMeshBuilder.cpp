/*
 * Turns the registered tracks into one sorted batch of quads each frame. Setup makes the material
 * copy, the mesh and the child renderer; after that LateUpdate calls Build, which refreshes the
 * sprite data, gathers and sorts the visible tracks, grows the buffers if needed and uploads the
 * vertices. The sprite's pivot and corner UVs are cached between frames and feed both the sorting
 * and the corners. The renderer is on only while there is something to draw.
 */
#include "gameplay/render/meshes/TrackMeshBuilder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "gameplay/notes/Track.h"
#include "gameplay/render/meshes/NoteAtlasCache.h"

namespace Lumivane::Gameplay::Render {

using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// The layer is set before Setup runs, because Setup copies it to the child that holds the
// renderer.
TrackMeshBuilder& TrackMeshBuilder::Create(Engine::Sprite* sprite,
                                           int layer,
                                           Engine::Transform* parent,
                                           Engine::Material& material) {
    Engine::GameObject& object = Engine::GameObject::Create("Track Batches");
    object.SetLayer(layer);
    object.GetTransform().SetParent(parent, false);
    TrackMeshBuilder& builder = object.AddComponent<TrackMeshBuilder>();
    builder.Setup(material, sprite);
    return builder;
}

// The builder works on its own copy of the material, so setting the sprite's texture later leaves
// the given one unchanged. The shadow values are read once here; later changes to them in the
// material don't reach the bounds.
void TrackMeshBuilder::Setup(Engine::Material& material, Engine::Sprite* sprite) {
    Engine::Material& copy = Engine::Material::CreateCopy(material, material.Name() + " (Track Batches)");
    material_ = &copy;
    sprite_ = sprite;
    shadow_bounds_ = copy.GetVector("_ShadowBounds");
    shadow_plane_y_ = copy.GetFloat("_ShadowPlaneY");
    Engine::GameObject& child = Engine::GameObject::Create("Dynamic Tracks", &GetTransform());
    child.SetLayer(GetGameObject().Layer());
    Engine::Mesh& mesh = Engine::Mesh::Create("Dynamic Tracks");
    mesh.MarkDynamic();
    mesh_ = &mesh;
    child.AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
    Engine::MeshRenderer& renderer = child.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(&copy);
    renderer.SetSortingOrder(2);
    // Stays hidden until Build has filled the mesh.
    renderer.SetEnabled(false);
    renderer_ = &renderer;
}

// The index kept in the draw record lets Unregister find the track without a search. The track
// must not be in the list already, since the record has room for one index.
void TrackMeshBuilder::Register(Notes::Track& track) {
    track.Draw().batch_index = static_cast<int>(tracks_.size());
    tracks_.push_back(&track);
}

// The stored index counts only if the list really holds this track there, so a track that was
// never added or is already removed is ignored. Removing index 1 of 4 moves the later tracks from
// 2 and 3 to 1 and 2, and their records must follow.
void TrackMeshBuilder::Unregister(Notes::Track& track) {
    const int index = track.Draw().batch_index;
    if (index < 0 || index >= static_cast<int>(tracks_.size()) ||
        tracks_[static_cast<std::size_t>(index)] != &track) {
        return;
    }
    tracks_.erase(tracks_.begin() + index);
    for (std::size_t k = static_cast<std::size_t>(index); k < tracks_.size(); ++k) {
        tracks_[k]->Draw().batch_index = static_cast<int>(k);
    }
    track.Draw().batch_index = -1;
}

Engine::Camera* TrackMeshBuilder::GetCamera() const {
    return camera_.Get();
}

void TrackMeshBuilder::SetCamera(Engine::Camera* camera) {
    camera_ = camera;
}

Engine::Mesh* TrackMeshBuilder::GetMesh() const {
    return mesh_.Get();
}

Engine::MeshRenderer* TrackMeshBuilder::GetRenderer() const {
    return renderer_.Get();
}

Engine::Material* TrackMeshBuilder::BatchMaterial() const {
    return material_.Get();
}

void TrackMeshBuilder::LateUpdate() {
    Build();
}

// The renderer sits on a child object and would go on showing the last mesh once this component
// stops rebuilding it.
void TrackMeshBuilder::OnDisable() {
    SetRendererEnabled(false);
}

// The mesh and the material copy were created in Setup and belong to this builder. Either handle
// may be empty by now, hence the checks.
void TrackMeshBuilder::OnDestroy() {
    if (Engine::Mesh* mesh = mesh_.Get()) {
        Engine::Object::Destroy(*mesh);
    }
    if (Engine::Material* material = material_.Get()) {
        Engine::Object::Destroy(*material);
    }
}

void TrackMeshBuilder::SetRendererEnabled(bool enabled) {
    Engine::MeshRenderer* renderer = renderer_.Get();
    if (renderer != nullptr && renderer->Component::Enabled() != enabled) {
        renderer->SetEnabled(enabled);
    }
}

// Does its work on the first call and again whenever the sprite's texture changes. The flag is
// needed because a missing texture equals the empty handle, so a first call without one would
// otherwise look finished.
void TrackMeshBuilder::RefreshSprite() {
    Engine::Sprite* sprite = sprite_.Get();
    Engine::Texture2D* texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    if (sprite_ready_ && texture == sprite_texture_.Get()) {
        return;
    }
    sprite_ready_ = true;
    sprite_texture_ = texture;
    for (Vector2& uv : corner_uv_) {
        uv = Vector2::Zero();
    }
    if (sprite == nullptr) {
        return;
    }
    const Engine::Rect& rect = sprite->GetRect();
    // The pivot becomes a fraction of the sprite's rectangle: 32 pixels in a width of 64 give 0.5.
    pivot_ = {sprite->Pivot().x / rect.width, sprite->Pivot().y / rect.height};
    std::array<Vector2, 4> q{};
    for (std::size_t k = 0; k < q.size(); ++k) {
        // Sprite vertices are in units around the pivot; this takes them to pixels and then to the
        // unit square. With 100 pixels per unit, a pivot of 32 and a width of 64, x = 0.32 gives
        // (32 + 32) / 64 = 1. The sprite must have at least four vertices.
        q[k] = {(sprite->Vertices()[k].x * sprite->PixelsPerUnit() + sprite->Pivot().x) / rect.width,
                (sprite->Vertices()[k].y * sprite->PixelsPerUnit() + sprite->Pivot().y) / rect.height};
    }
    AtlasRect fit;
    // The corners follow the order that Build uses: near left, near right, far left, far right. If
    // no fit is found they stay at zero.
    if (NoteAtlasCache::FitAffine(q, sprite->UV(), fit)) {
        corner_uv_[0] = fit.Map(0.0f, 0.0f);
        corner_uv_[1] = fit.Map(1.0f, 0.0f);
        corner_uv_[2] = fit.Map(0.0f, 1.0f);
        corner_uv_[3] = fit.Map(1.0f, 1.0f);
    }
    if (Engine::Material* material = material_.Get()) {
        material->SetMainTexture(texture);
    }
}

void TrackMeshBuilder::Build() {
    Engine::Material* material = material_.Get();
    Engine::Mesh* mesh = mesh_.Get();
    if (material == nullptr || mesh == nullptr) {
        return;
    }
    if (tracks_.empty()) {
        SetRendererEnabled(false);
        return;
    }
    Engine::Camera* camera = camera_.Get();
    if (camera == nullptr) {
        camera = Engine::Camera::Main();
    }
    // Has to come before the loop below, which uses the pivot to find each track's centre.
    RefreshSprite();

    draw_list_.clear();
    for (std::size_t k = 0; k < tracks_.size(); ++k) {
        const Notes::TrackDrawRecord& draw = tracks_[k]->Draw();
        if (draw.color.a <= 0.0f) {
            continue;
        }
        const Engine::Quaternion& orientation = tracks_[k]->FrameRotation();
        // The origin is where the sprite's pivot lies, so the centre is off by what the pivot
        // lacks to 0.5. A pivot of (0.5, 0) moves it by half the length and not sideways.
        const Vector3 centre = Vector3{draw.origin.x, draw.origin.y, draw.near} +
                               orientation * Vector3::Right() * ((0.5f - pivot_.x) * draw.width) +
                               orientation * Vector3::Up() * ((0.5f - pivot_.y) * draw.length);
        draw_list_.push_back(
            {tracks_[k], camera != nullptr ? camera->SortDistance(centre) : 0.0f, static_cast<int>(k)});
    }
    if (draw_list_.empty()) {
        SetRendererEnabled(false);
        return;
    }
    // Equal distances fall back to the list index, because std::sort may reorder equal entries and
    // overlapping tracks could then swap from frame to frame. Without a camera all keys are 0 and
    // the list order holds.
    std::sort(draw_list_.begin(), draw_list_.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key > b.key : a.index < b.index;
    });

    const int quads = static_cast<int>(draw_list_.size());
    if (quads > quad_capacity_) {
        // 5 quads give a capacity of 32, and 33 give 64, which means 256 vertices and 384 indices.
        // Quad i always uses vertices 4i to 4i + 3, so the indices stay valid whatever tracks fill
        // them.
        quad_capacity_ =
            std::max(kMinimumQuads, static_cast<int>(std::bit_ceil(static_cast<unsigned>(quads))));
        vertices_.resize(static_cast<std::size_t>(quad_capacity_) * 4);
        mesh->SetVertexBufferParams(quad_capacity_ * 4, TrackVertex::Layout());
        std::vector<std::uint32_t> indices(static_cast<std::size_t>(quad_capacity_) * 6);
        for (int i = 0; i < quad_capacity_; ++i) {
            const auto base = static_cast<std::uint32_t>(4 * i);
            const std::array<std::uint32_t, 6> quad = {base,     base + 1, base + 2,
                                                       base + 1, base + 3, base + 2};
            std::copy(quad.begin(), quad.end(), indices.begin() + 6 * i);
        }
        mesh->SetIndexBufferParams(quad_capacity_ * 6);
        mesh->SetIndexBufferData(indices, 0, 0, quad_capacity_ * 6);
        mesh->SetSubMeshCount(1);
    }

    const Engine::Matrix4x4 to_local = GetTransform().WorldToLocalMatrix();
    const bool identity = to_local == Engine::Matrix4x4::Identity();
    const auto local = [&](Vector3 p) { return identity ? p : to_local.MultiplyPoint3x4(p); };
    Engine::Bounds bounds;
    for (int i = 0; i < quads; ++i) {
        const Notes::Track& track = *draw_list_[static_cast<std::size_t>(i)].track;
        const Notes::TrackDrawRecord& draw = track.Draw();
        const Engine::Quaternion& orientation = track.FrameRotation();
        const Vector3 right = orientation * Vector3::Right();
        const Vector3 up = orientation * Vector3::Up();
        // Steps back from the pivot to the near left corner; the other three are built from it.
        const Vector3 c0 = Vector3{draw.origin.x, draw.origin.y, draw.near} -
                           right * (draw.width * pivot_.x) - up * (draw.length * pivot_.y);
        const std::array<Vector3, 4> corners = {c0, c0 + right * draw.width, c0 + up * draw.length,
                                                c0 + right * draw.width + up * draw.length};
        const Vector4 color{draw.color.r, draw.color.g, draw.color.b, draw.color.a};
        const float has_notes = track.HasNotes() ? 1.0f : 0.0f;
        for (int k = 0; k < 4; ++k) {
            TrackVertex& v = vertices_[static_cast<std::size_t>(4 * i + k)];
            v.position = local(corners[static_cast<std::size_t>(k)]);
            v.color = color;
            v.uv0 = {corner_uv_[k].x, corner_uv_[k].y, has_notes, 1.0f};
            v.uv1 = {draw.near_depth, draw.far_depth, k < 2 ? 0.0f : 1.0f, 0.0f};
            // The first vertex starts the box, so the box holds nothing but written positions.
            if (i == 0 && k == 0) {
                bounds = Engine::Bounds(v.position, Vector3::Zero());
            } else {
                bounds.Encapsulate(v.position);
            }
        }
    }
    // Only the quads in use are uploaded, and the sub-mesh below covers just their indices, so
    // leftovers from a fuller frame are not drawn.
    mesh->SetVertexBufferData(std::span<const TrackVertex>(vertices_), 0, 0, quads * 4);
    Engine::Bounds mesh_bounds = bounds;
    // The x and y of the shadow bounds are the two ends along x, z and w the two along z. Their
    // four corners widen the mesh's box only; the sub-mesh keeps the box of the tracks.
    for (const float x : {shadow_bounds_.x, shadow_bounds_.y}) {
        for (const float z : {shadow_bounds_.z, shadow_bounds_.w}) {
            mesh_bounds.Encapsulate(local(Vector3{x, shadow_plane_y_, z}));
        }
    }
    // Gives some depth to a box that would be flat when all its points share a plane.
    mesh_bounds.Expand(0.002f);
    Engine::SubMeshDescriptor sub(0, quads * 6);
    sub.vertex_count = quads * 4;
    sub.bounds = bounds;
    mesh->SetSubMesh(0, sub);
    mesh->SetBounds(mesh_bounds);
    SetRendererEnabled(true);
}

}  // namespace Lumivane::Gameplay::Render
