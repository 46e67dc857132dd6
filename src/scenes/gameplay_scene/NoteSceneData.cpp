/*
 * Builds the assets and scene objects that notes are drawn with and hands them to the render
 * service. The atlas, materials and slide node meshes sit behind weak handles in one process-wide
 * struct, so a later scene reuses them, or makes them again if one was destroyed. The note
 * templates hold only builder functions, which read that struct each time they run; the assets
 * therefore have to exist before a template is instantiated, and Populate sees to that before it
 * touches the service. Pool parents and mesh builders, by contrast, are created anew under the
 * root on each call.
 */
#include "scenes/gameplay_scene/NoteSceneData.h"

#include <array>
#include <string_view>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/SpriteAtlasLoader.h"
#include "gameplay/render/lines/BeatLineMeshBuilder.h"
#include "gameplay/render/lines/SyncLineMeshBuilder.h"
#include "gameplay/render/meshes/HookBodyMeshBuilder.h"
#include "gameplay/render/meshes/SlideBodyMeshBuilder.h"
#include "gameplay/render/views/HookNodeView.h"
#include "gameplay/render/views/RenderService.h"
#include "gameplay/render/views/SlideNodeView.h"
#include "scenes/gameplay_scene/NoteShaders.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

namespace Render = Gameplay::Render;

constexpr std::string_view kPackage = "Lumivane";
constexpr std::string_view kAtlasLocation = "Notes/NoteAtlas";
// Sprites are drawn in their x-y plane; turned a quarter about x they lie on the note plane, with
// the sprite's up along the track (world z).
const Engine::Quaternion kFlat = Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
// Node sprites sit on the hook bodies, whose top face is this high.
constexpr float kNodeLift = 0.05f;
// Short notes lie just above the long-note bodies, so the depth their second pass writes keeps a
// body behind a note from being drawn over it.
constexpr float kShortNoteLift = 0.06f;

// The process-wide note assets; remade when one of them has been destroyed.
struct NoteAssets {
    Engine::WeakHandle<Engine::SpriteAtlas> atlas;
    Engine::WeakHandle<Engine::Material> note;
    Engine::WeakHandle<Engine::Material> slide_node;
    Engine::WeakHandle<Engine::Material> judge_line;
    Engine::WeakHandle<Engine::Material> track;
    Engine::WeakHandle<Engine::Material> long_note;
    Engine::WeakHandle<Engine::Mesh> tip_mesh;
    Engine::WeakHandle<Engine::Mesh> mid_mesh;

    // The handles keep nothing alive, so each one is asked again here. A single null makes this
    // false, and Populate then has MakeAssets replace the whole set, not just the lost asset. A
    // handle added to the struct belongs in this test too, or its loss would go unnoticed.
    bool Complete() const {
        return atlas.Get() != nullptr && note.Get() != nullptr && slide_node.Get() != nullptr &&
               judge_line.Get() != nullptr && track.Get() != nullptr && long_note.Get() != nullptr &&
               tip_mesh.Get() != nullptr && mid_mesh.Get() != nullptr;
    }
};

NoteAssets& Assets() {
    static NoteAssets assets;
    return assets;
}

// Dereferences the atlas handle unchecked, so the atlas must already be stored in Assets(). A name
// the atlas lacks throws, which lets callers take the address of the result without a null test.
Engine::Sprite& AtlasSprite(std::string_view name) {
    Engine::Sprite* sprite = Assets().atlas.Get()->GetSprite(name);
    if (sprite == nullptr)
        throw Engine::InvalidDataException("The note atlas has no sprite \"" + std::string(name) + "\".");
    return *sprite;
}

