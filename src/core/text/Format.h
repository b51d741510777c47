#pragma once

#include "core/Any.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace fizzmere {

/// Fills a pattern known only at run time, such as a translation; for a fixed one, use fmt::format.
///
/// A placeholder is "{index[,width][:format]}", as in "{0}", "{1:D2}" and "{0,6:00}"; "{{" and "}}" stand for braces.
/// It never throws: a malformed placeholder, or one without an argument, stays as it is.
std::string FormatWith(std::string_view pattern, std::span<const Any> arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments)
{
    return FormatWith(pattern, std::array<Any, sizeof...(Args)>{Any(arguments)...});
}

/// A number, date or time span in the given format; anything else in its text form.
std::string FormatValue(const Any& value, std::string_view format);

} // namespace fizzmere
