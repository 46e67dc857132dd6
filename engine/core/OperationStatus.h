#pragma once

// Where an asynchronous operation stands: not started (None), running, or ended with success or
// failure. Asset and package operations report it.

namespace Engine {

enum class OperationStatus { None, Processing, Succeeded, Failed };

}  // namespace Engine
