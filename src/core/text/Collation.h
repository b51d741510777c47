#pragma once

#include <compare>
#include <string_view>

namespace fizzmere {

/// Orders texts as a dictionary would, whatever the locale: punctuation, then digits, then letters of either case.
/// Only between texts that are otherwise equal does lower case come first. Beyond ASCII it orders by code point.
std::strong_ordering CompareInvariant(std::string_view a, std::string_view b);

} // namespace fizzmere
