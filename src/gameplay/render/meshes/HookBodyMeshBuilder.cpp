/*
 * Writes every registered hook into a shared mesh as a raised top quad with four side walls. Emit
 * sets the sprites once, then for each hook takes its body record, builds a frame on the floor and
 * carries it into the mesh's local space. The list holds plain pointers and Emit reads through
 * them, so a hook must be unregistered before it is destroyed.
 */
#include "gameplay/render/meshes/HookBodyMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/math/Color32.h"
#include "engine/render/Sprite.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/render/meshes/MergedMeshWriter.h"
#include "gameplay/render/meshes/NoteAtlasCache.h"

namespace Lumivane::Gameplay::Render {

using Engine::Vector3;

// A second registration is ignored; otherwise the hook would be written twice.
void HookBodyMeshBuilder::Register(Notes::HookNote& hook) {
    if (std::find(hooks_.begin(), hooks_.end(), &hook) == hooks_.end()) {
        hooks_.push_back(&hook);
    }
}

// An unknown hook is ignored, and erasing keeps the others in order, so they are still written in
// order of registration.
void HookBodyMeshBuilder::Unregister(Notes::HookNote& hook) {
    const auto found = std::find(hooks_.begin(), hooks_.end(), &hook);
    if (found != hooks_.end()) {
        hooks_.erase(found);
    }
}

void HookBodyMeshBuilder::Emit(MergedMeshWriter& writer,
                               NoteAtlasCache& atlas,
                               const Engine::Matrix4x4& world_to_local) {
    Engine::Sprite* body = bodySprite.Get();
    Engine::Sprite* line = lineSprite.Get();
    if (!IsActiveAndEnabled() || hooks_.empty() || body == nullptr || line == nullptr) {
        return;
    }
    writer.SetSprites(atlas.Lookup(*body), atlas.Lookup(*line), false);
    // The pivot is divided by the sprite's size to give a fraction: 50 in a width of 100 becomes
    // 0.5.
    const float pivot_u = body->Pivot().x / body->GetRect().width;
    const float pivot_v = body->Pivot().y / body->GetRect().height;
    // The floor keeps the division by line_width below from meeting zero.
    const float line_width = std::max(lineWorldWidth, 1e-4f);
    for (const Notes::HookNote* hook : hooks_) {
        const Notes::HookBodyRecord& record = hook->Body();
        // Both ends are measured from the pivot with the caps taken off. Length 10, pivot 0.5 and
        // caps 1 and 2 give -4 and 3, a body of 7; caps that use up the length leave nothing to
        // draw.
        const float y0 = record.start_cap - pivot_v * record.length;
        const float y1 = (1.0f - pivot_v) * record.length - record.end_cap;
        if (y0 >= y1) {
            continue;
        }
        // The body lies on the floor: its local x is world x, local y world z, local z world -y.
        Engine::Matrix4x4 frame = Engine::Matrix4x4::Identity();
        frame.SetColumn(0, {1.0f, 0.0f, 0.0f, 0.0f});
        frame.SetColumn(1, {0.0f, 0.0f, 1.0f, 0.0f});
        frame.SetColumn(2, {0.0f, -1.0f, 0.0f, 0.0f});
        frame.SetColumn(3, {record.lane_position.x, record.lane_position.y, record.near, 1.0f});
        const Engine::Matrix4x4 l = world_to_local * frame;
        const Vector3 x_axis = l.MultiplyVector(Vector3::Right());
        // The body's width as measured in the mesh's space, including any scale. Skipping widths
        // near zero also protects the division by b below.
        const float b = std::fabs(bodyWorldWidth) * x_axis.Magnitude();
        if (b <= 1e-4f) {
            continue;
        }
        const Vector3 right = x_axis.Magnitude() <= 1e-5f ? Vector3::Zero() : x_axis.Normalized();
        // The frame turns local -z into world up, so this lifts the top off the floor. It is
        // normalized first, so thickness counts in the mesh's own units whatever the scale.
        const Vector3 back = l.MultiplyVector(Vector3::Back()).Normalized() * thickness;
        // One quad carries the coordinates of both sprites, so it must be as wide as the wider of
        // the two.
        const float q = std::max(b, line_width);
        // Moves the centre line for a pivot off the middle: pivot 0.25 with width 2 shifts it by
        // 0.5.
        const float h = (0.5f - pivot_u) * bodyWorldWidth;
        const Engine::Color32 color{255, 255, 255, Engine::Mathf::ChannelToByte(record.alpha)};
        const float side = record.highlighted ? 1.0f : 0.0f;
        const Vector3 near_centre = l.MultiplyPoint3x4({h, y0, 0.0f});
        const Vector3 far_centre = l.MultiplyPoint3x4({h, y1, 0.0f});
        // Each coordinate runs from 0 to 1 over its own width, centred on 0.5, and passes those
        // limits where the quad is wider. With b 1, line width 2 and q 2, the body's runs from
        // -0.5 to 1.5 and the line's from 0 to 1.
        const float across = q / (2.0f * b);
        const float u = q / (2.0f * line_width);
        const int a = writer.AddBodyVertex(near_centre - right * (q / 2) + back, 0.5f - across,
                                           {0.5f - u, 0.0f}, record.alpha, b, side, color);
        writer.AddBodyVertex(near_centre + right * (q / 2) + back, 0.5f + across, {0.5f + u, 0.0f},
                             record.alpha, b, side, color);
        writer.AddBodyVertex(far_centre - right * (q / 2) + back, 0.5f - across, {0.5f - u, 1.0f},
                             record.alpha, b, side, color);
        writer.AddBodyVertex(far_centre + right * (q / 2) + back, 0.5f + across, {0.5f + u, 1.0f},
                             record.alpha, b, side, color);
        // Relies on the four vertices having been added in a row: near left, near right, far left,
        // far right.
        writer.AddQuad(a, a + 1, a + 2, a + 3);
        // Sides on the edges of the base rectangle, raised by the thickness.
        const Vector3 near_left = near_centre - right * (b / 2);
        const Vector3 near_right = near_centre + right * (b / 2);
        const Vector3 far_left = far_centre - right * (b / 2);
        const Vector3 far_right = far_centre + right * (b / 2);
        // The walls follow the body's width b even where the line makes the top wider. Walls that
        // meet at a corner use the same texture coordinates there, such as 0, 0 at near left.
        writer.AddSideQuad(near_left, far_left, back, {0.0f, 0.0f}, {0.0f, 1.0f}, color);
        writer.AddSideQuad(near_right, far_right, back, {1.0f, 0.0f}, {1.0f, 1.0f}, color);
        writer.AddSideQuad(near_left, near_right, back, {0.0f, 0.0f}, {1.0f, 0.0f}, color);
        writer.AddSideQuad(far_right, far_left, back, {1.0f, 1.0f}, {0.0f, 1.0f}, color);
    }
}

}  // namespace Lumivane::Gameplay::Render
