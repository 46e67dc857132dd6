#pragma once

// The pose of a game object and its place in the tree: parent, ordered children, local position,
// rotation and scale, and the world values and matrices derived from them (left-handed, y up,
// Euler angles in degrees applied Z, X, Y). The local-to-world matrix is cached: it is recomputed
// on first use after this transform's local pose, its parent or any ancestor's pose changed, so
// the many readers of one frame share one computation. World positions and inverse mappings are
// read through that matrix; the world rotation and scale are computed from the parent chain on
// each call. Every game object has exactly one, created with it and destroyed with it.
// Main thread only.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform : public Component {
  public:
    Transform() = default;

    Transform* Parent() const { return parent_; }
    // Moves this object under parent (null: to the root of its scene), as the last child. With
    // world_position_stays the world pose is kept, else the local one. Making an object its own
    // ancestor is refused with an error in the log.
    void SetParent(Transform* parent, bool world_position_stays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;

    std::size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;
    // The position among the siblings (or among the scene's roots for a root).
    std::size_t GetSiblingIndex() const;
    // Indices past the end move it to the end.
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Setting a local value equal to the current one keeps the cached world matrices: layouts and
    // views set the same pose frame after frame.
    Vector3 LocalPosition() const { return local_position_; }
    void SetLocalPosition(Vector3 position) {
        if (position == local_position_)
            return;
        local_position_ = position;
        MarkWorldDirty();
    }
    Quaternion LocalRotation() const { return local_rotation_; }
    void SetLocalRotation(const Quaternion& rotation) { StoreLocalRotation(rotation.Normalized()); }
    Vector3 LocalScale() const { return local_scale_; }
    void SetLocalScale(Vector3 scale) {
        if (scale == local_scale_)
            return;
        local_scale_ = scale;
        MarkWorldDirty();
    }
    Vector3 LocalEulerAngles() const { return local_rotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { StoreLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, exact only when no ancestor combines rotation with non-uniform scale.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    // The parent's world matrix times this transform's local TRS matrix.
    Matrix4x4 LocalToWorldMatrix() const {
        if (world_dirty_)
            UpdateLocalToWorld();
        return local_to_world_;
    }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(point);
    }
    // Directions turn with the rotation only; vectors also take the scale.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(Rotation()) * direction;
    }
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const {
        return WorldToLocalMatrix().MultiplyVector(vector);
    }

  private:
    friend class GameObject;
    friend class Object;
    friend class ObjectStore;
    friend class SceneManager;

    // The list this transform sits in: its parent's children or its scene's roots.
    std::vector<Transform*>& Siblings() const;
    void Unlink();
    void SetSceneOfSubtree(int scene_handle);
    // Flags this transform and its subtree for recomputing their world matrices. A dirty
    // transform has only dirty descendants, so the walk stops at one that is already dirty.
    void MarkWorldDirty();
    void UpdateLocalToWorld() const;
    void StoreLocalRotation(const Quaternion& rotation) {
        if (rotation == local_rotation_)
            return;
        local_rotation_ = rotation;
        MarkWorldDirty();
    }

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 local_position_;
    Quaternion local_rotation_;
    Vector3 local_scale_ = Vector3::One();
    // The cached world matrix, valid while world_dirty_ is false.
    mutable Matrix4x4 local_to_world_;
    mutable bool world_dirty_ = true;
};

}  // namespace Engine
