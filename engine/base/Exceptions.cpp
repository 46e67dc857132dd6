/*
 * Builds the decorated texts once, at construction, so what() can return a pointer into a stored
 * string without allocating.
 */
#include "engine/base/Exceptions.h"

namespace Engine {

ArgumentException::ArgumentException(std::string message, std::string param_name)
    : Exception(std::move(message)), param_name_(std::move(param_name)) {
    // "Value cannot be null." with parameter "clip" becomes "Value cannot be null. (Parameter
    // 'clip')".
    full_ = Message();
    if (!param_name_.empty())
        full_ += " (Parameter '" + param_name_ + "')";
}

ObjectDisposedException::ObjectDisposedException(std::string object_name, std::string message)
    : InvalidOperationException(std::move(message)), object_name_(std::move(object_name)) {
    full_ = Message();
    if (!object_name_.empty())
        full_ += "\nObject name: '" + object_name_ + "'.";
}

// Rethrowing exposes the type behind the pointer; derived cancellations match too, and null gives
// false.
bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace Engine
