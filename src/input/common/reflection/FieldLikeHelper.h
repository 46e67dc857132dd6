#pragma once

// Uniform access to the fields and properties of registered types. C++ has no run-time member
// lookup, so a type lists its members once (Register<T>()): fields by pointer to member or to a
// static variable, properties by getter and setter. A Member of any other kind (a method, an event)
// cannot be read or written ("Member is not field or property."). A type may take over the members
// of a registered base (Base<B>()). Values cross as std::any holding exactly the member's
// type; instance members need a Target of the type they were looked up on.
//
// Registration is meant for start-up; lookups and accessors may run on any thread afterwards (the
// registry is locked, members never move once registered).

#include <any>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Halvoric::Common::Reflection {

class FieldLikeHelper {
  public:
    enum class MemberKind { Field, Property, Other };

    // What a member carries besides its accessors.
    struct MemberOptions {
        // Only public members are found by GetMember and FindMemberWithAttribute.
        bool is_public = true;
        bool is_static = false;
        // Tag types standing for the member's attributes.
        std::vector<std::type_index> attributes;
    };

    using Getter = std::function<std::any(const void* object)>;
    using Setter = std::function<void(void* object, std::any value)>;

    struct Member {
        std::string name;
        MemberKind kind = MemberKind::Other;
        // The type the member was registered on (or taken over by); instance access needs it.
        const std::type_info* owner = nullptr;
        // The field's or property's type; null for other members.
        const std::type_info* type = nullptr;
        MemberOptions options;
        // Empty for a property without that accessor.
        Getter get;
        Setter set;
    };

    // An object to read or write an instance member of: its type and address. Static members
    // take the empty target.
    struct Target {
        const std::type_info* type = nullptr;
        void* object = nullptr;

        template <typename T>
        static Target Of(T& object) {
            return {&typeid(T), &object};
        }
    };

    using GetValueDelegate = std::function<std::any(Target object)>;
    using SetValueDelegate = std::function<void(Target object, std::any value)>;

    template <typename T>
    class TypeBuilder;

    // Starts (or continues) the member list of T.
    template <typename T>
    static TypeBuilder<T> Register() {
        return TypeBuilder<T>();
    }

    // The public instance or static field or property of that name when exactly one matches, else
    // null. A null type fails with an argument-null error for "type".
    static const Member* GetMember(const std::type_info* type, std::string_view name);
    // The public field or property carrying the attribute when exactly one does, else null.
    static const Member* FindMemberWithAttribute(const std::type_info* type, const std::type_info& attribute);
    static const std::type_info& GetMemberType(const Member* member);
    static std::any GetValue(const Member* member, Target object);
    // The binder of other runtimes is not needed: a value must already hold the member's type.
    static void SetValue(const Member* member, Target object, std::any value);
    static GetValueDelegate GetGetValueDelegate(const Member* member);
    static SetValueDelegate GetSetValueDelegate(const Member* member);

  private:
    static void Add(const std::type_info& type, Member member);
    // Copies of the base's members, owned by the derived type, reaching the base through cast.
    static void Inherit(const std::type_info& type,
                        const std::type_info& base,
                        std::function<const void*(const void*)> cast);
};

template <typename T>
class FieldLikeHelper::TypeBuilder {
  public:
    template <typename V>
    TypeBuilder& Field(std::string name, V T::*field, MemberOptions options = {}) {
        options.is_static = false;
        Member member = Make<V>(std::move(name), MemberKind::Field, std::move(options));
        member.get = [field](const void* object) { return std::any(static_cast<const T*>(object)->*field); };
        member.set = [field](void* object, std::any value) {
            static_cast<T*>(object)->*field = std::any_cast<V>(std::move(value));
        };
        Add(typeid(T), std::move(member));
        return *this;
    }

    template <typename V>
    TypeBuilder& StaticField(std::string name, V* field, MemberOptions options = {}) {
        options.is_static = true;
        Member member = Make<V>(std::move(name), MemberKind::Field, std::move(options));
        member.get = [field](const void*) { return std::any(*field); };
        member.set = [field](void*, std::any value) { *field = std::any_cast<V>(std::move(value)); };
        Add(typeid(T), std::move(member));
        return *this;
    }

    // Either accessor may be empty (a read-only or write-only property).
    template <typename V>
    TypeBuilder& Property(std::string name,
                          std::function<V(const T&)> getter,
                          std::function<void(T&, V)> setter = {},
                          MemberOptions options = {}) {
        options.is_static = false;
        Member member = Make<V>(std::move(name), MemberKind::Property, std::move(options));
        if (getter)
            member.get = [getter](const void* object) {
                return std::any(getter(*static_cast<const T*>(object)));
            };
        if (setter)
            member.set = [setter](void* object, std::any value) {
                setter(*static_cast<T*>(object), std::any_cast<V>(std::move(value)));
            };
        Add(typeid(T), std::move(member));
        return *this;
    }

    template <typename V>
    TypeBuilder& StaticProperty(std::string name,
                                std::function<V()> getter,
                                std::function<void(V)> setter = {},
                                MemberOptions options = {}) {
        options.is_static = true;
        Member member = Make<V>(std::move(name), MemberKind::Property, std::move(options));
        if (getter)
            member.get = [getter](const void*) { return std::any(getter()); };
        if (setter)
            member.set = [setter](void*, std::any value) { setter(std::any_cast<V>(std::move(value))); };
        Add(typeid(T), std::move(member));
        return *this;
    }

    // Takes over the members the base has registered so far.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        Inherit(typeid(T), typeid(B), [](const void* object) -> const void* {
            return static_cast<const B*>(static_cast<const T*>(object));
        });
        return *this;
    }

  private:
    template <typename V>
    static Member Make(std::string name, MemberKind kind, MemberOptions options) {
        Member member;
        member.name = std::move(name);
        member.kind = kind;
        member.owner = &typeid(T);
        member.type = &typeid(V);
        member.options = std::move(options);
        return member;
    }
};

}  // namespace Halvoric::Common::Reflection
