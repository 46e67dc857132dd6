/*
 * Exercises the two ways of reusing component instances: a fixed ring that hands them out in turn
 * without any return, and a pool that lends them, takes them back and grows when empty. Both clone
 * a template whose root carries an empty component, so only identity, parent, active state and
 * counts matter.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestSupport.h"
#include "engine/core/GameObject.h"
#include "gameplay/runtime/ComponentPool.h"
#include "gameplay/runtime/InstancePool.h"

namespace Lumivane::Gameplay::Runtime {
namespace {

class View : public Engine::Component {};

Engine::ObjectTemplate ViewTemplate() {
    return Engine::ObjectTemplate("Tests/View", []() -> Engine::GameObject& {
        Engine::GameObject& root = Engine::GameObject::Create("View");
        root.AddComponent<View>();
        return root;
    });
}

class PoolTest : public Engine::Testing::CoreTest {};

// The ring hands out its instances in turn and wraps.
TEST_F(PoolTest, ComponentPoolWraps) {
    Engine::GameObject& parent = Engine::GameObject::Create("Pool");
    ComponentPool<View> pool(ViewTemplate(), &parent.GetTransform(), 3);
    ASSERT_EQ(pool.Count(), 3);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 3u);
    EXPECT_EQ(pool.Next(), pool.Item(0));
    EXPECT_EQ(pool.Next(), pool.Item(1));
    EXPECT_EQ(pool.Next(), pool.Item(2));
    EXPECT_EQ(pool.Next(), pool.Item(0));
    // The suffix shows that the ring holds clones made from the template's object.
    EXPECT_EQ(pool.Item(0)->GetGameObject().Name(), "View (Clone)");
}

// Instances start inactive under the pool, are activated where asked, and come home deactivated;
// returning one twice queues it once.
TEST_F(PoolTest, InstancePoolGetAndReturn) {
    Engine::GameObject& home = Engine::GameObject::Create("Home");
    Engine::GameObject& elsewhere = Engine::GameObject::Create("Elsewhere");
    InstancePool<View> pool(ViewTemplate(), &home.GetTransform(), 2);
    EXPECT_EQ(pool.FreeCount(), 2);
    View& a = pool.Get(&elsewhere.GetTransform());
    EXPECT_TRUE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(a.GetTransform().Parent(), &elsewhere.GetTransform());
    View& b = pool.Get();
    EXPECT_EQ(b.GetTransform().Parent(), &home.GetTransform());
    // Both prepared instances are out by now, so this call has to create a third.
    View& c = pool.Get();  // grows
    EXPECT_EQ(pool.InUseCount(), 3);
    EXPECT_NE(&c, &a);

    pool.Return(&a);
    pool.Return(&a);
    pool.Return(nullptr);
    // Of the three returns only the first counts; the repeat and the null change nothing.
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(pool.InUseCount(), 2);
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(a.GetTransform().Parent(), &home.GetTransform());
    // Only a is free, so it must be the one handed out.
    EXPECT_EQ(&pool.Get(), &a);
    EXPECT_EQ(pool.FreeCount(), 0);

    pool.ReturnAll();
    EXPECT_EQ(pool.FreeCount(), 3);
    EXPECT_EQ(pool.InUseCount(), 0);
    pool.DestroyAll();
    // Destroyed objects are given a frame to leave their parent before its children are counted.
    Frames(1);
    EXPECT_EQ(home.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(pool.FreeCount(), 0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Runtime
