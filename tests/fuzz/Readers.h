#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fizzmere::fuzz {

/// One reader of outside data, fed arbitrary bytes. Input that it refuses with an Error is fine; anything else that
/// escapes, and every memory fault, is a finding.
struct Reader
{
    std::string_view name;
    void (*read)(std::span<const std::uint8_t> input);
};

std::span<const Reader> Readers();

/// Null for a name that no reader has.
const Reader* FindReader(std::string_view name);

/// Registers the game's types once; call before the first read.
void PrepareReaders();

} // namespace fizzmere::fuzz