// A flat quad on the note plane with the sprite's size and atlas UVs, for the slide node meshes
// (their shader reads the renderer's tint).
Engine::Mesh& FlatQuad(const Engine::Sprite& sprite) {
    struct Vertex {
        Engine::Vector3 position;
        Engine::Vector2 uv;
    };
    std::array<Vertex, 4> vertices{};
    for (int corner = 0; corner < 4; ++corner) {
        const Engine::Vector2 point = sprite.Vertices()[corner];
        // The sprite's y becomes z, which does in the vertices what the kFlat rotation does for
        // sprite renderers, and the lift is baked in as well. A corner at (0.5, -0.2) ends up at
        // (0.5, 0.06, -0.2).
        vertices[corner] = {{point.x, kShortNoteLift, point.y}, sprite.UV()[corner]};
    }
    Engine::Mesh& mesh = Engine::Mesh::Create(sprite.Name());
    mesh.SetVertexBufferParams(
        4, {{Engine::VertexAttribute::Position, Engine::VertexAttributeFormat::Float32, 3},
            {Engine::VertexAttribute::TexCoord0, Engine::VertexAttributeFormat::Float32, 2}});
    mesh.SetVertexBufferData(std::span<const Vertex>(vertices), 0, 0, 4);
    const std::array<std::uint32_t, 6>& triangles = sprite.Triangles();
    mesh.SetIndexBufferParams(6);
    mesh.SetIndexBufferData(triangles, 0, 0, 6);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, 6});
    mesh.RecalculateBounds();
    return mesh;
}

// The order of steps matters. The atlas handle is stored first because AtlasSprite reads it, and
// the note material gets its values before the slide node material is copied from it. If a sprite
// lookup throws on a first run, the mesh handles assigned last are still unset, so Complete stays
// false and the next Populate starts over.
void MakeAssets() {
    NoteAssets& assets = Assets();
    Engine::SpriteAtlas& atlas = Engine::SpriteAtlasLoader::Load(kPackage, kAtlasLocation);
    assets.atlas = &atlas;
    // A mesh renderer gets no texture from a sprite, so the slide node material needs the atlas
    // page itself. Taking it from the lane tap sprite relies on the slide node sprites lying on
    // that same page.
    Engine::Texture2D* page = AtlasSprite("LaneTap").GetTexture();

    Engine::Material& note = Engine::Material::Create(&NoteShaders::Note(), "Note");
    note.SetFloat("_CloseEndZ", -15.0f);
    note.SetFloat("_FarEndZ", 90.0f);
    // Either of these two values alone holds the shader's sideways shift at zero: the strength is
    // 0 to begin with, and it is multiplied by 1 - step(0.5, 1) = 0.
    note.SetFloat("_CounterParallaxStrength", 0.0f);
    note.SetFloat("_DisableCounterParallax", 1.0f);
    assets.note = &note;
    Engine::Material& slide_node = Engine::Material::CreateCopy(note, "Slide Node");
    slide_node.SetShader(&NoteShaders::SlideNode());
    slide_node.SetMainTexture(page);
    assets.slide_node = &slide_node;
    assets.judge_line = &Engine::Material::Create(&NoteShaders::JudgeLine(), "Track Judge Line");
    Engine::Material& track = Engine::Material::Create(&NoteShaders::Track(), "Track");
    track.SetVector("_ShadowBounds", {-14.0f, 14.0f, -15.0f, 95.0f});
    track.SetFloat("_ShadowPlaneY", 0.0f);
    assets.track = &track;
    assets.long_note = &Engine::Material::Create(&NoteShaders::LongNote(), "LongNote");
    assets.tip_mesh = &FlatQuad(AtlasSprite("SlideNodeTip"));
    assets.mid_mesh = &FlatQuad(AtlasSprite("SlideNodeMid"));
}

// Puts the lift and the quarter turn on a child object, so the parent can be moved, turned and
// scaled without overwriting either. The lift is a local position and so is measured along the
// parent's y.
Engine::SpriteRenderer& FlatSprite(std::string_view name,
                                   Engine::Transform& parent,
                                   std::string_view sprite,
                                   Engine::Material& material,
                                   float lift) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition({0.0f, lift, 0.0f});
    object.GetTransform().SetLocalRotation(kFlat);
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(&AtlasSprite(sprite));
    renderer.SetSharedMaterial(&material);
    return renderer;
}

