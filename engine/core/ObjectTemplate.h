#pragma once

// An object template: the builder function of a reusable object tree (a panel, a note view, the
// loading canvas), kept by TemplateRegistry under its location. Object::Instantiate runs it; the
// builder creates the root with GameObject::Create, adds children and components, sets their
// fields and returns the root. Main thread only.

#include <functional>
#include <string>

namespace Engine {

class GameObject;

using TemplateBuilder = std::function<GameObject&()>;

class ObjectTemplate {
  public:
    ObjectTemplate(std::string location, TemplateBuilder builder)
        : location_(std::move(location)), builder_(std::move(builder)) {}

    const std::string& Location() const { return location_; }
    // Runs the builder; use Object::Instantiate, which also names the clone and wakes it.
    GameObject& Build() const { return builder_(); }

  private:
    std::string location_;
    TemplateBuilder builder_;
};

}  // namespace Engine
