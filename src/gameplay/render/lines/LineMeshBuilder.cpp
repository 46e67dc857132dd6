/*
 * Gathers world-space line segments as four-vertex quads in the object's local space and uploads
 * them to one mesh. A write runs BeginWrite, then AddLine per segment, then EndWrite, and
 * BeginWrite refuses until Start has made the mesh. The matrix taken in BeginWrite serves both
 * AddLine and GrowBounds, so the object must not move between them, or the vertices and their box
 * would disagree. EndWrite uploads the lists and sets a box that allows for the width the shader
 * adds.
 */
#include "gameplay/render/lines/LineMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Lumivane::Gameplay::Render {

using Engine::Vector3;

namespace {

constexpr float kReferenceScreenHeight = 1080.0f;
constexpr const char* kTapValues[] = {"_CloseEndZ", "_FarEndZ", "_CounterParallaxStrength",
                                      "_DisableCounterParallax"};

}  // namespace

// Clamping the ramp gives the flat part: depth 40 yields 5, cut to 1, while depth 85 yields 5 / 10
// = 0.5.
float LineMeshBuilder::Fade(float depth) {
    return depth < 0.0f ? 0.0f : Engine::Mathf::Clamp01((90.0f - depth) / 10.0f);
}

Engine::Mesh* LineMeshBuilder::GetMesh() const {
    return mesh_.Get();
}

void LineMeshBuilder::Start() {
    Engine::Shader* shader = lineShader.Get();
    if (shader == nullptr) {
        Engine::Log::Error("Line shader is not assigned.", this);
        // Returning here leaves the mesh handle empty, and BeginWrite, EndWrite and Clear all test
        // for that.
        SetEnabled(false);
        return;
    }
    Engine::Mesh& mesh = Engine::Mesh::Create(GetGameObject().Name());
    mesh.MarkDynamic();
    mesh_ = &mesh;
    GetGameObject().AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
    Engine::MeshRenderer& renderer = GetGameObject().AddComponent<Engine::MeshRenderer>();
    renderer_ = &renderer;
    std::vector<Engine::Material*> materials;
    for (const MaterialSpec& spec : CreateMaterials()) {
        Engine::Material& material = Engine::Material::Create(shader, spec.name);
        material.SetRenderQueue(spec.render_queue);
        material.SetFloat("_LineWidth", spec.line_width);
        material.SetFloat("_LineAlpha", spec.line_alpha);
        material.SetFloat("_ReferenceScreenHeight", kReferenceScreenHeight);
        if (!spec.disabled_pass.empty()) {
            material.SetShaderPassEnabled(spec.disabled_pass, false);
        }
        // GrowBounds needs only the widest material, since one box has to hold every submesh.
        widest_ = std::max(widest_, spec.line_width);
        materials.push_back(&material);
        materials_.emplace_back(&material);
    }
    renderer.SetSharedMaterials(materials);
    // List k is drawn with material k, so the submesh given to AddLine must be below the number of
    // specs from CreateMaterials.
    indices_.resize(materials.size());
    // An OnEnable or OnDisable that ran before this point found no renderer to switch, so the
    // present state is applied here.
    renderer.SetEnabled(Enabled());
}

void LineMeshBuilder::OnEnable() {
    if (Engine::MeshRenderer* renderer = renderer_.Get()) {
        renderer->SetEnabled(true);
    }
}

void LineMeshBuilder::OnDisable() {
    if (Engine::MeshRenderer* renderer = renderer_.Get()) {
        renderer->SetEnabled(false);
    }
}

// The mesh and materials were created in Start for this object alone, so they are destroyed with
// it; a handle that no longer resolves is skipped.
void LineMeshBuilder::OnDestroy() {
    if (Engine::Mesh* mesh = mesh_.Get()) {
        Engine::Object::Destroy(*mesh);
    }
    for (const auto& material : materials_) {
        if (Engine::Material* m = material.Get()) {
            Engine::Object::Destroy(*m);
        }
    }
}

