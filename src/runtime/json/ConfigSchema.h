#pragma once

#include "core/types/Type.h"

#include <string>
#include <vector>

// Marks that describe configuration classes to schema tools and editors. The game and the serializer ignore them.
namespace fizzmere::runtime::schema {

enum class ArrayFormat
{
    tabs,
    table,
};

/// In twelfths of a row.
enum class ElementWidth
{
    ONE_TWELFTH = 1,
    TWO_TWELFTH,
    THREE_TWELFTH,
    FOUR_TWELFTH,
    FIVE_TWELFTH,
    SIX_TWELFTH,
    SEVEN_TWELFTH,
    EIGHT_TWELFTH,
    NINE_TWELFTH,
    TEN_TWELFTH,
    ELEVEN_TWELFTH,
    TWELVE_TWELFTH,
    QUARTER = THREE_TWELFTH,
    THIRD = FOUR_TWELFTH,
    HALF = SIX_TWELFTH,
    FULL = TWELVE_TWELFTH,
};

enum class Platform
{
    Default,
    ios,
    android,
    fireos,
    webgl,
    windows,
    osx,
};

struct TitleAttribute
{
    std::string title;
};

struct DescriptionAttribute
{
    std::string description;
};

struct DefaultValueAttribute
{
    Any value;
};

struct RequiredAttribute
{};

struct RequireAllAttribute
{};

struct IgnorePropertyAttribute
{};

struct DateAttribute
{};

struct DatetimeAttribute
{};

struct OptionalSerializedField
{};

/// On a static method that lists inventory items.
struct InventoryItemProviderAttribute
{};

struct ArrayFormatAttribute
{
    ArrayFormat format = ArrayFormat::tabs;
};

struct GridColumnsAttribute
{
    ElementWidth value = ElementWidth::FULL;
};

struct HeaderTemplateAttribute
{
    std::string header;
};

struct PlatformAttribute
{
    /// Throws for an empty list.
    explicit PlatformAttribute(std::vector<Platform> platforms);

    std::vector<Platform> platforms;
};

struct StringEnumAttribute
{
    explicit StringEnumAttribute(std::vector<std::string> enums) : enums(std::move(enums)) {}

    /// Keeps the texts that a static method gives; the method must have been described already.
    StringEnumAttribute(const Type& type, std::string_view methodName);

    std::vector<std::string> enums;
};

/// A text that is one of the constants of a class.
struct PartialStructEnumAttribute
{
    /// The class's static text members that are not empty.
    std::vector<std::string> Values() const;

    const Type* type = nullptr;
};

/// A text whose values come from the ICustomSchemaEnumValuesProvider with this identifier.
struct SchemaEnumAttribute
{
    std::string enumIdentifier;
    bool autocomplete = false;
};

/// A member that may hold any class with a type id that derives from `type`.
struct PolymorphismEnabledAttribute
{
    std::vector<const Type*> GetChildTypes() const;
    std::vector<std::string> GetChildTypesAsStrings() const;

    const Type* type = nullptr;
};

} // namespace fizzmere::runtime::schema
