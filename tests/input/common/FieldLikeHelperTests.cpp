#include <gtest/gtest.h>

#include <any>
#include <string>
#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "input/common/reflection/FieldLikeHelper.h"

namespace Halvoric::Common::Reflection {
namespace {

using Member = FieldLikeHelper::Member;
using Target = FieldLikeHelper::Target;

struct Marked {};
struct Unused {};

template <typename Tag>
FieldLikeHelper::MemberOptions Tagged() {
    FieldLikeHelper::MemberOptions options;
    options.attributes.push_back(typeid(Tag));
    return options;
}

FieldLikeHelper::MemberOptions NonPublic() {
    FieldLikeHelper::MemberOptions options;
    options.is_public = false;
    return options;
}

struct Gauge {
    int level = 3;
    std::string label = "gauge";
    static inline int created = 7;
    int Scale() const { return scale_; }
    void SetScale(int scale) { scale_ = scale; }

    int scale_ = 2;
    int secret_ = 9;
};

struct Dial : Gauge {
    float angle = 0.5f;
};

// Registered once for the whole suite: a public field with an attribute, a static field, a property
// with both accessors, a read-only one, a non-public field, a method, and a derived type that takes
// the base's members over and adds one carrying the same attribute.
void RegisterTypes() {
    static const bool done = [] {
        FieldLikeHelper::Register<Gauge>()
            .Field("level", &Gauge::level, Tagged<Marked>())
            .Field("label", &Gauge::label)
            .StaticField("created", &Gauge::created)
            .Property<int>("Scale", &Gauge::Scale, &Gauge::SetScale)
            .Property<int>("Doubled", [](const Gauge& gauge) { return gauge.level * 2; })
            .Field("secret", &Gauge::secret_, NonPublic());
        FieldLikeHelper::Register<Dial>().Base<Gauge>().Field("angle", &Dial::angle, Tagged<Marked>());
        return true;
    }();
    (void)done;
}

class FieldLikeHelperTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTypes(); }
};

// Lookups find public fields and properties by name, static or not; non-public members, unknown
// names and unregistered types give none; a null type is an argument-null error for "type".
TEST_F(FieldLikeHelperTest, GetMemberFindsPublicFieldsAndProperties) {
    struct Case {
        const char* name;
        bool found;
        FieldLikeHelper::MemberKind kind;
    };
    const Case cases[] = {
        {"level", true, FieldLikeHelper::MemberKind::Field},
        {"created", true, FieldLikeHelper::MemberKind::Field},
        {"Scale", true, FieldLikeHelper::MemberKind::Property},
        {"secret", false, {}},
        {"missing", false, {}},
    };
    for (const Case& c : cases) {
        const Member* member = FieldLikeHelper::GetMember(&typeid(Gauge), c.name);
        ASSERT_EQ(member != nullptr, c.found) << c.name;
        if (member != nullptr) {
            EXPECT_EQ(member->kind, c.kind) << c.name;
        }
    }
    EXPECT_EQ(FieldLikeHelper::GetMember(&typeid(Unused), "level"), nullptr);
    try {
        FieldLikeHelper::GetMember(nullptr, "level");
        FAIL();
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "type");
    }
    EXPECT_THROW(FieldLikeHelper::FindMemberWithAttribute(nullptr, typeid(Marked)),
                 Engine::ArgumentNullException);
}

// The attribute search answers only when exactly one public member carries it; the derived type
// inherits the base's marked field and adds its own, so there it is ambiguous.
TEST_F(FieldLikeHelperTest, FindMemberWithAttributeNeedsExactlyOne) {
    const Member* marked = FieldLikeHelper::FindMemberWithAttribute(&typeid(Gauge), typeid(Marked));
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->name, "level");
    EXPECT_EQ(FieldLikeHelper::FindMemberWithAttribute(&typeid(Gauge), typeid(Unused)), nullptr);
    EXPECT_EQ(FieldLikeHelper::FindMemberWithAttribute(&typeid(Dial), typeid(Marked)), nullptr);
}

