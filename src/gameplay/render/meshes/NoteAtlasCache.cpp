/*
 * Finds where a sprite lies in the atlas, as an affine map from its own 0 to 1 square to atlas
 * UVs. Lookup goes by instance id first and falls back to the name, and only a new name reaches
 * the atlas, where ResolveUV derives the map from the sprite's vertices. Both caches keep their
 * entries, and the first sprite resolved fixes the texture page for the later ones.
 */
#include "gameplay/render/meshes/NoteAtlasCache.h"

#include <cmath>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace Lumivane::Gameplay::Render {

using Engine::Vector2;

NoteAtlasCache::NoteAtlasCache(const Engine::SpriteAtlas* atlas) : atlas_(atlas) {
    if (atlas == nullptr) {
        throw Engine::ArgumentNullException("atlas");
    }
}

AtlasRect NoteAtlasCache::Lookup(const Engine::Object& object) {
    const auto found = by_object_.find(object.InstanceId());
    if (found != by_object_.end()) {
        return found->second;
    }
    const AtlasRect rect = LookupByName(object.Name());
    // Stored by id, so the next lookup of this object needs no name; a later change of its name
    // has no effect here.
    by_object_.emplace(object.InstanceId(), rect);
    return rect;
}

AtlasRect NoteAtlasCache::LookupByName(std::string_view name) {
    std::string key(name);
    const auto found = by_name_.find(key);
    if (found != by_name_.end()) {
        return found->second;
    }
    const Engine::Sprite* sprite = atlas_->GetSprite(name);
    if (sprite == nullptr) {
        throw Engine::InvalidOperationException("NoteAtlas is missing the long-note sprite '" + key + "'.");
    }
    Engine::Texture2D* texture = sprite->GetTexture();
    // Checked before anything is stored, so a rejected sprite leaves neither a cache entry nor a
    // changed page.
    if (page_.Get() != nullptr && texture != page_.Get()) {
        throw Engine::InvalidOperationException("Long-note sprites must fit on one NoteAtlas page.");
    }
    page_ = texture;
    const AtlasRect rect = ResolveUV(*sprite);
    by_name_.emplace(std::move(key), rect);
    return rect;
}

// Takes point 0 and the first pair that spans a triangle with it; three such points determine an
// affine map. uv needs an entry for each point of q. Returns false, with rect untouched, if all
// points are on a line or there are fewer than three.
bool NoteAtlasCache::FitAffine(std::span<const Vector2> q, std::span<const Vector2> uv, AtlasRect& rect) {
    for (std::size_t i = 1; i < q.size(); ++i) {
        for (std::size_t j = i + 1; j < q.size(); ++j) {
            const Vector2 a{q[i].x - q[0].x, q[i].y - q[0].y};
            const Vector2 b{q[j].x - q[0].x, q[j].y - q[0].y};
            const float det = a.x * b.y - b.x * a.y;
            // Duplicate or collinear points give a determinant near zero, and dividing by it would
            // blow up the axes.
            if (std::fabs(det) < 1e-6f) {
                continue;
            }
            const Vector2 du{uv[i].x - uv[0].x, uv[i].y - uv[0].y};
            const Vector2 dv{uv[j].x - uv[0].x, uv[j].y - uv[0].y};
            // Solve [du dv] = [U V] [a b] for the axes U and V.
            const float inv = 1.0f / det;
            rect.axis_u = {(du.x * b.y - dv.x * a.y) * inv, (du.y * b.y - dv.y * a.y) * inv};
            rect.axis_v = {(dv.x * a.x - du.x * b.x) * inv, (dv.y * a.x - du.y * b.x) * inv};
            // Chosen so that q[0] maps exactly to uv[0].
            rect.origin = {uv[0].x - rect.axis_u.x * q[0].x - rect.axis_v.x * q[0].y,
                           uv[0].y - rect.axis_u.y * q[0].x - rect.axis_v.y * q[0].y};
            return true;
        }
    }
    return false;
}

AtlasRect NoteAtlasCache::ResolveUV(const Engine::Sprite& sprite) {
    const auto& vertices = sprite.Vertices();
    const Engine::Rect& rect = sprite.GetRect();
    std::vector<Vector2> q(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        // From units around the pivot to pixels, then to a share of the rect: x = 0.5 at 100
        // pixels per unit, with pivot 100 and width 200, gives (50 + 100) / 200 = 0.75.
        q[k] = {(vertices[k].x * sprite.PixelsPerUnit() + sprite.Pivot().x) / rect.width,
                (vertices[k].y * sprite.PixelsPerUnit() + sprite.Pivot().y) / rect.height};
    }
    AtlasRect result;
    if (!FitAffine(q, sprite.UV(), result)) {
        throw Engine::InvalidOperationException("Cannot resolve sprite UVs for '" + sprite.Name() + "'.");
    }
    return result;
}

}  // namespace Lumivane::Gameplay::Render