// Empties the mesh but not the lists, so VertexCount and Vertices still report the last write
// until the next BeginWrite. Resetting built_ keeps a following empty EndWrite from clearing
// again.
void LineMeshBuilder::Clear() {
    built_ = false;
    if (Engine::Mesh* mesh = mesh_.Get()) {
        mesh->Clear();
    }
}

// Tried at each BeginWrite until the tap material is set, then done once; values changed on that
// material afterwards do not reach the lines.
void LineMeshBuilder::CopyTapValues() {
    const Engine::Material* tap = tapMaterial.Get();
    if (copied_ || tap == nullptr) {
        return;
    }
    for (const auto& material : materials_) {
        if (Engine::Material* m = material.Get()) {
            for (const char* name : kTapValues) {
                m->SetFloat(name, tap->GetFloat(name));
            }
        }
    }
    copied_ = true;
}

// On false the caller must not go on to AddLine, because the index lists do not exist before Start
// has sized them.
bool LineMeshBuilder::BeginWrite() {
    if (mesh_.Get() == nullptr) {
        return false;
    }
    CopyTapValues();
    vertices_.clear();
    for (auto& list : indices_) {
        list.clear();
    }
    world_to_local_ = GetTransform().WorldToLocalMatrix();
    return true;
}

void LineMeshBuilder::AddLine(Vector3 a,
                              Engine::Color32 color_a,
                              Vector3 b,
                              Engine::Color32 color_b,
                              int submesh) {
    const Vector3 la = world_to_local_.MultiplyPoint3x4(a);
    const Vector3 lb = world_to_local_.MultiplyPoint3x4(b);
    // Both vertices of an end share its position until the shader moves them apart. Vertices 0 and
    // 3 carry side -1, 1 and 2 side +1, so 0, 1, 2, 3 goes round the quad and the two triangles
    // share the diagonal 0 to 2. With 8 vertices already present the indices are 8, 9, 10, 8, 10,
    // 11.
    const auto s = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back({la, {lb.x, lb.y, lb.z, -1.0f}, {1.0f, 0.0f}, color_a});
    vertices_.push_back({la, {lb.x, lb.y, lb.z, 1.0f}, {1.0f, 0.0f}, color_a});
    vertices_.push_back({lb, {la.x, la.y, la.z, 1.0f}, {-1.0f, 0.0f}, color_b});
    vertices_.push_back({lb, {la.x, la.y, la.z, -1.0f}, {-1.0f, 0.0f}, color_b});
    auto& list = indices_[static_cast<std::size_t>(submesh)];
    for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
        list.push_back(s + k);
    }
}

void LineMeshBuilder::EndWrite() {
    Engine::Mesh* mesh = mesh_.Get();
    if (mesh == nullptr) {
        return;
    }
    // With no lines this time, geometry from an earlier write must go or it would stay on screen;
    // built_ limits that to one Clear however many empty frames follow.
    if (vertices_.empty()) {
        if (built_) {
            mesh->Clear();
            built_ = false;
        }
        return;
    }
    const int count = static_cast<int>(vertices_.size());
    mesh->SetVertexBufferParams(count, LineVertex::Layout());
    mesh->SetVertexBufferData(std::span<const LineVertex>(vertices_), 0, 0, count);
    int total = 0;
    for (const auto& list : indices_) {
        total += static_cast<int>(list.size());
    }
    mesh->SetIndexBufferParams(std::max(total, 1));
    mesh->SetSubMeshCount(static_cast<int>(indices_.size()));
    Vector3 min = vertices_.front().position;
    Vector3 max = min;
    for (const LineVertex& v : vertices_) {
        min = Vector3::Min(min, v.position);
        max = Vector3::Max(max, v.position);
    }
    Engine::Bounds bounds = Engine::Bounds::FromMinMax(min, max);
    int start = 0;
    // The lists are packed end to end in one index buffer: sizes 6 and 12 give ranges starting at
    // 0 and 6. Indices count from the start of the shared vertex buffer, so each submesh names the
    // full vertex count and the same box.
    for (std::size_t k = 0; k < indices_.size(); ++k) {
        const int n = static_cast<int>(indices_[k].size());
        mesh->SetIndexBufferData(indices_[k], 0, start, n);
        Engine::SubMeshDescriptor sub(start, n);
        sub.vertex_count = count;
        sub.bounds = bounds;
        mesh->SetSubMesh(static_cast<int>(k), sub);
        start += n;
    }
    // Pixels can be turned into units only through a camera; without one the box of the bare end
    // points is used.
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        GrowBounds(*camera, bounds.center, bounds.extents);
    } else {
        mesh->SetBounds(bounds);
    }
    built_ = true;
}

