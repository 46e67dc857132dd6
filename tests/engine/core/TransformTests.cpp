#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Engine::Testing {
namespace {

using TransformTest = CoreTest;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The world matrix as the parent chain gives it, built afresh: what a cached matrix must equal.
Matrix4x4 ChainProduct(const Transform& transform) {
    const Matrix4x4 local =
        Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    return transform.Parent() != nullptr ? ChainProduct(*transform.Parent()) * local : local;
}

// Two roots: root holds middle, which holds leaf, and side; other stands alone. Every object
// starts off its parent's origin, turned and scaled, so that any change moves every descendant.
struct Tree {
    Transform& root = Make("Root", nullptr, {1, 2, 3}, {10, 20, 30}, {1, 2, 1});
    Transform& middle = Make("Middle", &root, {0, 1, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f});
    Transform& leaf = Make("Leaf", &middle, {2, 0, 1}, {30, 0, 0}, {1, 1, 3});
    Transform& side = Make("Side", &root, {-1, 0, 0}, {0, 0, 60}, {1, 1, 1});
    Transform& other = Make("Other", nullptr, {5, -2, 0}, {0, 90, 15}, {2, 2, 2});

    static Transform& Make(const char* name,
                           Transform* parent,
                           Vector3 position,
                           Vector3 euler,
                           Vector3 scale) {
        Transform& transform = GameObject::Create(name, parent).GetTransform();
        transform.SetLocalPosition(position);
        transform.SetLocalEulerAngles(euler);
        transform.SetLocalScale(scale);
        return transform;
    }
};

// World values follow the parent chain: each row is a parent pose and a child's local pose with
// the child's expected world position and forward direction; the inverse mapping takes the
// world position back to the local one.
TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    struct Case {
        Vector3 parent_position;
        Vector3 parent_euler;
        Vector3 parent_scale;
        Vector3 child_local;
        Vector3 expected_position;
        Vector3 expected_forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}, {0, 0, 1}},
        {{10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {11, 0, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 1}, {0, -1, 0}, {0, -1, 0}},
        {{1, 1, 1}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {1, 3, 1}, {0, 0, 1}},
        {{0, 5, 0}, {0, 180, 0}, {1, 3, 1}, {0, 1, 2}, {0, 8, -2}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "child local (" << c.child_local.x << ", " << c.child_local.y
                                        << ", " << c.child_local.z << ")");
        GameObject& parent = GameObject::Create("Parent");
        parent.GetTransform().SetLocalPosition(c.parent_position);
        parent.GetTransform().SetLocalEulerAngles(c.parent_euler);
        parent.GetTransform().SetLocalScale(c.parent_scale);
        Transform& child = GameObject::Create("Child", &parent.GetTransform()).GetTransform();
        child.SetLocalPosition(c.child_local);
        ExpectNear(child.Position(), c.expected_position);
        ExpectNear(child.Forward(), c.expected_forward);
        ExpectNear(parent.GetTransform().TransformPoint(c.child_local), c.expected_position);
        ExpectNear(parent.GetTransform().InverseTransformPoint(c.expected_position), c.child_local);
        ExpectNear(child.LocalToWorldMatrix().MultiplyPoint({0, 0, 0}), c.expected_position);
        ExpectNear(child.WorldToLocalMatrix().MultiplyPoint(c.expected_position), {0, 0, 0});
        Object::DestroyImmediate(parent);
    }
}

// Reparenting keeps the world pose by default and the local pose on request; setting a world
// position under a rotated, scaled parent stores the matching local one.
TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& kept = GameObject::Create("Kept").GetTransform();
    kept.SetLocalPosition({12, 0, 0});
    kept.SetParent(&parent);
    ExpectNear(kept.Position(), {12, 0, 0});
    ExpectNear(kept.LocalPosition(), {0, 0, 1});
    ExpectNear(kept.LossyScale(), {1, 1, 1});
    ExpectNear(kept.Forward(), {0, 0, 1});

    Transform& local = GameObject::Create("Local").GetTransform();
    local.SetLocalPosition({0, 0, 1});
    local.SetParent(&parent, false);
    ExpectNear(local.Position(), {12, 0, 0});
    local.SetPosition({10, 4, 0});
    ExpectNear(local.LocalPosition(), {0, 2, 0});

    kept.SetParent(nullptr);
    ExpectNear(kept.Position(), {12, 0, 0});
    EXPECT_EQ(kept.Parent(), nullptr);
}