// Fields, static fields and properties read and write the same way, directly and through reusable
// delegates; members taken over from the base reach the base part of a derived object.
TEST_F(FieldLikeHelperTest, ReadsAndWritesFieldsAndProperties) {
    Gauge gauge;
    const Member* level = FieldLikeHelper::GetMember(&typeid(Gauge), "level");
    const Member* scale = FieldLikeHelper::GetMember(&typeid(Gauge), "Scale");
    const Member* created = FieldLikeHelper::GetMember(&typeid(Gauge), "created");
    EXPECT_EQ(FieldLikeHelper::GetMemberType(level), typeid(int));
    EXPECT_EQ(FieldLikeHelper::GetMemberType(FieldLikeHelper::GetMember(&typeid(Gauge), "label")),
              typeid(std::string));

    FieldLikeHelper::SetValue(level, Target::Of(gauge), 5);
    EXPECT_EQ(gauge.level, 5);
    FieldLikeHelper::SetValue(scale, Target::Of(gauge), 4);
    EXPECT_EQ(std::any_cast<int>(FieldLikeHelper::GetValue(scale, Target::Of(gauge))), 4);
    EXPECT_EQ(std::any_cast<int>(FieldLikeHelper::GetValue(created, {})), 7);

    const auto get_doubled =
        FieldLikeHelper::GetGetValueDelegate(FieldLikeHelper::GetMember(&typeid(Gauge), "Doubled"));
    const auto set_level = FieldLikeHelper::GetSetValueDelegate(level);
    set_level(Target::Of(gauge), 6);
    EXPECT_EQ(std::any_cast<int>(get_doubled(Target::Of(gauge))), 12);

    Dial dial;
    const Member* inherited = FieldLikeHelper::GetMember(&typeid(Dial), "Scale");
    ASSERT_NE(inherited, nullptr);
    FieldLikeHelper::SetValue(inherited, Target::Of(dial), 8);
    EXPECT_EQ(dial.Scale(), 8);
    EXPECT_FLOAT_EQ(std::any_cast<float>(FieldLikeHelper::GetValue(
                        FieldLikeHelper::GetMember(&typeid(Dial), "angle"), Target::Of(dial))),
                    0.5f);
}

// Anything but a field or property (a method, or no member) fails every access with the argument
// error "Member is not field or property."; a missing accessor, a wrong target and a value of
// another type fail too, and nothing is written.
TEST_F(FieldLikeHelperTest, RejectsOtherMembersAndBadAccess) {
    Gauge gauge;
    Dial dial;
    Member method;
    method.name = "Reset";
    method.owner = &typeid(Gauge);
    const Member* null_member = nullptr;
    for (const Member* member : {static_cast<const Member*>(&method), null_member}) {
        try {
            FieldLikeHelper::GetValue(member, Target::Of(gauge));
            FAIL();
        } catch (const Engine::ArgumentException& error) {
            EXPECT_EQ(error.Message(), "Member is not field or property.");
        }
        EXPECT_THROW(FieldLikeHelper::GetMemberType(member), Engine::ArgumentException);
        EXPECT_THROW(FieldLikeHelper::SetValue(member, Target::Of(gauge), 1), Engine::ArgumentException);
        EXPECT_THROW(FieldLikeHelper::GetGetValueDelegate(member), Engine::ArgumentException);
        EXPECT_THROW(FieldLikeHelper::GetSetValueDelegate(member), Engine::ArgumentException);
    }

    const Member* level = FieldLikeHelper::GetMember(&typeid(Gauge), "level");
    const Member* doubled = FieldLikeHelper::GetMember(&typeid(Gauge), "Doubled");
    EXPECT_THROW(FieldLikeHelper::SetValue(doubled, Target::Of(gauge), 2), Engine::ArgumentException);
    EXPECT_THROW(FieldLikeHelper::GetSetValueDelegate(doubled), Engine::ArgumentException);
    EXPECT_THROW(FieldLikeHelper::GetValue(level, {}), Engine::ArgumentNullException);
    EXPECT_THROW(FieldLikeHelper::GetValue(level, Target::Of(dial)), Engine::ArgumentException);
    EXPECT_THROW(FieldLikeHelper::SetValue(level, Target::Of(gauge), 2.0), Engine::ArgumentException);
    EXPECT_THROW(FieldLikeHelper::SetValue(level, Target::Of(gauge), std::any()), Engine::ArgumentException);
    EXPECT_EQ(gauge.level, 3);
}

}  // namespace
}  // namespace Halvoric::Common::Reflection
