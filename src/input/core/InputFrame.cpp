#include "input/core/InputFrame.h"

#include "engine/base/NumberFormat.h"

namespace Halvoric::Input {

std::string InputFrame::ToString() const {
    if (IsNull)
        return ::Engine::NumberFormat::Format("null@{0}", Time);
    return ::Engine::NumberFormat::Format("{0}@{1}", Vector.ToString(), Time);
}

}  // namespace Halvoric::Input
