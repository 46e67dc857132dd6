#pragma once

// A JSON text that cannot be read into the entity it stands for: a syntax error, a value of the
// wrong type or out of range, a null inside a list, or two entries that must differ but do not.
// The message names the asset and the field path ("Metadata_level: levels[2].id: ...").

#include <string>

#include "engine/base/Exceptions.h"

namespace Lumivane::Utilities::Json {

class JsonReaderException : public Engine::Exception {
  public:
    explicit JsonReaderException(std::string message) : Engine::Exception(std::move(message)) {}
};

}  // namespace Lumivane::Utilities::Json
