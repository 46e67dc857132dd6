/*
 * Stores a material's values as a flat list of properties searched by id, beside two lists of ids
 * for enabled keywords and switched-off pass tags. Setters go through FindOrAdd, so an id has one
 * entry at most, while getters go through Find and supply a fallback when nothing is set. Calls
 * that take names turn them into ids with Shader::PropertyToID first, so properties, keywords and
 * tags share one id space but stay in separate lists.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"

namespace Engine {
namespace {

const int kMainTexId = Shader::PropertyToID("_MainTex");
const int kColorId = Shader::PropertyToID("_Color");

// Keeps the list free of duplicates, so enabling a keyword twice still takes one disable to undo.
void AddOnce(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

void Remove(std::vector<int>& ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

Material& Material::Create(Shader* shader, std::string_view name) {
    if (shader == nullptr)
        throw ArgumentNullException("shader");
    Material& material = ObjectStore::Instance().Create<Material>();
    material.SetName(name);
    material.shader_ = shader;
    return material;
}

// The property list is copied by value, so later changes to either material don't reach the other.
// The shader and textures are held by weak handle, so both materials refer to the same ones.
// Unlike Create, this accepts a source without a shader.
Material& Material::CreateCopy(const Material& source, std::string_view name) {
    Material& material = ObjectStore::Instance().Create<Material>();
    material.SetName(name);
    material.shader_ = source.shader_;
    material.properties_ = source.properties_;
    material.keyword_ids_ = source.keyword_ids_;
    material.disabled_tag_ids_ = source.disabled_tag_ids_;
    material.render_queue_ = source.render_queue_;
    material.stencil_ = source.stencil_;
    return material;
}

void Material::SetShader(Shader* shader) {
    if (shader == nullptr)
        throw ArgumentNullException("shader");
    shader_ = shader;
}

const MaterialProperty* Material::Find(int id) const {
    for (const MaterialProperty& property : properties_)
        if (property.id == id)
            return &property;
    return nullptr;
}

// The returned reference points into the vector and holds only until the next property is added,
// so callers write through it at once. Setting an id again with another type changes the type in
// place, and the fields of the old type keep their contents.
MaterialProperty& Material::FindOrAdd(int id, MaterialPropertyType type) {
    for (MaterialProperty& property : properties_)
        if (property.id == id) {
            property.type = type;
            return property;
        }
    MaterialProperty& property = properties_.emplace_back();
    property.id = id;
    property.type = type;
    return property;
}

void Material::SetFloat(int id, float value) {
    // Floats share the vector field, so a float of 2 reads back through GetVector as (2, 0, 0, 0).
    FindOrAdd(id, MaterialPropertyType::Float).vector = {value, 0.0f, 0.0f, 0.0f};
}

void Material::SetVector(int id, Vector4 value) {
    FindOrAdd(id, MaterialPropertyType::Vector).vector = value;
}

void Material::SetMatrix(int id, const Matrix4x4& value) {
    FindOrAdd(id, MaterialPropertyType::Matrix).matrix = value;
}

void Material::SetTexture(int id, Texture* texture) {
    FindOrAdd(id, MaterialPropertyType::Texture).texture = texture;
}

// A value set here wins over the shader's default. GetFloat and GetColor both read through this
// method and so get the same fallback.
Vector4 Material::GetVector(int id) const {
    if (const MaterialProperty* property = Find(id))
        return property->vector;
    Vector4 value;
    if (const Shader* shader = GetShader())
        shader->TryGetDefault(id, value);
    return value;
}

Color Material::GetColor(int id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

// Matrices have no shader default to fall back on; an unset id gives a default-constructed matrix.
Matrix4x4 Material::GetMatrix(int id) const {
    const MaterialProperty* property = Find(id);
    return property != nullptr ? property->matrix : Matrix4x4{};
}

Texture* Material::GetTexture(int id) const {
    const MaterialProperty* property = Find(id);
    return property != nullptr ? property->texture.Get() : nullptr;
}

Texture* Material::MainTexture() const {
    return GetTexture(kMainTexId);
}

void Material::SetMainTexture(Texture* texture) {
    SetTexture(kMainTexId, texture);
}

Color Material::GetMainColor() const {
    return GetColor(kColorId);
}

void Material::SetMainColor(Color color) {
    SetColor(kColorId, color);
}

void Material::EnableKeyword(std::string_view keyword) {
    AddOnce(keyword_ids_, Shader::PropertyToID(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
    Remove(keyword_ids_, Shader::PropertyToID(keyword));
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return Contains(keyword_ids_, Shader::PropertyToID(keyword));
}

// For a pass with keywords A, B and C where A and C are enabled, bits 0 and 2 give 1 + 4 = 5.
// Enabled keywords that the pass doesn't list have no effect.
std::uint32_t Material::VariantMask(int pass_index) const {
    const Shader* shader = GetShader();
    if (shader == nullptr || pass_index < 0 || pass_index >= shader->PassCount())
        return 0;
    std::uint32_t mask = 0;
    const std::vector<int>& pass_keywords = shader->PassKeywordIds(pass_index);
    // The mask has 32 bits, and shifting by 32 or more would be undefined, so keywords past the
    // 32nd are ignored.
    for (std::size_t k = 0; k < pass_keywords.size() && k < 32; ++k)
        if (Contains(keyword_ids_, pass_keywords[k]))
            mask |= 1u << k;
    return mask;
}

// Only disabled tags are stored, so a new material has all its passes on and enabling a tag that
// was never disabled does nothing.
void Material::SetShaderPassEnabled(std::string_view tag, bool enabled) {
    const int id = Shader::PropertyToID(tag);
    if (enabled)
        Remove(disabled_tag_ids_, id);
    else
        AddOnce(disabled_tag_ids_, id);
}

bool Material::GetShaderPassEnabled(std::string_view tag) const {
    return IsPassTagEnabled(Shader::PropertyToID(tag));
}

bool Material::IsPassTagEnabled(int tag_id) const {
    return !Contains(disabled_tag_ids_, tag_id);
}

// The material's own queue comes first, then the shader's, then the geometry queue when there is
// no shader.
int Material::RenderQueue() const {
    if (render_queue_ != kQueueFromShader)
        return render_queue_;
    const Shader* shader = GetShader();
    return shader != nullptr ? shader->RenderQueue() : Shader::kGeometryQueue;
}

}  // namespace Engine