void LineMeshBuilder::GrowBounds(const Engine::Camera& camera, Vector3 centre, Vector3 extents) {
    // The shader widens lines in screen space, so the box grows by the widest line's half width
    // in pixels, turned into units at the box's farthest view depth.
    const Engine::Matrix4x4 view = camera.WorldToCameraMatrix();
    // Only the third row is needed, as it gives view z, which is negative in front of the camera.
    // A centre at z -20 with a reach r of 5 along the view has its farthest depth at 5 + 20 = 25.
    const Engine::Matrix4x4 m = view * GetTransform().LocalToWorldMatrix();
    const float zc = m(2, 0) * centre.x + m(2, 1) * centre.y + m(2, 2) * centre.z + m(2, 3);
    const float r =
        std::fabs(m(2, 0)) * extents.x + std::fabs(m(2, 1)) * extents.y + std::fabs(m(2, 2)) * extents.z;
    const float far_depth = std::max(0.0f, r - zc);
    const float origin_depth = std::max(0.0f, -view(2, 3));
    const float height = camera.PixelHeight() < 2 ? 1.0f : static_cast<float>(camera.PixelHeight());
    const float width = camera.PixelWidth() < 2 ? 1.0f : static_cast<float>(camera.PixelWidth());
    // Half the widest line in real pixels, scaled by the root of the world origin's depth over the
    // far depth, at least 0.5, plus one spare pixel. Width 4 at height 1080 with equal depths
    // gives 2 + 1 = 3; a far depth four times the origin's gives 1 + 1 = 2. The 0.001 floor keeps
    // the division finite.
    const float pad = std::max(widest_ * 0.5f * height / kReferenceScreenHeight *
                                   std::sqrt(origin_depth / std::max(far_depth, 0.001f)),
                               0.5f) +
                      1.0f;
    const Engine::Matrix4x4 projection = camera.ProjectionMatrix();
    // One pixel spans 2 * depth / (projection scale * pixel count) units at that depth: pad 3,
    // depth 10, scale 1 and width 1920 give 60 / 1920 = 0.03125.
    const float sx = 2.0f * far_depth * pad / (std::fabs(projection(0, 0)) * width);
    const float sy = 2.0f * far_depth * pad / (std::fabs(projection(1, 1)) * height);
    const Engine::Matrix4x4 to_local = world_to_local_ * camera.CameraToWorldMatrix();
    const Vector3 x = to_local.MultiplyVector({sx, 0.0f, 0.0f});
    const Vector3 y = to_local.MultiplyVector({0.0f, sy, 0.0f});
    // An offset of pad pixels in any screen direction traces an ellipse with half axes x and y;
    // the root of the summed squares is its reach along each local axis.
    extents += Vector3{std::sqrt(x.x * x.x + y.x * y.x), std::sqrt(x.y * x.y + y.y * y.y),
                       std::sqrt(x.z * x.z + y.z * y.z)};
    Engine::Bounds bounds;
    bounds.center = centre;
    bounds.extents = extents;
    mesh_.Get()->SetBounds(bounds);
}

}  // namespace Lumivane::Gameplay::Render
