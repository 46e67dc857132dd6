#pragma once

// A shader with values: float, vector, colour, matrix and texture properties by id, enabled
// keywords (which pick the program variant of each pass), passes switched off by tag, the render
// queue and an optional stencil state that replaces the passes' own. Property reads fall back to
// the shader's defaults. An asset in the object store; renderers refer to it by weak handle.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class MaterialPropertyType : std::uint8_t {
    Float,
    Vector,
    Matrix,
    Texture,
};

struct MaterialProperty {
    int id = -1;
    MaterialPropertyType type = MaterialPropertyType::Float;
    // Floats in x; colours as (r, g, b, a).
    Vector4 vector;
    Matrix4x4 matrix;
    WeakHandle<Texture> texture;
};

class Material final : public Object {
  public:
    // -1: take the shader's queue.
    static constexpr int kQueueFromShader = -1;

    Material() = default;
    // Throws ArgumentNullException without a shader.
    static Material& Create(Shader* shader, std::string_view name = "New Material");
    // A copy of every value of source under a new name.
    static Material& CreateCopy(const Material& source, std::string_view name);

    Shader* GetShader() const { return shader_.Get(); }
    // Keeps the values; throws ArgumentNullException for null.
    void SetShader(Shader* shader);

    void SetFloat(int id, float value);
    void SetVector(int id, Vector4 value);
    void SetColor(int id, Color value) { SetVector(id, value.ToVector4()); }
    void SetMatrix(int id, const Matrix4x4& value);
    void SetTexture(int id, Texture* texture);
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) {
        SetMatrix(Shader::PropertyToID(name), value);
    }
    void SetTexture(std::string_view name, Texture* texture) {
        SetTexture(Shader::PropertyToID(name), texture);
    }

    // Unset values read as the shader's default, else zero (null for textures).
    float GetFloat(int id) const { return GetVector(id).x; }
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    Texture* GetTexture(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const { return Find(id) != nullptr; }
    const std::vector<MaterialProperty>& Properties() const { return properties_; }

    // The "_MainTex" and "_Color" properties.
    Texture* MainTexture() const;
    void SetMainTexture(Texture* texture);
    Color GetMainColor() const;
    void SetMainColor(Color color);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // The variant of a shader pass for the enabled keywords: bit k set when the pass's keyword k
    // is enabled here.
    std::uint32_t VariantMask(int pass_index) const;

    // Passes are on unless switched off by their tag.
    void SetShaderPassEnabled(std::string_view tag, bool enabled);
    bool GetShaderPassEnabled(std::string_view tag) const;
    bool IsPassTagEnabled(int tag_id) const;

    int RenderQueue() const;
    void SetRenderQueue(int queue) { render_queue_ = queue; }

    // A stencil state that replaces the one of every pass; nullopt keeps the passes' own.
    const std::optional<StencilState>& Stencil() const { return stencil_; }
    void SetStencil(std::optional<StencilState> stencil) { stencil_ = stencil; }

  private:
    const MaterialProperty* Find(int id) const;
    MaterialProperty& FindOrAdd(int id, MaterialPropertyType type);

    WeakHandle<Shader> shader_;
    std::vector<MaterialProperty> properties_;
    std::vector<int> keyword_ids_;
    std::vector<int> disabled_tag_ids_;
    int render_queue_ = kQueueFromShader;
    std::optional<StencilState> stencil_;
};

}  // namespace Engine
