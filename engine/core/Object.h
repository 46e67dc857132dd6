#pragma once

// The base of everything the object store owns: game objects, their components and the assets
// they share (meshes, materials, textures, sprites; plain objects with no callbacks). It carries
// the instance id, the name and the destroy state, and is the log context of its lines. The
// statics here create, find and destroy objects the way scene code expects.
// Not for values or services that live outside the scene tree. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/LogContext.h"

namespace Engine {

class Component;
class GameObject;
class ObjectTemplate;
class Transform;

class Object : public LogContext {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override = default;

    // Unique for the run; never reused.
    std::int64_t InstanceId() const { return instance_id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    std::string LogContextName() const override { return name_; }

    // True once Destroy was asked for; the object stays usable until the end of the frame.
    bool IsDestroyRequested() const { return destroy_requested_; }

    // Destroys the object at the end of the current frame (a game object with its children and
    // components). A transform cannot be destroyed on its own.
    static void Destroy(Object& object);
    // Destroys at once, running OnDisable and OnDestroy before returning.
    static void DestroyImmediate(Object& object);
    // Moves the root object into the keep-across-scenes holder so that Single loads keep it.
    static void DontDestroyOnLoad(Object& object);

    // Runs the builder of the template registered at the location, names the clone's root
    // "<name> (Clone)" and places it under parent (or at the root of the active scene). Its
    // components are awoken before this returns. Throws ArgumentException for an unknown location;
    // a builder's exception passes through after the objects it made are destroyed.
    static GameObject& Instantiate(std::string_view location, Transform* parent = nullptr);
    static GameObject& Instantiate(const ObjectTemplate& object_template, Transform* parent = nullptr);

    // The first component of type T on an object of a loaded scene or of the keep-across-scenes
    // holder, in hierarchy order; objects inactive in the hierarchy only when include_inactive.
    template <typename T>
    static T* FindFirstObjectByType(bool include_inactive = false) {
        return static_cast<T*>(FindFirstComponent(
            [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, include_inactive));
    }

  protected:
    Object() = default;

  private:
    friend class ComponentRunner;
    friend class GameObject;
    friend class ObjectStore;
    friend class Transform;

    using ComponentMatcher = bool (*)(const Component&);
    static Component* FindFirstComponent(ComponentMatcher matches, bool include_inactive);

    std::int64_t instance_id_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroy_requested_ = false;
    bool destroying_ = false;
    std::string name_;
};

}  // namespace Engine
