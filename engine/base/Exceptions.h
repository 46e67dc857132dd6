#pragma once

// The exception kinds that the game's code throws and catches. Each carries a fixed message and,
// for argument failures, the name of the parameter, so logs read the same wherever they come from.
// Not for control flow on per-frame paths. Any thread.

#include <exception>
#include <string>

namespace Engine {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    // The message without decoration.
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

class ArgumentException : public Exception {
  public:
    explicit ArgumentException(std::string message, std::string param_name = {});

    const std::string& ParamName() const noexcept { return param_name_; }
    // The message followed by " (Parameter 'name')" when a parameter is named.
    const char* what() const noexcept override { return full_.c_str(); }

  private:
    std::string param_name_;
    std::string full_;
};

class ArgumentNullException : public ArgumentException {
  public:
    explicit ArgumentNullException(std::string param_name, std::string message = "Value cannot be null.")
        : ArgumentException(std::move(message), std::move(param_name)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
  public:
    explicit ArgumentOutOfRangeException(
        std::string param_name,
        std::string message = "Specified argument was out of the range of valid values.")
        : ArgumentException(std::move(message), std::move(param_name)) {}
};

class InvalidOperationException : public Exception {
  public:
    explicit InvalidOperationException(
        std::string message = "Operation is not valid due to the current state of the object.")
        : Exception(std::move(message)) {}
};

class FormatException : public Exception {
  public:
    explicit FormatException(std::string message = "Input string was not in a correct format.")
        : Exception(std::move(message)) {}
};

class OverflowException : public Exception {
  public:
    explicit OverflowException(std::string message = "Arithmetic operation resulted in an overflow.")
        : Exception(std::move(message)) {}
};

// Content that is well-formed text but not usable data (a chart without a group, an empty table).
class InvalidDataException : public Exception {
  public:
    explicit InvalidDataException(std::string message = "Found invalid data while decoding.")
        : Exception(std::move(message)) {}
};

// A read or write of a file or stream that failed (a song that could not be loaded).
class IOException : public Exception {
  public:
    explicit IOException(std::string message = "I/O error occurred.") : Exception(std::move(message)) {}
};

// An index outside a fixed table or list (a lane, a group).
class IndexOutOfRangeException : public Exception {
  public:
    explicit IndexOutOfRangeException(std::string message = "Index was outside the bounds of the array.")
        : Exception(std::move(message)) {}
};

class NotImplementedException : public Exception {
  public:
    explicit NotImplementedException(std::string message = "The method or operation is not implemented.")
        : Exception(std::move(message)) {}
};

// The platform or device lacks a facility the operation needs.
class NotSupportedException : public Exception {
  public:
    explicit NotSupportedException(std::string message = "Specified method is not supported.")
        : Exception(std::move(message)) {}
};

// Raised by an awaited operation whose cancellation token fired. Flows end silently on it.
class OperationCanceledException : public Exception {
  public:
    explicit OperationCanceledException(std::string message = "The operation was canceled.")
        : Exception(std::move(message)) {}
};

class ObjectDisposedException : public InvalidOperationException {
  public:
    explicit ObjectDisposedException(std::string object_name,
                                     std::string message = "Cannot access a disposed object.");

    const std::string& ObjectName() const noexcept { return object_name_; }
    const char* what() const noexcept override { return full_.c_str(); }

  private:
    std::string object_name_;
    std::string full_;
};

// A native library lacks an entry point that the binding looks up by name.
class EntryPointNotFoundException : public Exception {
  public:
    explicit EntryPointNotFoundException(std::string message) : Exception(std::move(message)) {}
};

// True when the exception is a cancellation, which flows end on without logging.
bool IsCancellation(const std::exception_ptr& error) noexcept;

}  // namespace Engine
