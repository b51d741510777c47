/*
 * Holds the encoders of single values: text, numbers, colours, times, raw JSON fragments and
 * enumerations. FindValueEncoder hands out shared, stateless encoders by type, most of them built
 * on a base that unwraps the reference and leaves a typed Read and Write to the subclass.
 * EnumEncoder stands apart, as each one is tied to its enumeration. The colour functions convert
 * between hex text and Color, and ColorEncoder goes through them.
 */
#include "runtime/json/ValueEncoders.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/time/DateTime.h"
#include "core/types/Type.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/MiniJSONValue.h"

#include <cmath>

namespace fizzmere::runtime {
namespace {

/// The base for encoders of one plain type.
template <class T>
class Encoder : public IEncoder
{
public:
    Any Encode(ValueRef value) const final { return Write(value.As<T>()); }
    // Read finishes before the assignment, so a tree that makes it throw leaves the target as it
    // was.
    void Decode(const Any& tree, ValueRef target) const final { target.As<T>() = Read(tree); }

private:
    virtual Any Write(const T& value) const { return Any(value); }
    virtual T Read(const Any& tree) const = 0;
};

double ReadNumber(const Any& tree)
{
    if (const auto number = tree.AsNumber())
        return *number;
    ThrowWrongJsonKind(tree, "a number");
}

template <class T>
T ReadInteger(const Any& tree)
{
    // The range is tested before the cast, which would otherwise change the value silently. For
    // int32, 3000000000 fails the test, passes the next check as a number and ends in the overflow
    // error; for uint32 it fits.
    if (const auto number = AsJsonInteger(tree); number && std::in_range<T>(*number))
        return static_cast<T>(*number);
    if (!tree.AsNumber())
        ThrowWrongJsonKind(tree, "a number");
    throw Error(ErrorKind::Overflow, "The number is too large or too small for its member.");
}

class StringEncoder final : public Encoder<std::string>
{
    // Takes a tree of another kind too, by its text, so the number 5 is read as "5".
    std::string Read(const Any& tree) const override { return tree.ToString(); }
};

class BoolEncoder final : public Encoder<bool>
{
    bool Read(const Any& tree) const override
    {
        if (const auto* truth = tree.TryGet<bool>())
            return *truth;
        ThrowWrongJsonKind(tree, "a boolean");
    }
};

class IntEncoder final : public Encoder<std::int32_t>
{
    std::int32_t Read(const Any& tree) const override
    {
        const auto* text = tree.TryGet<std::string>();
        // Text is parsed instead of refused: "12" gives 12, and "abc" gives 0 without an error.
        // Other trees must hold an integer in range.
        return text ? TryParse<std::int32_t>(*text).value_or(0) : ReadInteger<std::int32_t>(tree);
    }
};

class UIntEncoder final : public Encoder<std::uint32_t>
{
    std::uint32_t Read(const Any& tree) const override { return ReadInteger<std::uint32_t>(tree); }
};

class LongEncoder final : public Encoder<std::int64_t>
{
    // Null is caught before ReadInteger and stands for 0.
    std::int64_t Read(const Any& tree) const override { return tree.IsNone() ? 0 : ReadInteger<std::int64_t>(tree); }
};

class FloatEncoder final : public Encoder<float>
{
    // JSON has no form for NaN or infinity, so they are written as 0 and come back as 0.
    Any Write(const float& value) const override { return std::isfinite(value) ? value : 0.0f; }
    float Read(const Any& tree) const override { return static_cast<float>(ReadNumber(tree)); }
};

class DoubleEncoder final : public Encoder<double>
{
    Any Write(const double& value) const override { return std::isfinite(value) ? value : 0.0; }
    double Read(const Any& tree) const override { return tree.IsNone() ? 0 : ReadNumber(tree); }
};

class ColorEncoder final : public Encoder<Color>
{
    Any Write(const Color& value) const override { return ColorToString(value); }

    // A null has no text to read, so it is a colour that fails: all channels 0.
    Color Read(const Any& tree) const override
    {
        return tree.IsNone() ? Color{0, 0, 0, 0} : StringToColor(tree.ToString());
    }
};

class DateTimeEncoder final : public Encoder<DateTime>
{
    Any Write(const DateTime& value) const override { return value.ToString(); }
    DateTime Read(const Any& tree) const override { return DateTime::Parse(tree.ToString()); }
};

class MiniJsonValueEncoder final : public Encoder<MiniJSONValue>
{
    Any Write(const MiniJSONValue& value) const override
    {
        const Any& fragment = value.incomingValue;
        // None is tested first to give it a message of its own, as it would also fail the test for
        // a map or a list.
        if (fragment.IsNone())
            throw JsonException("MiniJsonValue data cannot be null");
        if (!AsJsonMap(fragment) && !AsJsonList(fragment))
            throw JsonException("MiniJsonValue expects data to be either ArrayList or Hashtable");
        return fragment;
    }

