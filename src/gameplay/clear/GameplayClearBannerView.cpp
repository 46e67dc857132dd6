/*
 * Assembles the banner from code and registers the builder as a template. Build makes a stretched
 * root holding the graphic, a child holding the layout label, and a driver on the root that is
 * given both. Each call makes new objects, but the three materials live in static slots and are
 * shared between calls.
 */
#include "gameplay/clear/GameplayClearBannerView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/clear/ClearBannerShaders.h"
#include "gameplay/clear/GameplayClearAnimation.h"
#include "gameplay/clear/GameplayClearGlitchGraphic.h"

namespace Lumivane::Gameplay::Clear {
namespace {

// The banner's materials are scene data shared by every banner; made once per process.
Engine::Material& SharedMaterial(Engine::WeakHandle<Engine::Material>& slot, Engine::Shader& shader) {
    // The slot is a weak handle, so a material that no longer exists is replaced by a new one here
    // on the next Build.
    if (Engine::Material* material = slot.Get())
        return *material;
    Engine::Material& material = Engine::Material::Create(&shader, shader.Name());
    slot = &material;
    return material;
}

}  // namespace

Engine::GameObject& GameplayClearBannerView::Build() {
    Engine::GameObject& root = Engine::GameObject::Create<Engine::RectTransform>("Clear Banner");
    static_cast<Engine::RectTransform&>(root.GetTransform()).StretchToParent();
    auto& glitch = root.AddComponent<GameplayClearGlitchGraphic>();
    glitch.SetRaycastTarget(false);
    // Function statics, so a second Build finds the materials the first one made.
    static Engine::WeakHandle<Engine::Material> glyph_bake;
    static Engine::WeakHandle<Engine::Material> precomposition;
    static Engine::WeakHandle<Engine::Material> display;
    glitch.SetGlyphBakeMaterial(&SharedMaterial(glyph_bake, ClearBannerShaders::GlyphBake()));
    glitch.SetPrecompositionMaterial(&SharedMaterial(precomposition, ClearBannerShaders::Precomposition()));
    glitch.SetDisplayMaterial(&SharedMaterial(display, ClearBannerShaders::Display()));

    Engine::GameObject& title_object =
        Engine::GameObject::Create<Engine::RectTransform>("Clear Title", &root.GetTransform());
    auto& title_rect = static_cast<Engine::RectTransform&>(title_object.GetTransform());
    title_rect.SetSizeDelta({1400, 200});
    auto& title = title_object.AddComponent<Engine::Label>();
    title.SetFontSize(120);
    title.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    title.SetRaycastTarget(false);
    // Starts disabled because the driver enables it just for the moment of layout.
    title.SetEnabled(false);

    auto& animation = root.AddComponent<GameplayClearAnimation>();
    // The driver needs both references: with either one unset, Select skips the layout.
    animation.SetTitle(&title);
    animation.SetGlitch(&glitch);
    return root;
}

void GameplayClearBannerView::Register() {
    Engine::TemplateRegistry::Register(std::string(kLocation), &GameplayClearBannerView::Build);
}

}  // namespace Lumivane::Gameplay::Clear
