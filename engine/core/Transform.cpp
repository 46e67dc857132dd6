/*
 * Keeps the links of the object tree and converts between local and world poses. A transform sits
 * in at most one sibling list, its parent's children_ or its scene's roots, and scene_handle_
 * tells which scene that is. World setters turn their value into a local one through the parent,
 * and a changed local value flags the subtree dirty. The matrix is rebuilt only when it is next
 * read.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/SceneList.h"

namespace Engine {
namespace {

// No child scale can make up for a parent scale of 0, so that axis gets 0 instead of infinity or
// NaN.
float SafeDivide(float value, float divisor) {
    return divisor == 0.0f ? 0.0f : value / divisor;
}

}  // namespace

void Transform::SetParent(Transform* parent, bool world_position_stays) {
    if (parent == parent_)
        return;
    if (GetGameObject().destroying_) {
        Log::Error("Cannot move an object that is being destroyed.", this);
        return;
    }
    // A cycle would keep the walk in Root from ever ending.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot make an object a child of itself or of one of its descendants.", this);
        return;
    }
    // Read before the links change, since all three are computed from the old parent chain.
    const Vector3 world_position = Position();
    const Quaternion world_rotation = Rotation();
    const Vector3 world_scale = LossyScale();
    const int scene_handle =
        parent != nullptr ? parent->GetGameObject().scene_handle_ : GetGameObject().scene_handle_;

    // Has to run while parent_ and the scene handle are still the old ones, as they tell Unlink
    // which list to search.
    Unlink();
    parent_ = parent;
    // Needed even when the local pose stays as it is, because the new parent alone changes the
    // world matrix.
    MarkWorldDirty();
    if (parent != nullptr) {
        parent->children_.push_back(this);
    } else if (SceneRecord* scene = SceneList::Instance().Find(scene_handle)) {
        scene->roots.push_back(this);
    }
    SetSceneOfSubtree(scene_handle);

    if (world_position_stays) {
        // Under an unrotated parent at x 2 with scale 2, a world x of 6 becomes local x (6 - 2) /
        // 2 = 2, and a world scale of 3 becomes 1.5.
        SetPosition(world_position);
        SetRotation(world_rotation);
        const Vector3 parent_scale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        SetLocalScale({SafeDivide(world_scale.x, parent_scale.x), SafeDivide(world_scale.y, parent_scale.y),
                       SafeDivide(world_scale.z, parent_scale.z)});
    }
    GetGameObject().RefreshActivation();
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor)
            return true;
    return false;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= children_.size())
        throw ArgumentOutOfRangeException("index");
    return *children_[index];
}

// Returns the live list, so edits made through it reorder the tree itself.
std::vector<Transform*>& Transform::Siblings() const {
    if (parent_ != nullptr)
        return parent_->children_;
    SceneRecord* scene = SceneList::Instance().Find(GetGameObject().scene_handle_);
    if (scene == nullptr)
        throw InvalidOperationException("The object is in no scene.");
    return scene->roots;
}

std::size_t Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    std::vector<Transform*>& siblings = Siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts positions with this transform already taken out: moving A to 1 in A, B, C
    // gives B, A, C. SetAsLastSibling passes 3 there, which is cut to 2.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size());
}

// Unlike Siblings, this accepts an object whose scene is not found and then only clears the
// parent.
void Transform::Unlink() {
    std::vector<Transform*>* siblings = nullptr;
    if (parent_ != nullptr)
        siblings = &parent_->children_;
    else if (SceneRecord* scene = SceneList::Instance().Find(GetGameObject().scene_handle_))
        siblings = &scene->roots;
    if (siblings != nullptr) {
        auto it = std::find(siblings->begin(), siblings->end(), this);
        if (it != siblings->end())
            siblings->erase(it);
    }
    parent_ = nullptr;
}

// Each object stores its own scene handle, so the whole subtree has to be rewritten.
void Transform::SetSceneOfSubtree(int scene_handle) {
    GetGameObject().scene_handle_ = scene_handle;
    for (Transform* child : children_)
        child->SetSceneOfSubtree(scene_handle);
}

void Transform::MarkWorldDirty() {
    if (world_dirty_)
        return;
    world_dirty_ = true;
    for (Transform* child : children_)
        child->MarkWorldDirty();
}

Vector3 Transform::Position() const {
    return parent_ != nullptr ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(local_position_)
                              : local_position_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(position)
                                        : position);
}

Quaternion Transform::Rotation() const {
    return parent_ != nullptr ? parent_->Rotation() * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Solves parent * local = world for local; the inverse goes on the left because quaternion
    // products do not commute.
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->LossyScale(), local_scale_) : local_scale_;
}

void Transform::UpdateLocalToWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
    // Reading the parent through its accessor rebuilds dirty ancestors first. No clean transform
    // is thus left below a dirty one, which the early return in MarkWorldDirty relies on.
    local_to_world_ = parent_ != nullptr ? parent_->LocalToWorldMatrix() * local : local;
    world_dirty_ = false;
}

}  // namespace Engine
