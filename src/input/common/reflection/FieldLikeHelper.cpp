#include "input/common/reflection/FieldLikeHelper.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "input/common/reflection/TypeNameHelper.h"

namespace Halvoric::Common::Reflection {
namespace {

// A deque per type, so members keep their addresses while more are registered.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::deque<FieldLikeHelper::Member>> members;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IsFieldLike(const FieldLikeHelper::Member* member) {
    return member != nullptr && member->kind != FieldLikeHelper::MemberKind::Other;
}

const FieldLikeHelper::Member& RequireFieldLike(const FieldLikeHelper::Member* member) {
    if (!IsFieldLike(member))
        throw Engine::ArgumentException("Member is not field or property.", "member");
    return *member;
}

// The single public field or property that satisfies the test, or null.
template <typename Predicate>
const FieldLikeHelper::Member* FindSingle(const std::type_info* type, Predicate matches) {
    if (type == nullptr)
        throw Engine::ArgumentNullException("type");
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.members.find(std::type_index(*type));
    if (found == registry.members.end())
        return nullptr;
    const FieldLikeHelper::Member* single = nullptr;
    for (const FieldLikeHelper::Member& member : found->second) {
        if (!IsFieldLike(&member) || !member.options.is_public || !matches(member))
            continue;
        if (single != nullptr)
            return nullptr;
        single = &member;
    }
    return single;
}

void CheckTarget(const FieldLikeHelper::Member& member, FieldLikeHelper::Target object) {
    if (member.options.is_static)
        return;
    if (object.object == nullptr)
        throw Engine::ArgumentNullException("obj", "Non-static member requires a target.");
    if (object.type == nullptr || *object.type != *member.owner)
        throw Engine::ArgumentException("Object does not match target type.", "obj");
}

void CheckValue(const FieldLikeHelper::Member& member, const std::any& value) {
    if (value.type() != *member.type)
        throw Engine::ArgumentException(
            fmt::format("Object of type '{}' cannot be converted to type '{}'.",
                        value.has_value() ? TypeNameHelper::GetSimpleName(&value.type()) : "null",
                        TypeNameHelper::GetSimpleName(member.type)),
            "value");
}

const FieldLikeHelper::Getter& RequireGetter(const FieldLikeHelper::Member& member) {
    if (!member.get)
        throw Engine::ArgumentException("Property get method not found.");
    return member.get;
}

const FieldLikeHelper::Setter& RequireSetter(const FieldLikeHelper::Member& member) {
    if (!member.set)
        throw Engine::ArgumentException("Property set method not found.");
    return member.set;
}

}  // namespace

void FieldLikeHelper::Add(const std::type_info& type, Member member) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.members[std::type_index(type)].push_back(std::move(member));
}

void FieldLikeHelper::Inherit(const std::type_info& type,
                              const std::type_info& base,
                              std::function<const void*(const void*)> cast) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.members.find(std::type_index(base));
    if (found == registry.members.end())
        return;
    std::vector<Member> inherited(found->second.begin(), found->second.end());
    for (Member& member : inherited) {
        member.owner = &type;
        if (member.get)
            member.get = [get = std::move(member.get), cast](const void* object) {
                return get(cast(object));
            };
        if (member.set)
            member.set = [set = std::move(member.set), cast](void* object, std::any value) {
                // The cast only adjusts the address; the object itself is the caller's to write.
                set(const_cast<void*>(cast(object)), std::move(value));
            };
    }
    std::deque<Member>& own = registry.members[std::type_index(type)];
    own.insert(own.end(), std::make_move_iterator(inherited.begin()),
               std::make_move_iterator(inherited.end()));
}

const FieldLikeHelper::Member* FieldLikeHelper::GetMember(const std::type_info* type, std::string_view name) {
    return FindSingle(type, [name](const Member& member) { return member.name == name; });
}

const FieldLikeHelper::Member* FieldLikeHelper::FindMemberWithAttribute(const std::type_info* type,
                                                                        const std::type_info& attribute) {
    const std::type_index wanted(attribute);
    return FindSingle(type, [wanted](const Member& member) {
        const auto& attributes = member.options.attributes;
        return std::find(attributes.begin(), attributes.end(), wanted) != attributes.end();
    });
}

const std::type_info& FieldLikeHelper::GetMemberType(const Member* member) {
    return *RequireFieldLike(member).type;
}

std::any FieldLikeHelper::GetValue(const Member* member, Target object) {
    const Member& checked = RequireFieldLike(member);
    const Getter& get = RequireGetter(checked);
    CheckTarget(checked, object);
    return get(object.object);
}

void FieldLikeHelper::SetValue(const Member* member, Target object, std::any value) {
    const Member& checked = RequireFieldLike(member);
    const Setter& set = RequireSetter(checked);
    CheckTarget(checked, object);
    CheckValue(checked, value);
    set(object.object, std::move(value));
}

FieldLikeHelper::GetValueDelegate FieldLikeHelper::GetGetValueDelegate(const Member* member) {
    const Member& checked = RequireFieldLike(member);
    RequireGetter(checked);
    return [member](Target object) { return GetValue(member, object); };
}

FieldLikeHelper::SetValueDelegate FieldLikeHelper::GetSetValueDelegate(const Member* member) {
    const Member& checked = RequireFieldLike(member);
    RequireSetter(checked);
    return [member](Target object, std::any value) { SetValue(member, object, std::move(value)); };
}

}  // namespace Halvoric::Common::Reflection
