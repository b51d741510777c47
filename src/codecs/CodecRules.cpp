#include "codecs/CodecRules.h"

#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/time/DateTime.h"
#include "core/types/Type.h"
#include "runtime/json/Encoder.h"
#include "runtime/json/TreeKey.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace fizzmere::codecs {
namespace {

/// Both tree classes are final, so comparing types does what a much slower dynamic_cast would.
template <class T>
const T* Exactly(const Any& tree, std::string_view expected)
{
    const Object* object = tree.AsObject();
    if (object && typeid(*object) == typeid(T))
        return static_cast<const T*>(object);
    if (!tree.IsNone())
        runtime::ThrowWrongJsonKind(tree, expected);
    return nullptr;
}

class Shared : public Codec
{
public:
    explicit Shared(const runtime::IEncoder& encoder) : encoder(encoder) {}

    Any Encode(ValueRef value) const override { return encoder.Encode(value); }

    void AddKey(ValueRef value, runtime::TreeKey& key) const override
    {
        // The shared encoders write these from their value alone, which is quicker to key than their tree.
        const Type& type = value.GetType();
        if (type == TypeOf<std::string>())
        {
            key.AddMark('s');
            key.AddText(value.As<std::string>());
        }
        else if (type == TypeOf<bool>())
            key.AddMark(value.As<bool>() ? 't' : 'f');
        else if (type == TypeOf<std::int32_t>())
            AddNumber(value.As<std::int32_t>(), key);
        else if (type == TypeOf<std::int64_t>())
            AddNumber(value.As<std::int64_t>(), key);
        else if (type == TypeOf<float>())
            AddNumber(value.As<float>(), key);
        else if (type == TypeOf<double>())
            AddNumber(value.As<double>(), key);
        else if (type == TypeOf<DateTime>())
        {
            const DateTime& date = value.As<DateTime>();
            key.AddMark('d');
            key.AddBytes(date.Ticks());
            key.AddBytes(date.Kind());
        }
        else
            key.Add(encoder.Encode(value));
    }

    void Decode(const Any& tree, ValueRef target) const override { encoder.Decode(tree, target); }
    void DecodeIntoNew(const Any& tree, ValueRef target) const override { encoder.DecodeIntoNew(tree, target); }
    bool HasValue(const Any& tree) const override { return encoder.HasValue(tree); }

protected:
    const runtime::IEncoder& encoder;

private:
    /// By its kind too, as the int 1 and the float 1 are not the same value.
    template <class T>
    static void AddNumber(T number, runtime::TreeKey& key)
    {
        key.AddMark('v');
        key.AddBytes(&TypeOf<T>());
        key.AddBytes(number);
    }
};

/// A shared rule that refuses null, and perhaps more, before the shared encoder reads the value.
template <bool (*Refuses)(const Any&), const char* Expected>
class Strict final : public Shared
{
public:
    using Shared::Shared;

    void Decode(const Any& tree, ValueRef target) const override { DecodeIntoNew(tree, target); }
    void DecodeIntoNew(const Any& tree, ValueRef target) const override
    {
        if (Refuses(tree))
            runtime::ThrowWrongJsonKind(tree, Expected);
        encoder.DecodeIntoNew(tree, target);
    }
};

bool IsNull(const Any& tree)
{
    return tree.IsNone();
}

bool IsNullOrInexactInteger(const Any& tree)
{
    if (tree.IsNone())
        return true;
    const auto* integer = tree.TryGet<std::int64_t>();
    if (!integer)
        return false;
    // 2^63 itself is no int64, so it is compared before converting back.
    const double nearest = static_cast<double>(*integer);
    return nearest >= 0x1p63 || static_cast<std::int64_t>(nearest) != *integer;
}

/// The key of no value, as TreeKey takes a tree's null.
constexpr char Absent = 'n';

constexpr char aNumber[] = "a number";
constexpr char aDouble[] = "a number that a double holds";
constexpr char aColour[] = "a colour";

class Enumeration final : public Codec
{
public:
    explicit Enumeration(const Type& enumeration)
        : enumeration(enumeration), unknown(enumeration.FindEnumerator("Unknown"))
    {
        for (const Enumerator& member : enumeration.Enumerators())
            memberBits |= member.value;
    }

    Any Encode(ValueRef value) const override { return static_cast<std::int32_t>(enumeration.ToInteger(value.Get())); }

