#pragma once

#include "core/OrderedMap.h"

#include <optional>
#include <string>

namespace fizzmere::ui {

/// Reads lines, or "key = value" pairs, from UTF-8 bytes such as those of a text asset.
class ByteReader
{
public:
    explicit ByteReader(std::string bytes) : buffer(std::move(bytes)) {}

    bool CanRead() const { return offset < buffer.size(); }

    /// Skips control characters first, so it never gives an empty line. None at the end.
    std::optional<std::string> ReadLine();

    /// All the remaining lines that have a key and a value; a later key overwrites an earlier one.
    OrderedMap<std::string, std::string> ReadDictionary();

private:
    std::string buffer;
    std::size_t offset = 0;
};

} // namespace fizzmere::ui
