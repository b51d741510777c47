#pragma once

#include <cstddef>
#include <iterator>
#include <source_location>
#include <string_view>
#include <utility>

// Indexing that throws on a bad index, and the type names and errors that checked handles and casts report.

namespace fizzmere {

/// The compiler's name for a type, which may be incomplete. For error messages only: never store or send it.
template <class T>
constexpr std::string_view DiagnosticName()
{
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t start = signature.find("T = ") + 4;
    return signature.substr(start, signature.size() - start - 1);
}

[[noreturn]] void ThrowEmptyReference(std::string_view type);
[[noreturn]] void ThrowInvalidCast(std::string_view from, std::string_view to);
[[noreturn]] void ThrowIndexOutOfRange(std::string_view type, long long index, std::size_t size,
                                       std::source_location origin = std::source_location::current());

/// An element of a sequence by an index that comes from data or may be negative.
template <class Sequence, class Index>
decltype(auto) At(Sequence& sequence, Index index, std::source_location origin = std::source_location::current())
{
    if (std::cmp_less(index, 0) || std::cmp_greater_equal(index, std::size(sequence)))
        ThrowIndexOutOfRange(DiagnosticName<Sequence>(), static_cast<long long>(index), std::size(sequence), origin);
    return sequence[static_cast<std::size_t>(index)];
}

} // namespace fizzmere
