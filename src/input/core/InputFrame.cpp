#include "input/core/InputFrame.h"

#include <fmt/format.h>

namespace Halvoric::Input {

std::string InputFrame::ToString() const {
    if (IsNull)
        return fmt::format("null@{}", Time);
    return fmt::format("{}@{}", Vector.ToString(), Time);
}

}  // namespace Halvoric::Input
