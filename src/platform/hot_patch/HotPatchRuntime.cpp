/*
 * Keeps two tables behind one mutex: the declared points with their defaults, and the patched
 * values by module. A patch is parsed and checked whole into a map of its own, which then takes
 * the place of the module's earlier values. Reading looks for a patched value first, brings it to
 * the kind of the declared default, and falls back to that default. A point must be declared
 * before it is read, but a patch loaded without the check for new names may come before the
 * declaration.
 */
#include "platform/hot_patch/HotPatchRuntime.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/types/TypeRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fizzmere::platform {

namespace {

// The names stand in the order of the alternatives of HotfixValue, since the variant's index picks
// one; a change to that type needs the same change here.
std::string_view KindName(const HotfixValue& value)
{
    constexpr std::array names{"a flag", "a whole number", "a number", "a text"};
    return names.at(value.index());
}

/// The JSON value as the kind of `like`, or nothing when it is of another kind.
std::optional<HotfixValue> Convert(const Any& json, const HotfixValue& like)
{
    if (std::holds_alternative<bool>(like))
        return json.Is<bool>() ? std::optional<HotfixValue>(json.Get<bool>()) : std::nullopt;
    if (std::holds_alternative<std::string>(like))
        return json.Is<std::string>() ? std::optional<HotfixValue>(json.Get<std::string>()) : std::nullopt;
    // Flags and texts are turned away before AsNumber is asked, so whatever it would make of them,
    // neither can fill a numeric point.
    if (json.Is<bool>() || json.Is<std::string>())
        return std::nullopt;
    const std::optional<double> number = json.AsNumber();
    if (!number)
        return std::nullopt;
    if (std::holds_alternative<double>(like))
        return HotfixValue(*number);

    // A whole-number point takes no fraction: 2.5 truncates to 2, which differs, and is refused,
    // while 3.0 passes that comparison.
    const std::optional<std::int64_t> whole = AsJsonInteger(json);
    if (!whole || std::trunc(*number) != *number)
        return std::nullopt;
    return HotfixValue(*whole);
}

/// What a JSON value gives when no point says which kind it is.
std::optional<HotfixValue> Guess(const Any& json)
{
    if (json.Is<bool>())
        return json.Get<bool>();
    if (json.Is<std::string>())
        return json.Get<std::string>();
    // Every number is held as a double here, even a whole one, because no declaration says which
    // kind is wanted; Read converts it once the point is declared.
    if (const std::optional<double> number = json.AsNumber())
        return *number;
    return std::nullopt;
}

} // namespace

Ref<HotPatchRuntime> HotPatchRuntime::Shared()
{
    static const Ref<HotPatchRuntime> shared = New<HotPatchRuntime>(TypeRegistry::Global());
    return shared;
}

HotPatchRuntime::HotPatchRuntime(const TypeRegistry& registry) : registry(registry) {}

void HotPatchRuntime::Declare(const std::string& module, const std::string& name, HotfixValue defaultValue)
{
    const std::lock_guard lock(mutex);
    // The first declaration wins: a point declared with 0 and again with 5 keeps 0, and only a
    // default of another kind is an error. The default is copied in, not moved, because its kind
    // is still compared below.
    const auto [declared, isNew] = defaults.try_emplace({module, name}, defaultValue);
    if (!isNew && declared->second.index() != defaultValue.index())
        throw Error(ErrorKind::InvalidOperation,
                    fmt::format("The hot-fix point {}.{} is declared as {} and as {}", module, name,
                                KindName(declared->second), KindName(defaultValue)));
}

HotfixValue HotPatchRuntime::Read(const std::string& module, const std::string& name) const
{
    const std::lock_guard lock(mutex);
    const auto declared = defaults.find({module, name});
    if (declared == defaults.end())
        throw Error(ErrorKind::KeyNotFound, fmt::format("No hot-fix point {}.{} is declared", module, name));

    const auto values = patched.find(module);
    if (values == patched.end())
        return declared->second;
    const auto value = values->second.find(name);
    if (value == values->second.end())
        return declared->second;
    // The stored value may be a guess made before the point was declared, so it is converted on
    // each read, and one that does not fit gives the default instead of an error. The result thus
    // has the declared kind, which HotfixPoint relies on when it takes its own type out of the
    // variant.
    return Convert(std::visit([](const auto& held) { return Any(held); }, value->second), declared->second)
        .value_or(declared->second);
}

void HotPatchRuntime::Load(std::string_view patch, LoadOptions options)
{
    std::optional<JsonSyntaxError> syntax;
    // Text that does not parse and JSON that is not an object both end as a null map; the syntax
    // error, if set, tells them apart in the message.
    const Ref<JsonMap> root = AsJsonMap(ParseJson(patch, &syntax));
    if (!root)
        throw Error(ErrorKind::Format,
                    syntax ? fmt::format("The patch is not JSON: {} at byte {}", syntax->message, syntax->position)
                           : "The patch is not a JSON object");
    const Any& moduleName = root->Get("module");
    if (!moduleName.Is<std::string>())
        throw Error(ErrorKind::Format, "The patch names no module");
    const std::string module = moduleName.Get<std::string>();
    const Any& pointsValue = root->Get("points");
    // A patch without points counts as one with an empty object: it drops the module's earlier
    // values, and the module still counts as patched.
    const Ref<JsonMap> points = pointsValue.IsNone() ? New<JsonMap>() : AsJsonMap(pointsValue);
    if (!points)
        throw Error(ErrorKind::Format, fmt::format("The points of the patch for {} are not a JSON object", module));
    if (options.checkNew && !IsModule(module))
        throw Error(ErrorKind::KeyNotFound, fmt::format("The patch is for {}, which is no module of the game", module));

    // Held from the first look at the defaults until the values are stored, so no declaration can
    // slip in between the check of a value and its use.
    const std::lock_guard lock(mutex);
    // Values gather here first, so an error at a later point leaves the earlier patch whole.
    std::map<std::string, HotfixValue> values;
    for (const auto& [name, json] : *points)
    {
        const auto declared = defaults.find({module, name});
        if (declared == defaults.end())
        {
            if (options.checkNew)
                throw Error(ErrorKind::KeyNotFound,
                            fmt::format("The patch sets {}.{}, which no method declares", module, name));
            // A value that is no flag, text or number is left out without an error, as no point
            // could hold it.
            if (const std::optional<HotfixValue> guessed = Guess(json))
                values.emplace(name, *guessed);
            continue;
        }
        const std::optional<HotfixValue> value = Convert(json, declared->second);
        if (!value)
            throw Error(ErrorKind::InvalidCast, fmt::format("The patch gives {}.{} a value that is not {}", module,
                                                            name, KindName(declared->second)));
        values.emplace(name, *value);
    }
    // The module's values are replaced, not merged: after a patch that sets only A, one that sets
    // only B puts A back to its default.
    patched.insert_or_assign(module, std::move(values));
}

void HotPatchRuntime::Unload(std::string_view module)
{
    if (!IsModule(module))
        throw Error(ErrorKind::KeyNotFound, fmt::format("There is no module {} to unload a patch from", module));
    const std::lock_guard lock(mutex);
    // A known module without a patch is left as it is, without an error.
    if (const auto values = patched.find(module); values != patched.end())
        patched.erase(values);
}

bool HotPatchRuntime::IsPatched(std::string_view module) const
{
    const std::lock_guard lock(mutex);
    return patched.contains(module);
}

bool HotPatchRuntime::IsModule(std::string_view module) const
{
    return std::ranges::any_of(registry.Modules(), [&](const TypeModule& known) { return known.Name() == module; });
}

} // namespace fizzmere::platform
