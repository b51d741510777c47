/*
 * Walks through a byte buffer with one offset that only moves forward, so ReadDictionary takes up
 * where earlier ReadLine calls stopped.
 */
#include "ui/text/bitmap/ByteReader.h"

#include "core/text/Text.h"
#include "core/text/Unicode.h"

namespace fizzmere::ui {

std::optional<std::string> ByteReader::ReadLine()
{
    // Without the cast, bytes above 127 could be negative and be skipped as control characters.
    while (CanRead() && static_cast<unsigned char>(buffer[offset]) < ' ')
        ++offset;
    if (!CanRead())
        return std::nullopt;

    const std::size_t end = std::min(buffer.find_first_of("\r\n", offset), buffer.size());
    // The offset may end one past the size, which CanRead still treats as the end.
    const std::size_t start = std::exchange(offset, end + 1);
    return DecodeUtf8(std::string_view(buffer).substr(start, end - start));
}

OrderedMap<std::string, std::string> ByteReader::ReadDictionary()
{
    OrderedMap<std::string, std::string> values;
    while (const auto line = ReadLine())
    {
        // The first "=" separates, so "a = b = c" gives "a" and "b = c".
        const std::size_t separator = line->find('=');
        if (separator != std::string::npos && separator > 0 && separator + 1 < line->size())
            values[Trim(line->substr(0, separator))] = Trim(line->substr(separator + 1));
    }
    return values;
}

} // namespace fizzmere::ui
