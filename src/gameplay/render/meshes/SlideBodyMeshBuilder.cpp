#include "gameplay/render/meshes/SlideBodyMeshBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/render/meshes/MergedMeshWriter.h"
#include "gameplay/render/meshes/NoteAtlasCache.h"

namespace Lumivane::Gameplay::Render {

using Engine::Vector3;

void SlideBodyMeshBuilder::Register(Notes::SlideNote& slide) {
    if (std::find(slides_.begin(), slides_.end(), &slide) == slides_.end()) {
        slides_.push_back(&slide);
    }
}

void SlideBodyMeshBuilder::Unregister(Notes::SlideNote& slide) {
    const auto found = std::find(slides_.begin(), slides_.end(), &slide);
    if (found != slides_.end()) {
        slides_.erase(found);
    }
}

void SlideBodyMeshBuilder::Emit(MergedMeshWriter& writer,
                                NoteAtlasCache& atlas,
                                const Engine::Matrix4x4& world_to_local) {
    Engine::Sprite* body = bodyTexture.Get();
    Engine::Sprite* line = lineTexture.Get();
    if (!IsActiveAndEnabled() || slides_.empty() || body == nullptr || line == nullptr) {
        return;
    }
    writer.SetSprites(atlas.Lookup(*body), atlas.Lookup(*line), true);
    for (const Notes::SlideNote* slide : slides_) {
        EmitSlide(writer, *slide, world_to_local);
    }
}

void SlideBodyMeshBuilder::EmitSlide(MergedMeshWriter& writer,
                                     const Notes::SlideNote& slide,
                                     const Engine::Matrix4x4& world_to_local) {
    const auto& points = slide.EdgePoints();
    const auto& coordinates = slide.EdgeCoordinates();
    const int row_count = static_cast<int>(points.size() / 2);
    if (row_count < 2) {
        return;
    }
    const Notes::SlideBodyRecord& record = slide.Body();
    const Engine::Matrix4x4 l =
        world_to_local * Engine::Matrix4x4::TRS({record.origin.x, record.origin.y, record.depth},
                                                record.rotation, Vector3::One());
    const Vector3 up = l.MultiplyVector(Vector3::Up()).Normalized() * thickness;
    const bool sides = up.SqrMagnitude() > 1e-8f;
    const Vector3 right_axis = l.MultiplyVector(Vector3::Right()).Normalized();
    const Engine::Color32 color = Engine::Color32::FromColor(record.color);
    const float side_value = record.highlighted ? 1.0f : 0.0f;
    const float body_width = std::max(slide.BodyWidth(), 1e-4f);
    const auto left = [&](int row) { return l.MultiplyPoint3x4(points[static_cast<std::size_t>(2 * row)]); };
    const auto right = [&](int row) {
        return l.MultiplyPoint3x4(points[static_cast<std::size_t>(2 * row + 1)]);
    };
    if (static_cast<int>(rows_.size()) < row_count) {
        const std::size_t size = std::bit_ceil(static_cast<unsigned>(row_count));
        rows_.resize(size);
        depths_.resize(size);
    }
    // The window test needs only each left point's local depth, the same sum that
    // MultiplyPoint3x4 forms for z; rows outside the window are never transformed in full.
    for (int row = 0; row < row_count; ++row) {
        const Vector3 p = points[static_cast<std::size_t>(2 * row)];
        depths_[static_cast<std::size_t>(row)] = l(2, 0) * p.x + l(2, 1) * p.y + l(2, 2) * p.z + l(2, 3);
    }
    const auto pair_in_window = [&](int row) {
        const float a = depths_[static_cast<std::size_t>(row)];
        const float b = depths_[static_cast<std::size_t>(row + 1)];
        return std::max(a, b) >= MinDepth && std::min(a, b) <= MaxDepth;
    };

    std::fill_n(rows_.begin(), row_count, -1);
    for (int row = 0; row + 1 < row_count; ++row) {
        if (pair_in_window(row)) {
            rows_[static_cast<std::size_t>(row)] = 0;
            rows_[static_cast<std::size_t>(row + 1)] = 0;
        }
    }
    for (int row = 0; row < row_count; ++row) {
        if (rows_[static_cast<std::size_t>(row)] < 0) {
            continue;
        }
        const Vector3 lp = left(row);
        const Vector3 rp = right(row);
        float o = (lp - rp).Magnitude();
        Vector3 direction;
        if (o > 1e-4f) {
            direction = (lp - rp) / o;
        } else {
            direction = right_axis;
            o = 1e-4f;
        }
        const float q = std::max(o, body_width);
        const Vector3 centre = (lp + rp) * 0.5f;
        const float v = coordinates[static_cast<std::size_t>(2 * row)].y;
        const float across = q / (2.0f * o);
        const float u = q / (2.0f * body_width);
        const int first = writer.AddBodyVertex(centre + direction * (q / 2) + up, 0.5f - across,
                                               {0.5f - u, v}, 0.6f, o, side_value, color);
        writer.AddBodyVertex(centre - direction * (q / 2) + up, 0.5f + across, {0.5f + u, v}, 0.6f, o,
                             side_value, color);
        if (sides) {
            writer.AddSideVertex(lp, 0.0f, v, 0.0f, color);
            writer.AddSideVertex(lp + up, 0.0f, v, 1.0f, color);
            writer.AddSideVertex(rp, 1.0f, v, 0.0f, color);
            writer.AddSideVertex(rp + up, 1.0f, v, 1.0f, color);
        }
        rows_[static_cast<std::size_t>(row)] = first;
    }
    // Side vertices of a row follow its two body vertices: left, left raised, right, right raised.
    const auto side = [](int first, int k) { return first + 2 + k; };
    for (int row = 0; row + 1 < row_count; ++row) {
        if (!pair_in_window(row)) {
            continue;
        }
        const int a = rows_[static_cast<std::size_t>(row)];
        const int b = rows_[static_cast<std::size_t>(row + 1)];
        writer.AddQuad(a, a + 1, b, b + 1);
        if (sides) {
            writer.AddSideQuadIndices(side(a, 0), side(b, 0), side(a, 1), side(b, 1));
            writer.AddSideQuadIndices(side(b, 2), side(a, 2), side(b, 3), side(a, 3));
        }
    }
    if (sides) {
        // Caps close the segment's ends, only where the end row was written.
        if (const int first = rows_[0]; first >= 0) {
            writer.AddSideQuadIndices(side(first, 2), side(first, 0), side(first, 3), side(first, 1));
        }
        if (const int last = rows_[static_cast<std::size_t>(row_count - 1)]; last >= 0) {
            writer.AddSideQuadIndices(side(last, 0), side(last, 2), side(last, 1), side(last, 3));
        }
    }
}

}  // namespace Lumivane::Gameplay::Render
