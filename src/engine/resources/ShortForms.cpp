/*
 * Turns the compact notations of asset files into vectors, rotations, colours, rectangles and
 * curves. FindShortForm maps a type to a reader, which takes the asset value and overwrites the
 * place behind a ValueRef. Lists of bounded length go through Numbers, words out of a fixed set
 * through Choose. Input that fits no form ends in Fail on the value at fault, and the code counts
 * on that call not returning.
 */
#include "engine/resources/ShortForms.h"

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/types/Type.h"
#include "engine/animation/AnimationCurve.h"

#include <fmt/format.h>

#include <limits>
#include <map>

namespace fizzmere {

namespace {

std::vector<float> Numbers(const AssetValue& value, std::size_t least, std::size_t most)
{
    auto numbers = value.As<std::vector<float>>();
    if (numbers.size() < least || numbers.size() > most)
        value.Fail(fmt::format("expected {} to {} numbers", least, most));
    return numbers;
}

template <class Vector>
void ReadVector(const AssetValue& value, ValueRef place)
{
    if (value.IsNumber())
        place.As<Vector>() = Vector(value.As<float>());
    else
        value.ReadMembersInto(place);
}

void ReadRotation(const AssetValue& value, ValueRef place)
{
    // A lone number turns about z: 90 stands for the Euler angles (0, 0, 90).
    place.As<Quaternion>() = FromEulerAngles(value.IsNumber() ? Vector3(0, 0, value.As<float>()) : value.As<Vector3>());
}

void ReadColor(const AssetValue& value, ValueRef place)
{
    if (value.IsList())
    {
        const std::vector<float> channels = Numbers(value, 3, 4);
        place.As<Color>() = {channels[0], channels[1], channels[2], channels.size() == 4 ? channels[3] : 1};
        return;
    }
    const std::optional<Color> color = Color::TryParseHex(value.As<std::string>());
    if (!color)
        value.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    place.As<Color>() = *color;
}

void ReadRect(const AssetValue& value, ValueRef place)
{
    const std::vector<float> numbers = Numbers(value, 4, 4);
    place.As<Rect>() = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

template <class T>
T Choose(const AssetValue& name, const std::map<std::string, T>& choices)
{
    // Names match exactly, capitals included. The error lists them in the map's sorted order.
    const auto found = choices.find(name.As<std::string>());
    if (found != choices.end())
        return found->second;

    std::string known;
    for (const auto& choice : choices)
        known += (known.empty() ? "" : ", ") + choice.first;
    name.Fail("expected one of " + known);
}

/// How a curve passes through the keys that state no slopes.
enum class CurveShape
{
    Smooth,
    Linear,
    Step,
};

float Slope(const CurveKey& from, const CurveKey& to)
{
    // Keys at the same time give 0 instead of a division by zero. So does a key paired with
    // itself, which is how ReadKeys fills in for the missing neighbour of the first and last key.
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

void FindSlopes(CurveKey& key, const CurveKey& before, const CurveKey& after, CurveShape shape)
{
    key.inTangent = Slope(before, key);
    key.outTangent = Slope(key, after);
    if (shape == CurveShape::Step)
        key.inTangent = key.outTangent = std::numeric_limits<float>::infinity();

    // The harmonic mean, level at ends and peaks, never overshoots a key.
    const float product = key.inTangent * key.outTangent;
    // Slopes 1 and 3 give 2 * 3 / 4 = 1.5. Slopes of opposite sign, or a 0 on either side, give 0,
    // so the division never meets a zero sum.
    if (shape == CurveShape::Smooth)
        key.inTangent = key.outTangent = product > 0 ? 2 * product / (key.inTangent + key.outTangent) : 0;
}

std::vector<CurveKey> ReadKeys(const AssetValue& value, CurveShape shape)
{
    // Each key is time, value, slope in, slope out: "ease-in" leaves 0 level and arrives at 1 with
    // slope 2.
    if (value.IsText())
        return Choose<std::vector<CurveKey>>(value, {{"linear", {{0, 0, 1, 1}, {1, 1, 1, 1}}},
                                                     {"ease-in", {{0, 0, 0, 0}, {1, 1, 2, 2}}},
                                                     {"ease-out", {{0, 0, 2, 2}, {1, 1, 0, 0}}},
                                                     {"ease-in-out", {{0, 0, 0, 0}, {1, 1, 0, 0}}},
                                                     {"overshoot", {{0, 0, 4.7f, 4.7f}, {1, 1, 0, 0}}}});
    if (value.IsNumber())
        return {{0, value.As<float>()}};

    std::vector<CurveKey> keys;
    std::vector<std::size_t> withoutSlopes;
    for (const AssetValue& item : value.Items())
    {
        const std::vector<float> numbers = Numbers(item, 2, 4);
        // Equal times are allowed, which lets a curve jump.
        if (!keys.empty() && numbers[0] < keys.back().time)
            item.Fail("keys must be in the order of time");
        if (numbers.size() == 2)
            withoutSlopes.push_back(keys.size());
        // A third number alone serves as both slopes, since back() is then the same one; four
        // numbers state them apart. With two, the slopes stored here are placeholders that
        // FindSlopes overwrites.
        keys.push_back({numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0, numbers.back()});
    }
    // This waits until all keys are read because a slope needs the key after it. Without keys the
    // loop does not run, so keys.size() - 1 cannot wrap.
    for (const std::size_t i : withoutSlopes)
        FindSlopes(keys[i], keys[i > 0 ? i - 1 : i], keys[std::min(i + 1, keys.size() - 1)], shape);
    return keys;
}

void ReadCurve(const AssetValue& value, ValueRef place)
{
    AssetValue keys = value;
    CurveShape shape = CurveShape::Smooth;
    WrapMode wrap = WrapMode::Clamp;
    if (value.IsMap())
    {
        keys = value["keys"];
        // Walking the entries, instead of asking for the known ones, turns a misspelled option
        // into an error.
        for (const auto& [key, option] : value.Entries())
        {
            if (key == "shape")
                shape = Choose<CurveShape>(
                    option,
                    {{"Smooth", CurveShape::Smooth}, {"Linear", CurveShape::Linear}, {"Step", CurveShape::Step}});
            else if (key == "wrap")
                wrap = Choose<WrapMode>(
                    option, {{"Clamp", WrapMode::Clamp}, {"Loop", WrapMode::Loop}, {"PingPong", WrapMode::PingPong}});
            else if (key != "keys")
                option.Fail("a curve has \"keys\", \"shape\" and \"wrap\"");
        }
    }
    // The keys are read last because "shape" may stand after them and decides their slopes.
    place.As<AnimationCurve>() = AnimationCurve(ReadKeys(keys, shape), wrap);
}

} // namespace

const ShortForm* FindShortForm(const Type& type)
{
    if (const ShortForm* own = type.FindAttribute<ShortForm>())
        return own;

    // Found by the address of the exact type. The map never changes, so pointers into it stay
    // valid.
    static const std::map<const Type*, ShortForm> forms{
        {&TypeOf<Vector2>(), {ReadVector<Vector2>}},
        {&TypeOf<Vector3>(), {ReadVector<Vector3>}},
        {&TypeOf<Vector4>(), {ReadVector<Vector4>}},
        {&TypeOf<Quaternion>(), {ReadRotation}},
        {&TypeOf<Color>(), {ReadColor}},
        {&TypeOf<Rect>(), {ReadRect}},
        {&TypeOf<AnimationCurve>(), {ReadCurve}},
    };
    const auto found = forms.find(&type);
    return found == forms.end() ? nullptr : &found->second;
}

} // namespace fizzmere
