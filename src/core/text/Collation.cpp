/*
 * Compares two texts by the rank of their bytes and settles ties by the raw bytes, so only
 * identical texts compare equal.
 */
#include "core/text/Collation.h"

#include <algorithm>

namespace fizzmere {
namespace {

constexpr std::string_view asciiOrder = " _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";

int RankOf(unsigned char character)
{
    if (character >= 'A' && character <= 'Z')
        character += 'a' - 'A';
    const std::size_t place = asciiOrder.find(static_cast<char>(character));
    // Listed characters rank from 32 to 100: control characters stay below them, DEL and the bytes
    // of UTF-8 above, and no two ranks clash.
    return place == asciiOrder.npos ? character : ' ' + static_cast<int>(place);
}

} // namespace

std::strong_ordering CompareInvariant(std::string_view a, std::string_view b)
{
    const auto byRank = std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end(),
                                                               [](char x, char y) { return RankOf(x) <=> RankOf(y); });
    // Swapped, since 'a' has the higher byte but comes before 'A'.
    return byRank != 0 ? byRank : b <=> a;
}

} // namespace fizzmere
