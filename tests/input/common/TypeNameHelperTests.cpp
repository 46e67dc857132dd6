#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/base/Exceptions.h"
#include "input/common/reflection/TypeNameHelper.h"

namespace Sample::Names {
struct Leaf {};
template <typename K, typename V>
struct Table {};
template <typename T>
struct List {};
}  // namespace Sample::Names

namespace Halvoric::Common::Reflection {
namespace {

using Sample::Names::Leaf;
using Sample::Names::List;
using Sample::Names::Table;

// Simple and namespace-qualified names, with the parameter count and argument names of template
// instances, nested, with no spaces.
TEST(TypeNameHelperTest, NamesPlainAndTemplateTypes) {
    struct Case {
        const std::type_info* type;
        const char* simple;
        const char* qualified;
    };
    const Case cases[] = {
        {&typeid(Leaf), "Leaf", "Sample.Names.Leaf"},
        {&typeid(List<int>), "List`1[int]", "Sample.Names.List`1[int]"},
        {&typeid(Table<Leaf, List<int>>), "Table`2[Leaf,List`1[int]]",
         "Sample.Names.Table`2[Sample.Names.Leaf,Sample.Names.List`1[int]]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeNameHelper::GetSimpleName(c.type), c.simple);
        EXPECT_EQ(TypeNameHelper::GetNamespaceQualifiedName(c.type), c.qualified);
    }
    EXPECT_THROW(TypeNameHelper::GetSimpleName(nullptr), Engine::ArgumentNullException);
}

}  // namespace
}  // namespace Halvoric::Common::Reflection
