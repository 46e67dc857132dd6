#include "input/core/InputVector.h"

#include "engine/base/NumberFormat.h"

namespace Halvoric::Input {

std::string InputVector::ToString() const {
    return ::Engine::NumberFormat::Format("({0:G5}, {1:G5}, {2:G5}, {3:G5})", X, Y, Z, W);
}

}  // namespace Halvoric::Input
