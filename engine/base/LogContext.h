#pragma once

// Something a log line can name as its context: a component or an object of the scene.
// Only its name is read, at the moment the line is written. Main thread.

#include <string>

namespace Engine {

class LogContext {
  public:
    virtual ~LogContext() = default;
    virtual std::string LogContextName() const = 0;
};

}  // namespace Engine
