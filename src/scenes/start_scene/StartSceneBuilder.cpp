/*
 * Creates the start scene's objects in code and wires them together. Register stores a callback
 * that runs Build with the destination scene's name. Build makes the camera, volume and bridge,
 * then the canvas with its pictures, title and button, and last a controller object whose
 * components get pointers to these. That order matters: whatever a component refers to must exist
 * before its fields are filled. The helpers above Build each make one piece, and the bridge's mesh
 * and materials are shared by all its segments.
 */
#include "scenes/start_scene/StartSceneBuilder.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LensDistortion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/start_scene/StartBackgroundBridge.h"
#include "scenes/start_scene/StartBackgroundUI.h"
#include "scenes/start_scene/StartSceneCameraMotion.h"
#include "scenes/start_scene/StartSceneLoader.h"
#include "scenes/start_scene/StartSceneNotice.h"
#include "scenes/start_scene/StartSceneTransition.h"
#include "scenes/start_scene/rendering/StartBackgroundFogVolume.h"

namespace Lumivane::Scenes::StartScene {
namespace {

constexpr Engine::Color kSky{0.07f, 0.08f, 0.13f, 1.0f};
constexpr Engine::Color kFog{0.16f, 0.18f, 0.27f, 1.0f};
constexpr Engine::Color kInk{0.94f, 0.96f, 1.0f, 1.0f};
constexpr Engine::Color kButtonFace{1.0f, 1.0f, 1.0f, 0.14f};
// Equal to the default segmentLength of StartBackgroundBridge::Fields, which BuildBridge relies
// on. If the two differ, gaps or overlaps appear when a segment wraps.
constexpr float kSegmentLength = 7.79f;
constexpr float kDeckHalfWidth = 2.2f;
constexpr float kRailHalfWidth = 0.08f;
constexpr float kRailHeight = 0.9f;

// The parts of a bridge segment, one submesh and one plain opaque colour each, so the fog reads
// their depth.
enum BridgePart { kDeck, kSeam, kRail, kBridgePartCount };

// Indexed by BridgePart, so the rows must keep the order of the enum.
constexpr std::array<Engine::Color, kBridgePartCount> kBridgeColors{{
    {0.20f, 0.23f, 0.33f, 1.0f},
    {0.12f, 0.13f, 0.20f, 1.0f},
    {0.55f, 0.70f, 1.0f, 1.0f},
}};

// Collects the geometry before upload: one vertex list shared by all parts, and one index list per
// part, so that each part can become a submesh of its own.
struct BridgeMesh {
    std::vector<Engine::Vector3> vertices;
    std::array<std::vector<std::uint32_t>, kBridgePartCount> indices;

    // One quad of four corners in order around it.
    void AddQuad(BridgePart part, const std::array<Engine::Vector3, 4>& corners) {
        // Taken before the insert, so it is the index of the quad's first corner. The second quad
        // added starts at 4 and gets the triangles 4, 5, 6 and 4, 6, 7. The corner order decides
        // which way the quad faces.
        const auto first = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), corners.begin(), corners.end());
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices[part].push_back(first + corner);
    }
};

