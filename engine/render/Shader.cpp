/*
 * Builds shaders, registers them by name and interns names to ids. Create turns each pass tag,
 * keyword and default name into an id through PropertyToID, and the later lookups compare those
 * ids. Find consults the registry first and falls back to the built-in shaders. The name table and
 * the registry are function statics, so they exist from their first use on.
 */
#include "engine/render/Shader.h"

#include <string>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/BuiltinShaders.h"

namespace Engine {
namespace {

// Lookups by string_view, so finding a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
template <typename T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// An id is the index of its name in names, and ids maps the name back to it. Entries are only ever
// appended, which keeps an id valid once it is given out.
struct NameTable {
    NameMap<int> ids;
    std::vector<std::string> names;
};

NameTable& Names() {
    static NameTable table;
    return table;
}

NameMap<WeakHandle<Shader>>& Registry() {
    static NameMap<WeakHandle<Shader>> registry;
    return registry;
}

}  // namespace

Shader& Shader::Create(std::string_view name,
                       std::vector<ShaderPass> passes,
                       int render_queue,
                       std::vector<ShaderPropertyDefault> defaults) {
    if (passes.empty())
        throw ArgumentException("A shader needs at least one pass.", "passes");
    Shader& shader = ObjectStore::Instance().Create<Shader>();
    shader.SetName(name);
    // The id lists run parallel to passes_, one entry per pass. This loop reads the passes, so it
    // has to come before they are moved into the shader.
    for (const ShaderPass& pass : passes) {
        shader.pass_tag_ids_.push_back(PropertyToID(pass.tag));
        std::vector<int> keyword_ids;
        for (const std::string& keyword : pass.keywords)
            keyword_ids.push_back(PropertyToID(keyword));
        shader.pass_keyword_ids_.push_back(std::move(keyword_ids));
    }
    shader.passes_ = std::move(passes);
    shader.render_queue_ = render_queue;
    shader.defaults_ = std::move(defaults);
    for (const ShaderPropertyDefault& entry : shader.defaults_)
        shader.default_ids_.push_back(PropertyToID(entry.name));
    // The registry keeps only a weak handle, so being registered does not keep a shader alive.
    Registry()[std::string(name)] = WeakHandle<Shader>(shader);
    return shader;
}

Shader* Shader::Find(std::string_view name) {
    auto found = Registry().find(name);
    // A registered name whose shader is gone counts as not found and goes on to the built-in
    // shaders.
    if (found != Registry().end())
        if (Shader* shader = found->second.Get())
            return shader;
    return BuiltinShaders::Make(name);
}

int Shader::PropertyToID(std::string_view name) {
    NameTable& table = Names();
    if (auto found = table.ids.find(name); found != table.ids.end())
        return found->second;
    // Ids count up from 0: the first name interned gets 0, the next new one 1.
    const int id = static_cast<int>(table.names.size());
    table.ids.emplace(std::string(name), id);
    table.names.emplace_back(name);
    return id;
}

const std::string& Shader::IdToName(int id) {
    // An id outside the table, negative ones included, throws std::out_of_range.
    return Names().names.at(static_cast<std::size_t>(id));
}

bool Shader::TryGetDefault(int id, Vector4& value) const {
    // default_ids_ and defaults_ share their indices. If a name is listed twice the first entry
    // wins, and value is left untouched when nothing matches.
    for (std::size_t i = 0; i < default_ids_.size(); ++i)
        if (default_ids_[i] == id) {
            value = defaults_[i].value;
            return true;
        }
    return false;
}

int Shader::FindPass(std::string_view tag) const {
    for (int i = 0; i < PassCount(); ++i)
        if (passes_[i].tag == tag)
            return i;
    return -1;
}

}  // namespace Engine
