/*
 * Reads JSON into described types by recursion: ReadInto picks a way by the kind of the target,
 * and lists, members and dictionary entries come back to it with smaller values. Each value
 * carries its location and shares one origin, with the file name, library and resolver, so that a
 * failure at any depth can name its place. References leave the recursion: they load an asset, ask
 * the resolver, or create an object whose members are then read the same way. Most targets are
 * written over what they already hold, so keys that are absent keep their earlier values.
 */
#include "engine/resources/AssetValue.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/AssetError.h"
#include "engine/resources/AssetLibrary.h"
#include "engine/resources/ShortForms.h"
#include "engine/scene/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace fizzmere {

namespace {

constexpr std::string_view ClassKey = "class";

std::vector<const Member*> SettableMembers(const Type& type)
{
    std::vector<const Member*> members = type.Members();
    // Static and read-only members take no position, so the values of a list are matched against
    // the settable ones alone.
    std::erase_if(members, [](const Member* member) { return member->IsStatic() || !member->CanSet(); });
    return members;
}

/// Whole numbers become int, as code that reads an Any expects of them.
Any PlainCopy(const Any& json)
{
    const std::optional<double> number = json.AsNumber();
    // 3.0 becomes the int 3, while 2.5 and 3000000000 fall through and stay as JSON has them. The
    // range is checked first because casting a double that does not fit an int is undefined.
    if (number && std::abs(*number) <= std::numeric_limits<int>::max() && *number == std::trunc(*number))
        return static_cast<int>(*number);
    return DeepCopyJson(json);
}

} // namespace

AssetValue::AssetValue(Any json, std::shared_ptr<const Origin> origin, std::string location)
    : json(std::move(json)), origin(std::move(origin)), location(std::move(location))
{}

AssetValue AssetValue::Parse(std::string_view text, std::string fileName, AssetLibrary& library)
{
    std::optional<JsonSyntaxError> error;
    Any json = ParseJson(text, &error);
    if (error)
    {
        const auto line = 1 + std::ranges::count(text.substr(0, error->position), '\n');
        throw AssetError(fileName, fmt::format("line {}", line), error->message);
    }
    // The origin holds the library by plain pointer, so the library must outlive every value that
    // came from the text.
    return {std::move(json), std::make_shared<Origin>(Origin{std::move(fileName), &library}), {}};
}

bool AssetValue::IsList() const
{
    return json.Is<Ref<JsonList>>();
}

bool AssetValue::IsMap() const
{
    return json.Is<Ref<JsonMap>>();
}

AssetValue AssetValue::operator[](std::string_view key) const
{
    if (!IsMap())
        Fail("expected {...}");
    return Inner(AsJsonMap(json)->Get(key), key);
}

std::vector<AssetValue> AssetValue::Items() const
{
    if (!IsList())
        Fail("expected [...]");
    std::vector<AssetValue> items;
    // The size before the push is the item's index: the third item of "items" stands at
    // "items[2]".
    for (const Any& item : *json.TryGet<JsonList>())
        items.push_back({item, origin, fmt::format("{}[{}]", location, items.size())});
    return items;
}

std::vector<std::pair<std::string, AssetValue>> AssetValue::Entries() const
{
    if (!IsMap())
        Fail("expected {...}");
    std::vector<std::pair<std::string, AssetValue>> entries;
    for (const auto& [key, value] : *json.TryGet<JsonMap>())
        if (!key.starts_with("//"))
            entries.emplace_back(key, Inner(value, key));
    return entries;
}

AssetValue AssetValue::Inner(Any inner, std::string_view key) const
{
    // At the root the key stands alone, as "size"; below it a dot joins them, as "size.x".
    return {std::move(inner), origin, location + (location.empty() ? "" : ".") + std::string(key)};
}

AssetValue AssetValue::WithResolver(LocalResolver resolver) const
{
    // A new origin is made since the old one is shared with other values of the file. Whatever is
    // taken from the result inherits the resolver; values taken earlier do not.
    return {json, std::make_shared<Origin>(Origin{origin->fileName, origin->library, std::move(resolver)}), location};
}

void AssetValue::Fail(std::string_view problem) const
{
    throw AssetError(origin->fileName, location, problem);
}

