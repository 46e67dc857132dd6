/*
 * Awake makes the private material, Update writes the settings into it, and OnDestroy takes it off
 * the label and destroys it. The two weak handles tie these steps together and read as null once
 * their object is gone.
 */
#include "utilities/components/TextUnderlayDriver.h"

#include "engine/render/Shader.h"

namespace Lumivane::Utilities {
namespace {

constexpr std::string_view kUnderlayKeyword = "UNDERLAY_ON";

}  // namespace

void TextUnderlayDriver::Awake() {
    Engine::Label* label = GetComponent<Engine::Label>();
    // Both handles stay empty on this path, so Update and OnDestroy do nothing for the component's
    // whole life.
    if (label == nullptr || label->SharedMaterial() == nullptr)
        return;
    label_ = label;
    Engine::Material& own = Engine::Material::CreateCopy(*label->SharedMaterial(),
                                                         label->SharedMaterial()->Name() + " (Underlay)");
    label->SetSharedMaterial(&own);
    material_ = &own;
}

void TextUnderlayDriver::Update() {
    Engine::Material* material = material_.Get();
    if (material == nullptr)
        return;
    if (!is_enable_underlay_) {
        material->DisableKeyword(kUnderlayKeyword);
        return;
    }
    // Function statics look the property ids up once for all drivers, on the first update with the
    // underlay enabled.
    static const int offset_x = Engine::Shader::PropertyToID("_UnderlayOffsetX");
    static const int offset_y = Engine::Shader::PropertyToID("_UnderlayOffsetY");
    static const int softness = Engine::Shader::PropertyToID("_UnderlaySoftness");
    material->EnableKeyword(kUnderlayKeyword);
    material->SetFloat(offset_x, underlay_offset_x_);
    material->SetFloat(offset_y, underlay_offset_y_);
    material->SetFloat(softness, underlay_softness_);
}

void TextUnderlayDriver::OnDestroy() {
    Engine::Material* material = material_.Get();
    if (material == nullptr)
        return;
    // The label is cleared only while it still shows this copy; a material assigned by someone
    // else since then stays in place.
    if (Engine::Label* label = label_.Get(); label != nullptr && label->SharedMaterial() == material)
        label->SetSharedMaterial(nullptr);
    Engine::Object::DestroyImmediate(*material);
}

}  // namespace Lumivane::Utilities