// Children keep their order, sibling indices move them, roots are ordered the same way, and a
// cycle is refused with an error.
TEST_F(TransformTest, SiblingOrderAndCycles) {
    Transform& parent = GameObject::Create("Parent").GetTransform();
    Transform& a = GameObject::Create("A", &parent).GetTransform();
    Transform& b = GameObject::Create("B", &parent).GetTransform();
    Transform& c = GameObject::Create("C", &parent).GetTransform();
    c.SetAsFirstSibling();
    a.SetSiblingIndex(99);
    EXPECT_EQ(&parent.GetChild(0), &c);
    EXPECT_EQ(&parent.GetChild(1), &b);
    EXPECT_EQ(&parent.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1u);
    EXPECT_THROW(parent.GetChild(3), ArgumentOutOfRangeException);

    Log::ScopedCapture capture;
    parent.SetParent(&b);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "child of itself"));
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_TRUE(b.IsChildOf(parent));
    EXPECT_EQ(&b.Root(), &parent);

    Transform& second_root = GameObject::Create("Second").GetTransform();
    second_root.SetAsFirstSibling();
    const std::vector<GameObject*> roots = parent.GetGameObject().GetScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Second");
    EXPECT_EQ(roots[1]->Name(), "Parent");
}

// Component queries: on the object, in children depth first (inactive ones only on request),
// and across loaded scenes and the keep-across-scenes holder.
TEST_F(TransformTest, ComponentQueries) {
    GameObject& root = GameObject::Create("Root");
    GameObject& hidden = GameObject::Create("Hidden", &root.GetTransform());
    Recorder& hidden_recorder = hidden.AddComponent<Recorder>(journal_, "hidden");
    hidden.SetActive(false);
    GameObject& shown = GameObject::Create("Shown", &root.GetTransform());
    Recorder& shown_recorder = shown.AddComponent<Recorder>(journal_, "shown");

    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(&root.GetTransform(), root.GetComponent<Transform>());
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &shown_recorder);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &hidden_recorder);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(Object::FindFirstObjectByType<Recorder>(), &shown_recorder);
    EXPECT_EQ(Object::FindFirstObjectByType<Recorder>(true), &hidden_recorder);

    GameObject& kept = GameObject::Create("Kept");
    Object::DontDestroyOnLoad(kept);
    Object::DestroyImmediate(root);
    EXPECT_EQ(Object::FindFirstObjectByType<Recorder>(), nullptr);
    Recorder& kept_recorder = kept.AddComponent<Recorder>(journal_, "kept");
    EXPECT_EQ(Object::FindFirstObjectByType<Recorder>(), &kept_recorder);
}

// Each change of an ancestor's pose or of the leaf's place in the tree, made after the leaf's
// world matrix was read, gives the leaf a new world matrix equal to the fresh chain product.
TEST_F(TransformTest, CachedWorldMatrixFollowsEveryChange) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"grandparent moves",
         [](Tree& t) {
             t.root.SetLocalPosition({-3, 0, 7});
         }},
        {"grandparent rotates", [](Tree& t) { t.root.SetLocalRotation(Quaternion::Euler(0, -70, 5)); }},
        {"grandparent turns by Euler angles",
         [](Tree& t) {
             t.root.SetLocalEulerAngles({15, 0, 0});
         }},
        {"grandparent scales",
         [](Tree& t) {
             t.root.SetLocalScale({3, 1, 1});
         }},
        {"grandparent is given its own pose again, then moves",
         [](Tree& t) {
             t.root.SetLocalPosition(t.root.LocalPosition());
             t.root.SetLocalRotation(t.root.LocalRotation());
             t.root.SetLocalScale(t.root.LocalScale());
             t.root.SetLocalPosition({-3, 0, 7});
         }},
        {"grandparent's world position is set",
         [](Tree& t) {
             t.root.SetPosition({0, 0, 0});
         }},
        {"parent's world rotation is set",
         [](Tree& t) { t.middle.SetRotation(Quaternion::Euler(0, 0, 90)); }},
        {"grandparent moves under another root", [](Tree& t) { t.root.SetParent(&t.other, false); }},
        {"leaf moves to another parent, keeping its local pose",
         [](Tree& t) { t.leaf.SetParent(&t.side, false); }},
        {"leaf moves to another parent, keeping its world pose",
         [](Tree& t) {
             t.leaf.SetParent(&t.other);
             t.other.SetLocalPosition({0, 9, 0});
         }},
        {"leaf becomes a root, keeping its local pose", [](Tree& t) { t.leaf.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        const Matrix4x4 before = tree.leaf.LocalToWorldMatrix();
        c.change(tree);
        EXPECT_NE(tree.leaf.LocalToWorldMatrix().m, before.m);
        EXPECT_EQ(tree.leaf.LocalToWorldMatrix().m, ChainProduct(tree.leaf).m);
        Object::DestroyImmediate(tree.root.GetGameObject());
        Object::DestroyImmediate(tree.other.GetGameObject());
    }
}