const Member* AssetValue::FindMember(const Type& type, std::string key)
{
    const Member* member = type.FindMember(key);
    // The key is tried as written first, then "color" as "Color", also when the first match exists
    // but cannot be set.
    if ((!member || !member->CanSet()) && !key.empty())
    {
        key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        member = type.FindMember(key);
    }
    return member && member->CanSet() && !member->IsStatic() ? member : nullptr;
}

const Type& AssetValue::AsClass() const
{
    const auto name = As<std::string>();
    const Type* type = nullptr;
    try
    {
        type = TypeRegistry::Global().Find(name);
    }
    catch (const Error& ambiguous)
    {
        // The registry does not know the file, so its error is raised again with the place in it.
        Fail(ambiguous.Message());
    }
    if (!type)
        Fail(fmt::format("there is no class \"{}\"", name));
    if (type->Kind() != TypeKind::Class)
        Fail(fmt::format("a {} cannot be made", name));
    return *type;
}

void AssetValue::ReadInto(ValueRef place) const
{
    const Type& type = place.GetType();
    // A type's own form goes before its kind. A form that hands its value back to ReadInto for the
    // same place would end up here again without end, which is why ReadMembersInto is the way out.
    if (const ShortForm* form = FindShortForm(type))
        return form->read(*this, place);

    switch (type.Kind())
    {
    case TypeKind::Scalar: return place.Set(ToScalar(type));
    case TypeKind::Enumeration: return place.Set(type.FromInteger(ToEnumValue(type)));
    case TypeKind::Reference: return place.Set(ToObject(type.Element()));
    // The copy keeps the holder of the Any from sharing lists and maps with the parsed tree, which
    // the library may use for other assets.
    case TypeKind::Any: return place.Set(PlainCopy(json));
    case TypeKind::Dictionary: return ReadEntriesInto(place);
    // Null empties the optional. Anything else is read over the value it holds, or over a new one
    // when it holds none.
    case TypeKind::Optional: return IsNone() ? place.Clear() : ReadInto(place.Count() ? place.At(0) : place.Append());
    case TypeKind::List:
        // A list replaces what a base gave, where a dictionary or record is read on top of it.
        place.Clear();
        for (const AssetValue& item : Items())
            item.ReadInto(place.Append());
        return;
    default: return ReadMembersInto(place);
    }
}

void AssetValue::ReadInto(const Member& member, ValueRef instance) const
{
    try
    {
        if (member.IsField())
            return ReadInto(member.Locate(instance));

        const Variable value(member.GetType());
        // A property has no place to write to, so it is read into a variable and set as a whole.
        // Starting from the current value lets {"x": 1} change x and keep the other members.
        if (member.GetType().Kind() == TypeKind::Value)
            value.Place().Set(member.Get(instance));
        ReadInto(value.Place());
        member.Set(instance, value.Place().Get());
    }
    catch (const AssetError&)
    {
        // This error already names its place, perhaps one further in; the handler below would put
        // the member's own in its stead.
        throw;
    }
    catch (const Error& refusal)
    {
        Fail(refusal.Message());
    }
}