// A note head lying on the note plane under a root the note visuals place and scale.
Engine::GameObject& FlatNote(std::string_view name, std::string_view sprite) {
    Engine::GameObject& root = Engine::GameObject::Create(name);
    FlatSprite("Sprite", root.GetTransform(), sprite, *Assets().note.Get(), kShortNoteLift);
    return root;
}

Engine::GameObject& BuildTap() {
    return FlatNote("Tap Note", "LaneTap");
}

Engine::GameObject& BuildTrackTap() {
    return FlatNote("Track Tap Note", "TrackTap");
}

Engine::GameObject& BuildCatch() {
    return FlatNote("Catch Note", "Catch");
}

// Unlike the short notes, the renderer sits on the root itself, with no lift and no quarter turn,
// so the root's pose decides how the line lies.
Engine::GameObject& BuildJudgeLine() {
    Engine::GameObject& root = Engine::GameObject::Create("Track Judge Line");
    auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSprite(&AtlasSprite("TrackJudgeLine"));
    renderer.SetSharedMaterial(Assets().judge_line.Get());
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    return root;
}

// Makes both looks of a hook node at once, the single node and the linked one, and records their
// objects and renderers in the view. Both children are left active and the link's three sprites
// all start at the same spot: this builder neither picks a look nor sets the spacing.
Engine::GameObject& BuildHookNode() {
    Engine::Material& material = *Assets().note.Get();
    Engine::GameObject& root = Engine::GameObject::Create("Hook Node");
    Engine::GameObject& single = Engine::GameObject::Create("Single", &root.GetTransform());
    Engine::GameObject& link = Engine::GameObject::Create("Link", &root.GetTransform());
    auto& view = root.AddComponent<Render::HookNodeView>();
    view.Single = &single;
    view.Link = &link;
    view.SingleNodeSpriteRenderer =
        &FlatSprite("Node", single.GetTransform(), "HookNode", material, kNodeLift);
    view.LinkNodeLeftSpriteRenderer =
        &FlatSprite("Left", link.GetTransform(), "HookLink", material, kNodeLift);
    view.LinkNodeRightSpriteRenderer =
        &FlatSprite("Right", link.GetTransform(), "HookLink", material, kNodeLift);
    Engine::SpriteRenderer& line =
        FlatSprite("Line", link.GetTransform(), "HookLinkLine", material, kNodeLift);
    line.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    view.LinkNodeLineSpriteRenderer = &line;
    view.flickEndSprite = &AtlasSprite("HookFlickEnd");
    return root;
}

Engine::GameObject& BuildSlideNode() {
    Engine::GameObject& root = Engine::GameObject::Create("Slide Node");
    auto& view = root.AddComponent<Render::SlideNodeView>();
    // Captures root by reference, which holds because the lambda is called only inside this
    // function. The children keep the default transform, as FlatQuad has already laid the mesh
    // flat and lifted it.
    const auto child = [&](std::string_view name, Engine::Mesh& mesh) -> Engine::GameObject& {
        Engine::GameObject& object = Engine::GameObject::Create(name, &root.GetTransform());
        object.AddComponent<Engine::MeshFilter>().SetSharedMesh(&mesh);
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(Assets().slide_node.Get());
        return object;
    };
    view.Tip = &child("Tip", *Assets().tip_mesh.Get());
    view.Mid = &child("Mid", *Assets().mid_mesh.Get());
    return root;
}

