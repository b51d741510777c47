#pragma once

#include "core/math/Color.h"
#include "runtime/json/Encoder.h"

namespace fizzmere::runtime {

/// The shared encoder of text, bool, int32, uint32, int64, float, double, Color, DateTime, MiniJSONValue, JsonMap or
/// JsonList; null for any other type.
const IEncoder* FindValueEncoder(const Type& type);

// The text form of a colour, in stored records and in the overrides of templates alike.

/// "RRGGBB" or "RRGGBBAA", ignoring every "0x" and "#" and whatever follows the eighth digit. Anything else is
/// transparent black.
Color StringToColor(std::string_view text);
std::string CleanupHexFormat(std::string_view text);
std::string ColorToString(Color color);

/// Writes the number; reads a declared number or name, and an undeclared name as "Unknown" where there is one.
/// What stands for no value reads as zero.
class EnumEncoder final : public IEncoder
{
public:
    explicit EnumEncoder(const Type& enumeration) : enumeration(enumeration) {}

    Any Encode(ValueRef value) const override;
    void Decode(const Any& tree, ValueRef target) const override;
    bool HasValue(const Any& tree) const override;

private:
    std::optional<std::int64_t> Read(const Any& tree) const;

    const Type& enumeration;
};

} // namespace fizzmere::runtime
