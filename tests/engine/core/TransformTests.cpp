#include <gtest/gtest.h>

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

}  // namespace
}  // namespace Engine::Testing
