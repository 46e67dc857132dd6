/*
 * Keeps, per font, a texture copied from its atlas and a material that draws with it, and per
 * texture one plain image material. The registry behind them is shared by all calls and holds weak
 * handles, so an entry whose object is gone is made again on the next request. MaterialFor goes
 * through TextureFor on every call, so asking for a font's material also brings its texture up to
 * date.
 */
#include "engine/ui/FontMaterials.h"

#include "engine/ui/UIShaders.h"

namespace Engine {

namespace {

struct Registry {
    std::unordered_map<const Font*, WeakHandle<Texture2D>> textures;
    std::unordered_map<const Font*, WeakHandle<Material>> materials;
    std::unordered_map<const Font*, std::uint32_t> versions;
    std::unordered_map<std::int64_t, WeakHandle<Material>> image_materials;
    WeakHandle<Material> white_material;
    std::vector<Color32> scratch;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Texture2D& FontMaterials::TextureFor(Font& font) {
    Registry& registry = GetRegistry();
    const SdfAtlas& atlas = font.Atlas();
    WeakHandle<Texture2D>& handle = registry.textures[&font];
    Texture2D* texture = handle.Get();
    // An atlas of another size does not fit the old texture, so a new one replaces it. Callers
    // must not keep the returned texture across calls.
    if (texture == nullptr || texture->Width() != atlas.Width() || texture->Height() != atlas.Height()) {
        if (texture != nullptr)
            Object::Destroy(*texture);
        texture = &Texture2D::Create(font.Name() + " Atlas", atlas.Width(), atlas.Height());
        handle = texture;
        // A recorded version of 0 makes the check below fill the new texture from any atlas whose
        // version is not 0.
        registry.versions[&font] = 0;
    }
    std::uint32_t& version = registry.versions[&font];
    if (version != atlas.Version()) {
        // Rows go across unflipped: texture row r is atlas row r, which the shader expects.
        std::vector<Color32>& pixels = registry.scratch;
        pixels.resize(atlas.Pixels().size());
        // The atlas value goes into alpha alone: a byte of 128 becomes (255, 255, 255, 128).
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = Color32(255, 255, 255, atlas.Pixels()[i]);
        texture->SetPixels(pixels);
        texture->Apply();
        version = atlas.Version();
    }
    return *texture;
}

Material& FontMaterials::MaterialFor(Font& font) {
    Registry& registry = GetRegistry();
    WeakHandle<Material>& handle = registry.materials[&font];
    Material* material = handle.Get();
    if (material == nullptr) {
        material = &Material::Create(&UIShaders::DistanceField(), font.Name() + " Material");
        // Set only on creation, so a material given through SetMaterialFor keeps its own effect
        // values.
        for (const char* name : {"_GlowColor", "_OutlineColor"})
            material->SetColor(name, Color::Clear());
        for (const char* name :
             {"_GlowOffset", "_GlowInner", "_GlowOuter", "_GlowPower", "_OutlineWidth", "_UnderlayOffsetX",
              "_UnderlayOffsetY", "_UnderlayDilate", "_UnderlaySoftness"})
            material->SetFloat(name, 0.0f);
        material->SetColor("_UnderlayColor", Color::Clear());
        handle = material;
    }
    Texture2D& texture = TextureFor(font);
    // TextureFor may have just replaced the texture, which would leave the material on the
    // destroyed one.
    if (material->MainTexture() != &texture)
        material->SetMainTexture(&texture);
    return *material;
}

void FontMaterials::SetMaterialFor(Font& font, Material& material) {
    GetRegistry().materials[&font] = &material;
}

Material& FontMaterials::ImageMaterial(Texture* texture) {
    Registry& registry = GetRegistry();
    // Null has no instance id, so the white material has a handle of its own.
    WeakHandle<Material>& handle =
        texture != nullptr ? registry.image_materials[texture->InstanceId()] : registry.white_material;
    if (Material* material = handle.Get())
        return *material;
    Material& material =
        Material::Create(&UIShaders::Default(), texture != nullptr ? texture->Name() + " UI" : "UI White");
    material.SetMainTexture(texture);
    handle = &material;
    return material;
}

}  // namespace Engine