// Setting the world position of a child of a rotated, scaled parent stores the local position
// that puts it there, and the child's cached matrix, read before, now maps its origin there.
TEST_F(TransformTest, SetPositionUnderARotatedParentMovesTheCachedMatrix) {
    Tree tree;
    ExpectNear(tree.leaf.Position(), tree.leaf.LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}));
    tree.leaf.SetPosition({4, -1, 2});
    ExpectNear(tree.leaf.LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {4, -1, 2});
    ExpectNear(tree.leaf.Position(), {4, -1, 2});
    ExpectNear(tree.middle.TransformPoint(tree.leaf.LocalPosition()), {4, -1, 2});
    EXPECT_EQ(tree.leaf.LocalToWorldMatrix().m, ChainProduct(tree.leaf).m);
}

// A run of mixed changes in which each step reads only one transform, so that later steps meet
// trees whose caches are partly fresh and partly stale; each read and, at the end, every
// transform equals the fresh chain product.
TEST_F(TransformTest, CachedWorldMatricesStayExactThroughMixedChanges) {
    struct Step {
        const char* name;
        std::function<void(Tree&)> change;
        Transform& (*probe)(Tree&);
    };
    auto root = [](Tree& t) -> Transform& { return t.root; };
    auto middle = [](Tree& t) -> Transform& { return t.middle; };
    auto leaf = [](Tree& t) -> Transform& { return t.leaf; };
    auto side = [](Tree& t) -> Transform& { return t.side; };
    const Step steps[] = {
        {"root moves",
         [](Tree& t) {
             t.root.SetLocalPosition({4, 0, -2});
         },
         leaf},
        {"middle turns",
         [](Tree& t) {
             t.middle.SetLocalEulerAngles({0, 0, 33});
         },
         middle},
        {"root scales while leaf is stale",
         [](Tree& t) {
             t.root.SetLocalScale({1, 0.25f, 2});
         },
         leaf},
        {"leaf is placed in the world",
         [](Tree& t) {
             t.leaf.SetPosition({-6, 3, 1});
         },
         side},
        {"root turns", [](Tree& t) { t.root.SetRotation(Quaternion::Euler(5, 80, 0)); }, root},
        {"side takes the leaf", [](Tree& t) { t.leaf.SetParent(&t.side); }, leaf},
        {"middle goes under the leaf", [](Tree& t) { t.middle.SetParent(&t.leaf, false); }, side},
        {"other takes the root", [](Tree& t) { t.root.SetParent(&t.other); }, middle},
        {"other turns and scales",
         [](Tree& t) {
             t.other.SetLocalEulerAngles({-20, 0, 0});
             t.other.SetLocalScale({1, 3, 1});
         },
         middle},
        {"side moves",
         [](Tree& t) {
             t.side.SetLocalPosition({0, 0, 8});
         },
         leaf},
    };
    Tree tree;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(tree);
        const Transform& probe = step.probe(tree);
        EXPECT_EQ(probe.LocalToWorldMatrix().m, ChainProduct(probe).m);
    }
    for (const Transform* transform : {&tree.root, &tree.middle, &tree.leaf, &tree.side, &tree.other}) {
        SCOPED_TRACE(transform->GetGameObject().Name());
        EXPECT_EQ(transform->LocalToWorldMatrix().m, ChainProduct(*transform).m);
    }
}

}  // namespace
}  // namespace Engine::Testing