void AssetValue::ReadMembersInto(ValueRef record) const
{
    const Type& type = record.GetType();
    if (IsMap())
    {
        for (const auto& [key, value] : Entries())
        {
            // A real member called "class" wins over the key's special meaning. On an object the
            // key is passed over, as CreateObject has dealt with it; on other records it is an
            // unknown field.
            if (const Member* member = FindMember(type, key))
                value.ReadInto(*member, record);
            else if (key != ClassKey || !type.IsObject())
                value.Fail(fmt::format("{} has no field \"{}\"", type.Name(), key));
        }
        return;
    }

    const std::vector<const Member*> members = SettableMembers(type);
    // [1, 2] sets the first two members and leaves the rest alone; a bare 1 counts as [1].
    const std::vector<AssetValue> values = IsList() ? Items() : std::vector{*this};
    if (values.size() > members.size())
        Fail(fmt::format("{} has only {} fields", type.Name(), members.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i].ReadInto(*members[i], record);
}

void AssetValue::ReadEntriesInto(ValueRef dictionary) const
{
    const Type& keyType = dictionary.GetType().Key();
    const bool keysAreNumbers = keyType.Kind() == TypeKind::Scalar && keyType != TypeOf<std::string>();
    for (const auto& [text, value] : Entries())
    {
        const Variable key(keyType);
        // JSON keys are text, so for a number or bool key "12" is parsed to 12 before it is read.
        // The key keeps the location of its entry for errors.
        value.WithJson(keysAreNumbers ? ParseJson(text) : Any(text)).ReadInto(key.Place());
        value.ReadInto(dictionary.Insert(key.Place().Get()));
    }
}

Any AssetValue::ToScalar(const Type& type) const
{
    if (type == TypeOf<std::string>())
    {
        if (IsMap() || IsList())
            return WriteJson(json);
        if (!IsText())
            Fail("expected text");
        return json;
    }
    if (type == TypeOf<bool>())
    {
        if (!json.Is<bool>())
            Fail("expected true or false");
        return json;
    }

    const std::optional<double> number = json.AsNumber();
    if (!number)
        Fail("expected a number");
    if (type == TypeOf<double>())
        return *number;
    if (type == TypeOf<float>())
        return static_cast<float>(*number);

    const std::optional<std::int64_t> whole = AsJsonInteger(json);
    // Fractions such as 2.5 are refused, and so is a number that the type does not give back
    // unchanged, as 300 in eight bits.
    if (!whole || *number != std::trunc(*number) || type.ToInteger(type.FromInteger(*whole)) != *whole)
        Fail(fmt::format("{} does not fit a {}", *number, type.Name()));
    return type.FromInteger(*whole);
}

std::int64_t AssetValue::ToEnumValue(const Type& type) const
{
    if (IsNumber())
        return As<std::int64_t>();

    // Names may be parted by commas, blanks or both, and their bits are joined: names with the
    // values 1 and 4 give 5. Empty text gives 0.
    auto names = As<std::string>();
    std::ranges::replace(names, ',', ' ');
    std::istringstream words(names);
    std::int64_t value = 0;
    for (std::string name; words >> name;)
    {
        const Enumerator* enumerator = type.FindEnumerator(name);
        if (!enumerator)
            Fail(fmt::format("{} has no value \"{}\"", type.Name(), name));
        value |= enumerator->value;
    }
    return value;
}

Ref<Object> AssetValue::ToObject(const Type& type) const
{
    if (IsNone())
        return nullptr;
    if (type == TypeOf<JsonMap>() || type == TypeOf<JsonList>())
        return DeepCopyJson(json).Get<Ref<Object>>();
    // Text is a reference; anything else that gets here describes a new object in place.
    if (!IsText())
        return CreateObject(type);

    const auto reference = As<std::string>();
    if (reference.starts_with('#'))
    {
        if (!origin->resolver)
            Fail("only a template can refer to its own objects");
        return origin->resolver(*this, type);
    }

    const Ref<Object> asset = Library().Load(reference, type);
    // Load answers a missing asset with an empty handle, but a file that names one is faulty.
    if (!asset)
        Fail(fmt::format("there is no {} at \"{}\"", type.Name(), reference));
    return asset;
}

Ref<Object> AssetValue::CreateObject(const Type& type) const
{
    // IsMap must come first, since looking up a key in anything else fails.
    const bool namesClass = IsMap() && !(*this)[ClassKey].IsNone();
    const Type& actual = namesClass ? (*this)[ClassKey].AsClass() : type;
    if (!actual.IsAssignableTo(type))
        Fail(fmt::format("a {} is no {}", actual.Name(), type.Name()));
    // Scene objects and components are reached only by reference, never made from a value in
    // place.
    if (actual == TypeOf<SceneObject>() || actual.IsAssignableTo(TypeOf<Component>()))
        Fail("expected \"#Name\" or the path of a template");
    if (actual.Kind() != TypeKind::Class)
        Fail(fmt::format("say which kind of {} with \"class\"", type.Name()));

    const auto object = actual.Create().Get<Ref<Object>>();
    ReadInto(ValueRef::Of(*object));
    return object;
}

} // namespace fizzmere
