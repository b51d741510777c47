#pragma once

#include "core/types/ValueRef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Reads the values of asset files into described types.

namespace fizzmere {

class AssetLibrary;
class AssetValue;
class Member;

/// On a described type: reads the type's own way of being written in assets. `place` has the type's default, or
/// whatever a base gave it. Hand anything else to AssetValue::ReadMembersInto.
struct ShortForm
{
    void (*read)(const AssetValue& value, ValueRef place);
};

/// A JSON value in an asset file, which knows where it stands and how to become any described type.
/// Whatever does not fit is an error that names the file and the place. docs/assets.md lists the forms.
class AssetValue
{
public:
    /// Finds the `type` that a reference such as "#Title" means.
    using LocalResolver = std::function<Ref<Object>(const AssetValue& reference, const Type& type)>;

    static AssetValue Parse(std::string_view text, std::string fileName, AssetLibrary& library);

    const Any& Json() const { return json; }
    AssetLibrary& Library() const { return *origin->library; }

    bool IsNone() const { return json.IsNone(); }
    bool IsNumber() const { return json.AsNumber().has_value(); }
    bool IsText() const { return json.Is<std::string>(); }
    bool IsList() const;
    bool IsMap() const;

    /// None when the key is absent.
    AssetValue operator[](std::string_view key) const;
    std::vector<AssetValue> Items() const;

    /// In the file's order, without comments: keys that begin with "//".
    std::vector<std::pair<std::string, AssetValue>> Entries() const;

    template <class T>
    T As() const
    {
        T value{};
        ReadInto(ValueRef::Of(value));
        return value;
    }

    template <class T>
    T Or(T fallback) const
    {
        if (!IsNone())
            ReadInto(ValueRef::Of(fallback));
        return fallback;
    }

    void ReadInto(ValueRef place) const;
    void ReadInto(const Member& member, ValueRef instance) const;

    /// Members by name from a map, in their order from a list, or the first from anything else.
    void ReadMembersInto(ValueRef record) const;

    /// The registered class that this text names.
    const Type& AsClass() const;

    [[noreturn]] void Fail(std::string_view problem) const;

    /// Another value that stands at the same place.
    AssetValue WithJson(Any other) const { return {std::move(other), origin, location}; }
    AssetValue WithResolver(LocalResolver resolver) const;

    /// The member that a key names, which may also be spelled with a capital; null when there is none.
    static const Member* FindMember(const Type& type, std::string key);

private:
    struct Origin
    {
        std::string fileName;
        AssetLibrary* library;
        LocalResolver resolver;
    };

    AssetValue(Any json, std::shared_ptr<const Origin> origin, std::string location);

    AssetValue Inner(Any inner, std::string_view key) const;
    Any ToScalar(const Type& type) const;
    std::int64_t ToEnumValue(const Type& type) const;
    Ref<Object> ToObject(const Type& type) const;
    Ref<Object> CreateObject(const Type& type) const;
    void ReadEntriesInto(ValueRef dictionary) const;

    Any json;
    std::shared_ptr<const Origin> origin;
    std::string location;
};

} // namespace fizzmere
