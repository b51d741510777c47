#pragma once

#include <exception>
#include <source_location>
#include <string>
#include <string_view>

// The game's exceptions, and how reports name and place them.

namespace fizzmere {

enum class ErrorKind
{
    General,
    Argument,
    ArgumentNull,
    ArgumentOutOfRange,
    DuplicateKey,
    Format,
    IndexOutOfRange,
    InvalidCast,
    InvalidOperation,
    Io,
    KeyNotFound,
    NotImplemented,
    NotSupported,
    NullReference,
    Overflow,
    Timeout,
};

/// The one family of exceptions that the game throws. A module derives from it when callers catch its errors apart.
class Error : public std::exception
{
public:
    explicit Error(std::string message, std::source_location origin = std::source_location::current());
    Error(ErrorKind kind, std::string message, std::source_location origin = std::source_location::current());

    ErrorKind Kind() const { return kind; }
    const std::string& Message() const { return message; }

    /// Where the error was thrown, as "function (file:line)". Reports use it in place of a stack trace.
    std::string Origin() const;

    /// The name under which reports list the error, such as "InvalidCastException".
    virtual std::string_view Name() const;

    const char* what() const noexcept override { return message.c_str(); }

private:
    ErrorKind kind;
    std::string message;
    std::source_location origin;
};

std::string ToText(const std::source_location& location);

/// "Name: message" and, for an Error, its origin on a second line.
std::string ToText(const std::exception& error);

} // namespace fizzmere