    void DecodeIntoNew(const Any& tree, ValueRef target) const override
    {
        const auto value = Read(tree);
        if (!value)
            throw Error(ErrorKind::InvalidCast, fmt::format("Expected a value of {}.", enumeration.Name()));
        target.Set(enumeration.FromInteger(*value));
    }

    bool HasValue(const Any& tree) const override { return Read(tree).has_value(); }

    Any DecodeNew(const Any& tree, const Type&) const override
    {
        const auto value = Read(tree);
        return value ? enumeration.FromInteger(*value) : Any();
    }

private:
    std::optional<std::int64_t> Read(const Any& tree) const
    {
        if (tree.IsNone())
            return std::nullopt;
        if (const auto* text = tree.TryGet<std::string>())
            return ReadText(*text);
        if (const auto* number = tree.TryGet<double>())
        {
            // The range is checked first: truncating a double that an int cannot hold is undefined.
            if (!(*number > -2147483649.0 && *number < 2147483648.0))
                return Fallback();
            return Declared(static_cast<std::int32_t>(*number));
        }
        if (const auto* number = tree.TryGet<std::int32_t>())
            return Declared(*number);
        return Fallback();
    }

    std::optional<std::int64_t> ReadText(std::string_view text) const
    {
        const std::string trimmed = Trim(text);
        if (!trimmed.empty() &&
            (std::isdigit(static_cast<unsigned char>(trimmed[0])) || trimmed[0] == '+' || trimmed[0] == '-'))
        {
            const auto number = TryParse<std::int32_t>(trimmed);
            return number ? std::optional<std::int64_t>(*number) : Fallback();
        }
        std::int64_t combined = 0;
        for (const std::string& name : Split(text, ','))
        {
            const Enumerator* member = enumeration.FindEnumerator(Trim(name));
            if (!member)
                return Fallback();
            combined |= member->value;
        }
        return combined;
    }

    std::optional<std::int64_t> Declared(std::int32_t number) const
    {
        // A combination of flags is as much a member's value as the flags themselves, so what is written reads back.
        const bool combined = enumeration.IsFlags() && (number & ~memberBits) == 0;
        return combined || enumeration.FindEnumerator(number) ? std::optional<std::int64_t>(number) : Fallback();
    }

    std::optional<std::int64_t> Fallback() const { return unknown ? std::optional(unknown->value) : std::nullopt; }

    const Type& enumeration;
    const Enumerator* unknown;
    std::int64_t memberBits = 0;
};

/// Holds elements, which a decoding of the whole replaces: it empties the target before it reads the tree into it.
class Container : public Codec
{
public:
    void Decode(const Any& tree, ValueRef target) const override
    {
        target.Clear();
        DecodeIntoNew(tree, target);
    }
};

class Optional final : public Container
{
public:
    explicit Optional(const Codec& element) : element(element) {}

    Any Encode(ValueRef value) const override { return value.Count() > 0 ? element.Encode(value.At(0)) : Any(); }

    void AddKey(ValueRef value, runtime::TreeKey& key) const override
    {
        if (value.Count() == 0)
            return key.AddMark(Absent);
        key.AddMark('o');
        element.AddKey(value.At(0), key);
    }

    void DecodeIntoNew(const Any& tree, ValueRef target) const override
    {
        if (element.HasValue(tree))
            element.DecodeIntoNew(tree, target.Append());
    }

private:
    const Codec& element;
};

class List final : public Container
{
public:
    explicit List(const Codec& element) : element(element) {}

    Any Encode(ValueRef value) const override
    {
        std::vector<Any> items(value.Count());
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = element.Encode(value.At(i));
        return JsonList::Of(std::move(items));
    }

    void AddKey(ValueRef value, runtime::TreeKey& key) const override
    {
        const std::size_t count = value.Count();
        key.AddMark('L');
        key.AddCount(count);
        for (std::size_t i = 0; i < count; ++i)
            element.AddKey(value.At(i), key);
    }

    void DecodeIntoNew(const Any& tree, ValueRef target) const override
    {
        const JsonList* list = ListOf(tree);
        if (!list)
            return;
        target.Reserve(list->Count());
        for (const Any& item : *list)
            element.DecodeIntoNew(item, target.Append());
    }

private:
    const Codec& element;
};

class Dictionary final : public Container
{
public:
    Dictionary(const runtime::IEncoder& key, const Codec& element) : key(key), element(element) {}

