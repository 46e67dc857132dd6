/*
 * Lets base cameras render below screen resolution and stretches their shared picture over the
 * screen. Awake builds an output camera and a textured quad on a layer of their own, and Refresh
 * then keeps everything in step: the target's size, where the base cameras draw, the quad's width,
 * and the output camera's depth and enabled state. Refresh runs on each change and again in
 * LateUpdate. Objects are held through weak handles and looked up before use, since they may be
 * destroyed elsewhere.
 */
#include "engine/render/HybridCameraCompositor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

// Far below any scene, so that no other camera sees the quad even without the layer mask.
constexpr Vector3 kOutputPosition{0.0f, -100000.0f, 0.0f};

// Must match the layout declared in OutputQuad: three position floats, then four for the texture
// coordinate, with no padding.
struct QuadVertex {
    float x, y, z;
    float u, v, s, t;
};

Mesh& OutputQuad() {
    // A 2 x 2 quad facing the output camera (which looks down +z), stretched to the aspect by the
    // object's scale.
    const std::array<QuadVertex, 4> vertices = {{{-1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                                                 {1.0f, -1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f},
                                                 {1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
                                                 {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}}};
    // Both triangles run clockwise with x to the right and y up, so they face the same way.
    const std::array<std::uint32_t, 6> indices = {0, 2, 1, 0, 3, 2};
    Mesh& mesh = Mesh::Create("Compositor Output");
    const VertexLayout layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                              {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 4}};
    mesh.SetVertexBufferParams(4, layout);
    mesh.SetVertexBufferData(std::span<const QuadVertex>(vertices), 0, 0, 4);
    mesh.SetIndexBufferParams(6);
    mesh.SetIndexBufferData(indices, 0, 0, 6);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, 6});
    return mesh;
}

}  // namespace

void HybridCameraCompositor::Awake() {
    GameObject& output = GameObject::Create("Compositor Output", &GetTransform());
    output.SetLayer(kOutputLayer);
    output.GetTransform().SetPosition(kOutputPosition);
    Camera& camera = output.AddComponent<Camera>();
    // A half height of 1 matches the quad, whose corners lie at y -1 and 1, so it fills the view
    // vertically. Its local z of 1 falls between the clip planes at 0.1 and 10.
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1.0f);
    camera.SetClipPlanes(0.1f, 10.0f);
    camera.SetCullingMask(1u << kOutputLayer);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    // Stays off until Refresh finds both a reduced scale and a live base camera.
    camera.SetEnabled(false);
    output_camera_ = camera;

    GameObject& quad = GameObject::Create("Compositor Quad", &output.GetTransform());
    quad.SetLayer(kOutputLayer);
    quad.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    quad_ = quad;
    Mesh& mesh = OutputQuad();
    mesh_ = mesh;
    quad.AddComponent<MeshFilter>().SetSharedMesh(&mesh);
    Material& material = Material::Create(Shader::Find("Unlit/Texture"), "Compositor Output");
    material_ = material;
    quad.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
}

void HybridCameraCompositor::AddBaseCamera(Camera& camera) {
    // Removes the output layer from the camera's mask, so that it does not draw the quad showing
    // its own target.
    camera.SetCullingMask(camera.CullingMask() & ~(1u << kOutputLayer));
    base_cameras_.emplace_back(camera);
    Refresh();
}

void HybridCameraCompositor::SetBaseCameraRenderScale(float scale) {
    // NaN is handled first because std::clamp would let it through. The lower limit keeps the
    // scale above zero.
    render_scale_ = std::isnan(scale) ? 1.0f : std::clamp(scale, 1e-3f, 1.0f);
    Refresh();
}

void HybridCameraCompositor::LateUpdate() {
    // Picks up changes made during the frame, such as a resized screen, a new camera depth or a
    // destroyed base camera.
    Refresh();
}

void HybridCameraCompositor::Refresh() {
    Camera* output = output_camera_.Get();
    if (output == nullptr)
        return;
    const bool scaled = render_scale_ < 1.0f;
    RenderTarget* target = target_.Get();
    if (scaled) {
        // A 1920 x 1080 screen at scale 0.5 gives 960 x 540. At least one pixel is kept each way,
        // however small the product.
        const int width = std::max(1, static_cast<int>(std::nearbyint(Screen::Width() * render_scale_)));
        const int height = std::max(1, static_cast<int>(std::nearbyint(Screen::Height() * render_scale_)));
        if (target == nullptr) {
            target = &RenderTarget::Create("Compositor Target", width, height);
            target_ = *target;
        } else if (target->Width() != width || target->Height() != height) {
            target->Resize(width, height);
        }
        if (Material* material = material_.Get())
            material->SetMainTexture(target);
        if (GameObject* quad = quad_.Get())
            quad->GetTransform().SetLocalScale({output->Aspect(), 1.0f, 1.0f});
    }
    // The first live camera sets the depth whatever its sign; later ones can only raise it.
    // Starting the maximum from 0 would place the output too late when all base cameras have
    // negative depths, for example -5.
    float depth = 0.0f;
    bool any = false;
    for (const WeakHandle<Camera>& handle : base_cameras_) {
        if (Camera* camera = handle.Get()) {
            // At full scale the cameras go back to drawing straight to the screen, while the
            // target is kept for the next time the scale drops.
            camera->SetTargetTexture(scaled ? target : nullptr);
            depth = any ? std::max(depth, camera->Depth()) : camera->Depth();
            any = true;
        }
    }
    // Right after the last base camera, before anything drawn over them.
    if (output->Depth() != depth + 0.001f)
        output->SetDepth(depth + 0.001f);
    output->SetEnabled(scaled && any);
}

// Base cameras outlive this component, so they are returned to the screen before the target they
// draw into is destroyed.
void HybridCameraCompositor::OnDestroy() {
    for (const WeakHandle<Camera>& handle : base_cameras_) {
        if (Camera* camera = handle.Get())
            camera->SetTargetTexture(nullptr);
    }
    if (RenderTarget* target = target_.Get())
        Object::Destroy(*target);
    if (Material* material = material_.Get())
        Object::Destroy(*material);
    if (Mesh* mesh = mesh_.Get())
        Object::Destroy(*mesh);
}

}  // namespace Engine
