/*
 * Hashes a map identifier; the unsigned product keeps overflow from being undefined behaviour.
 */
#include "map/MapIdentifier.h"

#include "core/text/Unicode.h"

namespace fizzmere::map {

std::int32_t MapIdentifier::GetHashCode() const
{
    if (!ID)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(DeterministicStringHash(*ID)) * 397u);
}

} // namespace fizzmere::map
