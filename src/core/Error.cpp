/*
 * Builds the game's exceptions and turns them into the text of reports. An Error keeps its kind,
 * its message and the place where it was made, and formats them only when asked. ToText for an
 * exception joins Name, Message and Origin, and Origin in turn goes through ToText for a source
 * location.
 */
#include "core/Error.h"

#include <fmt/format.h>

namespace fizzmere {

// The origin is handed on explicitly. Left out, the other constructor's default argument would
// record this line instead of the caller's.
Error::Error(std::string message, std::source_location origin) : Error(ErrorKind::General, std::move(message), origin)
{}

Error::Error(ErrorKind kind, std::string message, std::source_location origin)
    : kind(kind), message(std::move(message)), origin(origin)
{}

std::string Error::Origin() const
{
    return ToText(origin);
}

std::string_view Error::Name() const
{
    switch (kind)
    {
    // General leaves the switch for the plain name below, as would a value outside the
    // enumeration.
    case ErrorKind::General: break;
    case ErrorKind::Argument: return "ArgumentException";
    case ErrorKind::ArgumentNull: return "ArgumentNullException";
    case ErrorKind::ArgumentOutOfRange: return "ArgumentOutOfRangeException";
    case ErrorKind::DuplicateKey: return "DuplicateKeyException";
    case ErrorKind::Format: return "FormatException";
    case ErrorKind::IndexOutOfRange: return "IndexOutOfRangeException";
    case ErrorKind::InvalidCast: return "InvalidCastException";
    case ErrorKind::InvalidOperation: return "InvalidOperationException";
    case ErrorKind::Io: return "IOException";
    case ErrorKind::KeyNotFound: return "KeyNotFoundException";
    case ErrorKind::NotImplemented: return "NotImplementedException";
    case ErrorKind::NotSupported: return "NotSupportedException";
    case ErrorKind::NullReference: return "NullReferenceException";
    case ErrorKind::Overflow: return "OverflowException";
    case ErrorKind::Timeout: return "TimeoutException";
    }
    return "Exception";
}

std::string ToText(const std::source_location& location)
{
    return fmt::format("{} ({}:{})", location.function_name(), location.file_name(), location.line());
}

std::string ToText(const std::exception& error)
{
    // The cast finds derived errors too, and Name is virtual, so a module's own error appears
    // under its own name. Any other exception has no origin to print.
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return fmt::format("{}: {}\n  at {}", own->Name(), own->Message(), own->Origin());
    return fmt::format("Exception: {}", error.what());
}

} // namespace fizzmere