    // Takes a tree of any kind without a check. A number held here is accepted now and makes Write
    // throw later.
    MiniJSONValue Read(const Any& tree) const override { return {tree}; }
};

/// Hands a map or a list of the tree on as it is, shared rather than copied.
template <auto CastToKind>
class FragmentEncoder final : public IEncoder
{
    Any Encode(ValueRef value) const override { return value.Get(); }
    void Decode(const Any& tree, ValueRef target) const override { target.Set(CastToKind(tree)); }
};

template <class T, class EncoderOfT>
std::pair<const Type* const, const IEncoder*> Entry()
{
    // Each pair of type and encoder has its own static, which lives as long as the program, so the
    // table can keep its address.
    static const EncoderOfT encoder;
    return {&TypeOf<T>(), &encoder};
}

} // namespace

const IEncoder* FindValueEncoder(const Type& type)
{
    // Built once, on the first call; threads that arrive meanwhile wait for it. The key is the
    // address of the Type, so the match is exact.
    static const std::unordered_map<const Type*, const IEncoder*> encoders{
        Entry<std::string, StringEncoder>(),
        Entry<bool, BoolEncoder>(),
        Entry<std::int32_t, IntEncoder>(),
        Entry<std::uint32_t, UIntEncoder>(),
        Entry<std::int64_t, LongEncoder>(),
        Entry<float, FloatEncoder>(),
        Entry<double, DoubleEncoder>(),
        Entry<Color, ColorEncoder>(),
        Entry<DateTime, DateTimeEncoder>(),
        Entry<MiniJSONValue, MiniJsonValueEncoder>(),
        Entry<JsonMap, FragmentEncoder<CastToJsonMap>>(),
        Entry<JsonList, FragmentEncoder<CastToJsonList>>(),
    };
    const auto found = encoders.find(&type);
    return found == encoders.end() ? nullptr : found->second;
}

Color StringToColor(std::string_view text)
{
    // "#FF8000" is cleaned to "FF8000FF" and read as the number 0xFF8000FF. "#FFF" leaves three
    // digits, too few to parse, and becomes 0.
    const std::string digits = CleanupHexFormat(text);
    const auto rgba = digits.size() >= 8 ? TryParseHex(digits.substr(0, 8)) : std::nullopt;
    return Color::FromRgba(rgba.value_or(0));
}

std::string CleanupHexFormat(std::string_view text)
{
    const std::string digits = ReplaceAll(ReplaceAll(text, "0x", ""), "#", "");
    // Six digits carry no alpha, so an opaque one is added. Other lengths are returned as they
    // are, and StringToColor judges them.
    return digits.size() == 6 ? digits + "FF" : digits;
}

std::string ColorToString(Color color)
{
    return color.ToHex();
}

Any EnumEncoder::Encode(ValueRef value) const
{
    return static_cast<std::int32_t>(enumeration.ToInteger(value.Get()));
}

void EnumEncoder::Decode(const Any& tree, ValueRef target) const
{
    // Null is an error here, while HasValue merely reports it as no value.
    if (tree.IsNone())
        ThrowWrongJsonKind(tree, "a number or a name");
    // The fallback is the number 0 even when the enumeration declares no enumerator for it.
    target.Set(enumeration.FromInteger(Read(tree).value_or(0)));
}

bool EnumEncoder::HasValue(const Any& tree) const
{
    // Null is tested first because Read goes by the tree's text and does not look at its kind.
    return !tree.IsNone() && Read(tree).has_value();
}

std::optional<std::int64_t> EnumEncoder::Read(const Any& tree) const
{
    // Going by text lets the number 2 and the string "2" take the same path.
    const std::string text = tree.ToString();
    if (const auto number = TryParse<std::int32_t>(text))
        return enumeration.IsFlags() || enumeration.FindEnumerator(*number) ? number : std::nullopt;

    const Enumerator* named = enumeration.FindEnumerator(text);
    // With A = 1 and Unknown = 7, the name "B" reads as 7, while the number 5 has already returned
    // as no value and Decode turns it into 0.
    if (!named)
        named = enumeration.FindEnumerator("Unknown");
    return named ? std::optional(named->value) : std::nullopt;
}

} // namespace fizzmere::runtime