// A deck of planks with a glowing rail on each side and a cross beam at its far end, from z = 0 to
// the segment length.
Engine::Mesh& SegmentMesh() {
    BridgeMesh parts;
    constexpr int kPlanks = 8;
    // 7.79 / 8 = 0.97375 per plank. The deck quad takes the first 90 percent, about 0.876, and the
    // seam fills the remaining 0.097 up to the next plank.
    constexpr float kPlank = kSegmentLength / kPlanks;
    for (int i = 0; i < kPlanks; ++i) {
        const float z0 = kPlank * static_cast<float>(i);
        const float z1 = z0 + kPlank * 0.9f;
        parts.AddQuad(kDeck, {Engine::Vector3{-kDeckHalfWidth, 0, z0},
                              {-kDeckHalfWidth, 0, z1},
                              {kDeckHalfWidth, 0, z1},
                              {kDeckHalfWidth, 0, z0}});
        // Lies 0.01 below the deck, so the gaps between planks read as grooves.
        parts.AddQuad(kSeam, {Engine::Vector3{-kDeckHalfWidth, -0.01f, z1},
                              {-kDeckHalfWidth, -0.01f, z0 + kPlank},
                              {kDeckHalfWidth, -0.01f, z0 + kPlank},
                              {kDeckHalfWidth, -0.01f, z1}});
    }
    // Each side gets a flat strip at rail height along the whole segment, and an upright post in
    // the last 0.1 of it.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * kDeckHalfWidth;
        parts.AddQuad(kRail, {Engine::Vector3{x - kRailHalfWidth, kRailHeight, 0},
                              {x - kRailHalfWidth, kRailHeight, kSegmentLength},
                              {x + kRailHalfWidth, kRailHeight, kSegmentLength},
                              {x + kRailHalfWidth, kRailHeight, 0}});
        parts.AddQuad(kRail, {Engine::Vector3{x, 0, kSegmentLength - 0.1f},
                              {x, kRailHeight, kSegmentLength - 0.1f},
                              {x, kRailHeight, kSegmentLength},
                              {x, 0, kSegmentLength}});
    }
    // The beam joins the two posts across the deck and stands from height 0.9 to 1.02.
    parts.AddQuad(kRail, {Engine::Vector3{-kDeckHalfWidth, kRailHeight, kSegmentLength - 0.1f},
                          {-kDeckHalfWidth, kRailHeight + 0.12f, kSegmentLength - 0.1f},
                          {kDeckHalfWidth, kRailHeight + 0.12f, kSegmentLength - 0.1f},
                          {kDeckHalfWidth, kRailHeight, kSegmentLength - 0.1f}});

    Engine::Mesh& mesh = Engine::Mesh::Create("Bridge Segment");
    const Engine::VertexLayout layout{
        {Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3}};
    const int vertex_count = static_cast<int>(parts.vertices.size());
    mesh.SetVertexBufferParams(vertex_count, layout);
    mesh.SetVertexBufferData(std::span<const Engine::Vector3>(parts.vertices), 0, 0, vertex_count);
    // Joins the parts' indices in enum order into one buffer. The submesh ranges below are counted
    // in the same order and would point at the wrong triangles otherwise.
    std::vector<std::uint32_t> indices;
    for (const auto& part : parts.indices)
        indices.insert(indices.end(), part.begin(), part.end());
    const int index_count = static_cast<int>(indices.size());
    mesh.SetIndexBufferParams(index_count);
    mesh.SetIndexBufferData(indices, 0, 0, index_count);
    mesh.SetSubMeshCount(kBridgePartCount);
    // Each range begins where the one before ended. The deck's 8 quads give 48 indices from 0, the
    // seams 48 from 48, and the rail part's 5 quads 30 from 96.
    int start = 0;
    for (int part = 0; part < kBridgePartCount; ++part) {
        const int count = static_cast<int>(parts.indices[part].size());
        mesh.SetSubMesh(part, {start, count});
        start += count;
    }
    // Comes last, once the vertices and submeshes it measures are in place.
    mesh.RecalculateBounds();
    return mesh;
}

void BuildBridge() {
    Engine::Mesh& mesh = SegmentMesh();
    // One material per submesh, in the same order, so that part i of the mesh is drawn in colour
    // i.
    std::array<Engine::Material*, kBridgePartCount> materials{};
    for (int part = 0; part < kBridgePartCount; ++part) {
        materials[part] = &Engine::Material::Create(Engine::Shader::Find("Unlit/Color"), "Bridge");
        materials[part]->SetMainColor(kBridgeColors[part]);
    }
    Engine::GameObject& bridge = Engine::GameObject::Create("Bridge");
    for (int i = 0; i < StartSceneBuilder::kSegmentCount; ++i) {
        Engine::GameObject& segment =
            Engine::GameObject::Create("Segment " + std::to_string(i), &bridge.GetTransform());
        // The segments start at z = -8, -0.21, 7.58 and 15.37, each beginning where the one before
        // ends.
        segment.GetTransform().SetLocalPosition({0.0f, 0.0f, -8.0f + kSegmentLength * static_cast<float>(i)});
        segment.AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
        segment.AddComponent<Engine::MeshRenderer>().SetSharedMaterials(materials);
    }
    // Added after the segments, because the component collects its children once, in Awake; a
    // segment created later would stay still. With the default fields the first segment wraps
    // after 8 units at 0.2 per second, about 40 s. It lands at 15.16, just where the last segment
    // then ends.
    bridge.AddComponent<StartBackgroundBridge>(StartBackgroundBridge::Fields{});
}

