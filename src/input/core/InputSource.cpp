#include "input/core/InputSource.h"

#include <fmt/format.h>

#include "input/common/reflection/TypeNameHelper.h"
#include "input/core/InputHandler.h"

namespace Halvoric::Input {

std::string InputSource::ToString() const {
    if (Handler == nullptr)
        return fmt::format(":{}", Type);
    return Common::Reflection::TypeNameHelper::GetSimpleName(&typeid(*Handler)) + ":" +
           Handler->GetTypeName(Type);
}

}  // namespace Halvoric::Input
