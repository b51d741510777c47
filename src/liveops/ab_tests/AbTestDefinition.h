#pragma once

#include "core/types/TypeOf.h"
#include "liveops/ab_tests/AbTestListenerRegistry.h"

namespace fizzmere::liveops::ab_tests {

/// The base of every class that a test's groups configure. A metadata class describes its members with JSON keys; they
/// may be of any registered type, described records and lists included, but never of the class itself.
struct AbTestMetaData
{};

class IMetaDataDefinitionGenerator : public virtual Object
{
public:
    /// The schema of a metadata class as text, the part of the type id that the class gives.
    virtual std::string GetDefinition(const Type& metaDataType) const = 0;
};

/// Walks the described JSON members of a metadata class and of every class that it reaches.
class MetaDataDefinitionGenerator : public IMetaDataDefinitionGenerator
{
public:
    /// One member of the schema.
    struct JsonSerializableData
    {
        /// "Reward-LevelIndex-Int32"
        std::string ToString() const;

        std::string jsonKey;
        std::string type;
        std::string parentType;
    };

    /// Each entry followed by "-", sorted by JSON key; empty for a class without keyed members. Throws for a member
    /// with two keys and for a member type that has no name in the schema.
    std::string GetDefinition(const Type& metaDataType) const override;

private:
    static void AddJsonSerializableDataRecursively(const Type& type, std::vector<JsonSerializableData>& entries);
};

/// SHA-256 of the UTF-8 text, as 64 lower-case hexadecimal digits.
std::string GetSha256Hash(std::string_view text);

/// A test that the game can act on. T is its metadata class.
template <class T>
class AbTestDefinition : public IAbTestDefinition
{
public:
    explicit AbTestDefinition(Ref<IMetaDataDefinitionGenerator> definitionGenerator)
        : definitionGenerator(std::move(definitionGenerator))
    {}

    /// Computed once: the hash of the version, the display name and the metadata's schema.
    std::string GetTypeId() const override
    {
        if (typeId.empty())
            typeId = BuildTypeId(GetVersion(), GetDisplayName(), definitionGenerator->GetDefinition(TypeOf<T>()));
        return typeId;
    }

    const Type& GetMetaDataType() const override { return TypeOf<T>(); }

private:
    static std::string BuildTypeId(int version, const std::string& displayName, const std::string& definition);

    Ref<IMetaDataDefinitionGenerator> definitionGenerator;
    mutable std::string typeId;
};

template <class T>
std::string AbTestDefinition<T>::BuildTypeId(int version, const std::string& displayName, const std::string& definition)
{
    return GetSha256Hash(std::to_string(version) + displayName + definition);
}

} // namespace fizzmere::liveops::ab_tests