// The scene's one global volume: the height fog over the background, and the lens distortion the
// transition animates (inactive until then).
Engine::Volume& BuildVolume() {
    Engine::VolumeProfile& profile = Engine::VolumeProfile::Create("Start Scene Profile");
    // Added now but switched off, so the profile already holds the effect when the transition
    // needs it and the picture stays undistorted until then.
    profile.Add<Engine::LensDistortion>().SetActive(false);
    auto& fog = profile.Add<Rendering::StartBackgroundFogVolume>();
    fog.density.Override(0.045f);
    fog.heightStart.Override(0.0f);
    fog.heightFalloff.Override(0.12f);
    fog.fogColor.Override(kFog);
    fog.sunShaftDirection.Override({0.0f, 0.15f, 1.0f});
    fog.sunShaftStrength.Override(0.9f);
    fog.sunShaftFalloff.Override(10.0f);
    Engine::Volume& volume = Engine::GameObject::Create("Post Volume").AddComponent<Engine::Volume>();
    volume.SetProfile(&profile);
    return volume;
}

// Creates a picture that ignores the pointer. When the sprite cannot be loaded, the image is
// disabled instead of showing a plain rectangle, but its object stays, so the spins, pulses and
// transition that refer to it still have a target.
Engine::Image& Picture(std::string_view name,
                       Engine::Transform& parent,
                       std::string_view location,
                       Engine::Vector2 position,
                       Engine::Vector2 size,
                       Engine::Color color = {1, 1, 1, 1}) {
    Engine::Image& image = Engine::RectTransform::CreateChild(name, parent, position, size)
                               .GetGameObject()
                               .AddComponent<Engine::Image>();
    image.SetRaycastTarget(false);
    image.SetColor(color);
    if (Engine::Sprite* sprite = Engine::Resources::LoadPackageSprite("Lumivane", location))
        image.SetSprite(sprite);
    else
        image.SetEnabled(false);
    return image;
}

}  // namespace

void StartSceneBuilder::Register(std::string_view destination) {
    Engine::SceneRegistry::Register(
        std::string(GameFlow::SceneNames::StartScene),
        [destination = std::string(destination)](Engine::Scene) { Build(destination); });
}