// Each template pairs a name with a function, so no note is built during static initialisation,
// when Assets() is still empty. The render service is given the addresses of these objects, which
// is why they have static storage and are not locals of Populate.
const Engine::ObjectTemplate kTapTemplate{"Gameplay/Notes/Tap Note", BuildTap};
const Engine::ObjectTemplate kJudgeLineTemplate{"Gameplay/Notes/Track Judge Line", BuildJudgeLine};
const Engine::ObjectTemplate kTrackTapTemplate{"Gameplay/Notes/Track Tap Note", BuildTrackTap};
const Engine::ObjectTemplate kCatchTemplate{"Gameplay/Notes/Catch Note", BuildCatch};
const Engine::ObjectTemplate kHookNodeTemplate{"Gameplay/Notes/Hook Node", BuildHookNode};
const Engine::ObjectTemplate kSlideNodeTemplate{"Gameplay/Notes/Slide Node", BuildSlideNode};

Engine::Transform& Parent(std::string_view name, Engine::Transform& notes_root) {
    return Engine::GameObject::Create(name, &notes_root).GetTransform();
}

}  // namespace

void NoteSceneData::Populate(Render::RenderService& service, Engine::Transform& notes_root) {
    // Has to come first: the AtlasSprite calls below dereference the atlas handle, and the
    // templates' builders later do the same with the materials and meshes.
    if (!Assets().Complete())
        MakeAssets();
    const NoteAssets& assets = Assets();
    service.tapNoteTemplate = &kTapTemplate;
    service.trackJudgeLineTemplate = &kJudgeLineTemplate;
    service.trackTapNoteTemplate = &kTrackTapTemplate;
    service.catchNoteTemplate = &kCatchTemplate;
    service.hookNodeTemplate = &kHookNodeTemplate;
    service.slideNodeTemplate = &kSlideNodeTemplate;
    service.trackSprite = &AtlasSprite("Track");
    service.trackLayer = notes_root.GetGameObject().Layer();
    service.tapNoteParent = &Parent("Tap Notes", notes_root);
    service.trackParent = &Parent("Tracks", notes_root);
    service.trackTapNoteParent = &Parent("Track Tap Notes", notes_root);
    service.catchNoteParent = &Parent("Catch Notes", notes_root);
    service.hookNodeParent = &Parent("Hook Nodes", notes_root);
    service.slideNodeParent = &Parent("Slide Nodes", notes_root);
    // These are plain pointers read from the weak handles at this moment. Assets remade by a later
    // call reach only the service passed to that call.
    service.trackMaterial = assets.track.Get();
    service.longNoteMaterial = assets.long_note.Get();
    service.noteAtlas = assets.atlas.Get();

    auto& hooks =
        Engine::GameObject::Create("Hook Bodies", &notes_root).AddComponent<Render::HookBodyMeshBuilder>();
    hooks.bodySprite = &AtlasSprite("HookBody");
    hooks.lineSprite = &AtlasSprite("HookLine");
    auto& slides =
        Engine::GameObject::Create("Slide Bodies", &notes_root).AddComponent<Render::SlideBodyMeshBuilder>();
    slides.bodyTexture = &AtlasSprite("SlideBody");
    slides.lineTexture = &AtlasSprite("SlideLine");
    auto& bars =
        Engine::GameObject::Create("Bar Lines", &notes_root).AddComponent<Render::BeatLineMeshBuilder>();
    auto& sync =
        Engine::GameObject::Create("Sync Lines", &notes_root).AddComponent<Render::SyncLineMeshBuilder>();
    // The two builders have different types and an initialiser list needs a single one, so both
    // are cast to their common base.
    for (Render::LineMeshBuilder* lines :
         {static_cast<Render::LineMeshBuilder*>(&bars), static_cast<Render::LineMeshBuilder*>(&sync)}) {
        lines->lineShader = &NoteShaders::Line();
        lines->tapMaterial = assets.note.Get();
    }
    service.hookBodyMeshBuilder = &hooks;
    service.slideBodyMeshBuilder = &slides;
    service.beatLines = &bars;
    service.syncLines = &sync;
}

}  // namespace Lumivane::Scenes::GameplayScene
