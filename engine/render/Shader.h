#pragma once

// A named set of shader passes and the default render queue of materials made from it. Shaders
// are registered by name (Shader::Find), with the engine's built-in ones made on first use.
// Property, keyword and pass-tag names are interned to small integer ids (Shader::PropertyToID)
// so per-draw lookups compare integers. An asset in the object store. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderPass.h"

namespace Engine {

// The value a float, vector or colour property has in materials that never set it.
struct ShaderPropertyDefault {
    std::string name;
    Vector4 value;
};

class Shader final : public Object {
  public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Shader() = default;
    // Makes and registers a shader; a later shader of the same name replaces it in Find.
    static Shader& Create(std::string_view name,
                          std::vector<ShaderPass> passes,
                          int render_queue,
                          std::vector<ShaderPropertyDefault> defaults = {});
    // The registered shader of that name, or null. Built-in shaders ("Unlit/Color",
    // "Unlit/Texture", "Unlit/Transparent", "Sprites/Default") are made on first request.
    static Shader* Find(std::string_view name);

    // The same name always gives the same id for the run.
    static int PropertyToID(std::string_view name);
    static const std::string& IdToName(int id);

    int PassCount() const { return static_cast<int>(passes_.size()); }
    const ShaderPass& Pass(int index) const { return passes_[index]; }
    int PassTagId(int index) const { return pass_tag_ids_[index]; }
    // Index of the first pass with that tag, or -1.
    int FindPass(std::string_view tag) const;
    int RenderQueue() const { return render_queue_; }
    // Ids of the keywords the pass knows, in its order; a variant's bit k stands for entry k.
    const std::vector<int>& PassKeywordIds(int index) const { return pass_keyword_ids_[index]; }
    const std::vector<ShaderPropertyDefault>& Defaults() const { return defaults_; }
    // The default of the property with that id, when the shader names one.
    bool TryGetDefault(int id, Vector4& value) const;

  private:
    std::vector<ShaderPass> passes_;
    std::vector<int> pass_tag_ids_;
    std::vector<std::vector<int>> pass_keyword_ids_;
    std::vector<ShaderPropertyDefault> defaults_;
    std::vector<int> default_ids_;
    int render_queue_ = kGeometryQueue;
};

}  // namespace Engine