void StartSceneBuilder::Build(std::string_view destination) {
    Engine::GameObject& camera_object = Engine::GameObject::Create("Main Camera");
    camera_object.GetTransform().SetLocalPosition({0.0f, 1.7f, -10.0f});
    camera_object.GetTransform().SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
    Engine::Camera& camera = camera_object.AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(kSky);
    camera.SetFieldOfView(55.0f);
    camera.SetClipPlanes(0.1f, 120.0f);
    // The fog and the lens distortion are post-processing effects of the volume, so the camera has
    // to render that stage to show them.
    camera.SetRenderPostProcessing(true);
    camera_object.AddComponent<StartSceneCameraMotion>(StartSceneCameraMotion::Fields{});
    Engine::Volume& volume = BuildVolume();
    BuildBridge();
    Engine::GameObject::Create("Event System").AddComponent<Engine::EventSystem>();

    Engine::Canvas& canvas = Engine::Canvas::CreateOverlay("Start Canvas");
    Engine::Transform& root = canvas.GetGameObject().GetTransform();
    Engine::RectTransform& decorations = Engine::RectTransform::CreateChild("Decorations", root, {}, {});
    decorations.StretchToParent();
    Engine::CanvasGroup& decorative_group = decorations.GetGameObject().AddComponent<Engine::CanvasGroup>();
    // Keeps the whole decorative group from catching pointer input, including the title, which
    // does not go through Picture.
    decorative_group.SetBlocksRaycasts(false);

    Engine::Image& outer =
        Picture("Ring Outer", decorations, kRingLocation, {0, 60}, {760, 760}, {1, 1, 1, 0.55f});
    Engine::Image& inner =
        Picture("Ring Inner", decorations, kRingLocation, {0, 60}, {520, 520}, {0.6f, 0.8f, 1, 0.7f});
    Engine::Image& triangle_left = Picture("Triangle Left", decorations, kTriangleLocation, {-560, -220},
                                           {150, 150}, {0.7f, 0.85f, 1, 0.8f});
    Engine::Image& triangle_right = Picture("Triangle Right", decorations, kTriangleLocation, {600, 260},
                                            {110, 110}, {1, 0.85f, 0.95f, 0.8f});
    Engine::Image& polygon = Picture("Polygon", decorations, kPolygonLocation, {0, 60}, {300, 300});
    Engine::Label& title = Engine::Label::CreateChild("Title", decorations, {0, 300}, {1400, 200}, 150);
    title.SetText("Lumivane");
    title.SetColor(kInk);

    // A child of the canvas root, not of the decorations, so the group's fade, scale and raycast
    // setting do not touch it. It sits 60 units in from the bottom right corner.
    Engine::RectTransform& button_rect =
        Engine::RectTransform::CreateChild("Notice", root, {-60, 60}, {280, 100}, {1, 0}, {1, 0});
    Engine::Graphic& face = button_rect.GetGameObject().AddComponent<Engine::Graphic>();
    face.SetColor(kButtonFace);
    Engine::Button& notice_button = button_rect.GetGameObject().AddComponent<Engine::Button>();
    // The button uses the translucent face as its target graphic, so the face must be created
    // first.
    notice_button.SetTargetGraphic(&face);
    Engine::Label::CreateChild("Notice Label", button_rect, {}, {280, 100}, 44).SetText("Notice");

    Engine::GameObject& controller = Engine::GameObject::Create("Start Scene Controller");
    controller.AddComponent<StartSceneLoader>();
    StartBackgroundUI::Fields ui;
    // Rows are target, degrees per second and axis. The rings turn in opposite directions, the
    // outer one in 60 s and the inner one in 36 s.
    ui.spins = {{&outer.GetTransform(), 6.0f, {0, 0, 1}},
                {&inner.GetTransform(), -10.0f, {0, 0, 1}},
                {&triangle_left.GetTransform(), 14.0f, {0, 0, 1}},
                {&triangle_right.GetTransform(), -18.0f, {0, 0, 1}}};
    // Rows are target, amplitude, cycles per second and phase. The triangles differ in speed and
    // phase, so they do not swell together: the left one takes 2 s per cycle, the right one about
    // 2.2 s. Pulses and intro items both write the local scale, so a target should be in only one
    // of the two lists; the triangles are in this one alone.
    ui.pulses = {{&triangle_left.GetTransform(), 0.08f, 0.5f, 0.25f},
                 {&triangle_right.GetTransform(), 0.08f, 0.45f, 0.6f}};
    // Rows are target, delay, duration, starting scale and offset. The title ends at 0.85 s, the
    // polygon and the button at 1.1 s. The button's 0 means that it is not scaled, and the
    // polygon's empty offset that it does not slide.
    ui.introItems = {{&title.GetGameObject(), 0.15f, 0.7f, 1.08f, {0, -40}},
                     {&polygon.GetGameObject(), 0.3f, 0.8f, 0.8f, {}},
                     {&button_rect.GetGameObject(), 0.6f, 0.5f, 0.0f, {0, -30}}};
    ui.decorativeGroup = &decorative_group;
    controller.AddComponent<StartBackgroundUI>(std::move(ui));
    // Added before the transition, which takes a pointer to it.
    StartSceneNotice& notice =
        controller.AddComponent<StartSceneNotice>(StartSceneNotice::Fields{&notice_button});
    StartSceneTransition::Fields transition;
    transition.destinationScene = std::string(destination);
    // These casts are unchecked: the title and the polygon must stay on objects whose transform is
    // a RectTransform.
    transition.title = static_cast<Engine::RectTransform*>(&title.GetTransform());
    transition.polygon = static_cast<Engine::RectTransform*>(&polygon.GetTransform());
    transition.notice = &notice;
    transition.postVolume = &volume;
    controller.AddComponent<StartSceneTransition>(std::move(transition));
}

}  // namespace Lumivane::Scenes::StartScene
