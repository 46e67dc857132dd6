/*
 * Generates a sprite's mesh on demand and hands it to the pipeline. Setters only record values and
 * raise dirty_; PrepareForDraw does the rebuilding, so several changes between two draws cost one
 * rebuild. DrawMesh returns what the last rebuild left and generates nothing itself, so it is null
 * until PrepareForDraw has run with a sprite.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/math/Color32.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

// One material is shared by the renderers that have none of their own. The handle is weak, so the
// material is made again if it has been destroyed.
Material* DefaultSpriteMaterial() {
    static WeakHandle<Material> material;
    if (!material)
        material = &Material::Create(Shader::Find("Sprites/Default"), "Sprites-Default");
    return material.Get();
}

}  // namespace

void SpriteRenderer::Awake() {
    // A material set before Awake is kept.
    if (SharedMaterial() == nullptr)
        SetSharedMaterial(DefaultSpriteMaterial());
}

void SpriteRenderer::OnDestroy() {
    // The mesh is made by this renderer for itself, so it is destroyed along with it.
    if (Mesh* mesh = mesh_.Get())
        Object::DestroyImmediate(*mesh);
}

void SpriteRenderer::SetSprite(Sprite* sprite) {
    sprite_ = sprite;
    // A 200 x 100 rect at 100 pixels per unit sets the size to (2, 1). Sliced mode keeps the size
    // the caller chose when the sprite is swapped.
    if (sprite != nullptr && draw_mode_ == SpriteDrawMode::Simple) {
        const Rect& rect = sprite->GetRect();
        size_ = {rect.width / sprite->PixelsPerUnit(), rect.height / sprite->PixelsPerUnit()};
    }
    dirty_ = true;
}

void SpriteRenderer::SetColor(Color color) {
    if (!(color == color_))
        color_ = color, dirty_ = true;
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode != draw_mode_)
        draw_mode_ = mode, dirty_ = true;
}

void SpriteRenderer::SetSize(Vector2 size) {
    if (!(size == size_))
        size_ = size, dirty_ = true;
}

void SpriteRenderer::SetFlip(bool flip_x, bool flip_y) {
    if (flip_x != flip_x_ || flip_y != flip_y_)
        flip_x_ = flip_x, flip_y_ = flip_y, dirty_ = true;
}

void SpriteRenderer::PrepareForDraw() {
    const Sprite* sprite = GetSprite();
    // Without a sprite dirty_ stays set, so changes made meanwhile are picked up once there is
    // one.
    if (sprite == nullptr || !dirty_)
        return;
    if (!mesh_)
        mesh_ = &Mesh::Create(Name() + " (Sprite)");
    Mesh& mesh = *mesh_;
    SpriteGeometry::Write(*sprite, {draw_mode_, size_, flip_x_, flip_y_, Color32::FromColor(color_)},
                          vertices_, indices_);
    const int vertex_count = static_cast<int>(vertices_.size());
    const int index_count = static_cast<int>(indices_.size());
    // The buffers are sized before they are filled, and the bounds are recalculated before the
    // submesh copies them.
    mesh.SetVertexBufferParams(vertex_count, SpriteVertex::Layout());
    mesh.SetVertexBufferData(std::span<const SpriteVertex>(vertices_), 0, 0, vertex_count);
    mesh.SetIndexBufferParams(index_count);
    mesh.SetIndexBufferData(indices_, 0, 0, index_count);
    mesh.SetSubMeshCount(1);
    mesh.RecalculateBounds();
    SubMeshDescriptor sub_mesh(0, index_count);
    sub_mesh.vertex_count = vertex_count;
    sub_mesh.bounds = mesh.GetBounds();
    mesh.SetSubMesh(0, sub_mesh);
    dirty_ = false;
}

Mesh* SpriteRenderer::DrawMesh() const {
    // The mesh outlives a removed sprite, so the sprite is checked here to keep old geometry from
    // being drawn.
    return GetSprite() != nullptr ? mesh_.Get() : nullptr;
}

Texture* SpriteRenderer::MainTextureOverride() const {
    const Sprite* sprite = GetSprite();
    return sprite != nullptr ? sprite->GetTexture() : nullptr;
}

}  // namespace Engine