    Any Encode(ValueRef value) const override
    {
        const auto map = New<JsonMap>();
        map->Reserve(value.Count());
        value.ForEachEntry([&](ValueRef entryKey, ValueRef entryValue) {
            map->Set(entryKey.Get().ToString(), element.Encode(entryValue));
        });
        return map;
    }

    void AddKey(ValueRef value, runtime::TreeKey& key) const override
    {
        // Every entry, in the map's order, even where a later key's text would replace an earlier one in the tree.
        key.AddMark('D');
        key.AddCount(value.Count());
        value.ForEachEntry([&](ValueRef entryKey, ValueRef entryValue) {
            key.AddText(entryKey.Get().ToString());
            element.AddKey(entryValue, key);
        });
    }

    void DecodeIntoNew(const Any& tree, ValueRef target) const override
    {
        const JsonMap* map = MapOf(tree);
        if (!map)
            return;
        const Type& keyType = target.GetType().Key();
        const bool textKeys = keyType == TypeOf<std::string>();
        const Variable entryKey(keyType);
        for (const auto& [name, item] : *map)
        {
            if (!textKeys)
                key.Decode(name, entryKey.Place());
            element.DecodeIntoNew(item, target.Insert(textKeys ? Any(name) : entryKey.Place().Get()));
        }
    }

private:
    const runtime::IEncoder& key;
    const Codec& element;
};

class Reference final : public Codec
{
public:
    explicit Reference(const Codec& record) : record(record) {}

    Any Encode(ValueRef value) const override
    {
        const ValueRef object = runtime::Contents(value);
        return object ? record.Encode(object) : Any();
    }

    void AddKey(ValueRef value, runtime::TreeKey& key) const override
    {
        if (const ValueRef object = runtime::Contents(value))
            record.AddKey(object, key);
        else
            key.AddMark(Absent);
    }

    void Decode(const Any& tree, ValueRef target) const override
    {
        target.Set(tree.IsNone() ? Any() : record.DecodeNew(tree, target.GetType().Referent()));
    }

    void DecodeIntoNew(const Any& tree, ValueRef target) const override
    {
        if (!tree.IsNone())
            target.Set(record.DecodeNew(tree, target.GetType().Referent()));
    }

private:
    const Codec& record;
};

} // namespace

const JsonMap* MapOf(const Any& tree)
{
    return Exactly<JsonMap>(tree, "an object");
}

const JsonList* ListOf(const Any& tree)
{
    return Exactly<JsonList>(tree, "an array");
}

void Codec::AddKey(ValueRef value, runtime::TreeKey& key) const
{
    key.Add(Encode(value));
}

Any Codec::DecodeNew(const Any& tree, const Type& type) const
{
    const Variable value(type);
    DecodeIntoNew(tree, value.Place());
    return value.Place().Get();
}

std::unique_ptr<Codec> SharedRule(const runtime::IEncoder& encoder)
{
    return std::make_unique<Shared>(encoder);
}

std::unique_ptr<Codec> LongRule(const runtime::IEncoder& encoder)
{
    return std::make_unique<Strict<IsNull, aNumber>>(encoder);
}

std::unique_ptr<Codec> DoubleRule(const runtime::IEncoder& encoder)
{
    return std::make_unique<Strict<IsNullOrInexactInteger, aDouble>>(encoder);
}

std::unique_ptr<Codec> ColorRule(const runtime::IEncoder& encoder)
{
    return std::make_unique<Strict<IsNull, aColour>>(encoder);
}

std::unique_ptr<Codec> EnumRule(const Type& enumeration)
{
    return std::make_unique<Enumeration>(enumeration);
}

std::unique_ptr<Codec> OptionalRule(const Codec& element)
{
    return std::make_unique<Optional>(element);
}

std::unique_ptr<Codec> ListRule(const Codec& element)
{
    return std::make_unique<List>(element);
}

std::unique_ptr<Codec> DictionaryRule(const runtime::IEncoder& key, const Codec& element)
{
    return std::make_unique<Dictionary>(key, element);
}

std::unique_ptr<Codec> ReferenceRule(const Codec& record)
{
    return std::make_unique<Reference>(record);
}

} // namespace fizzmere::codecs
