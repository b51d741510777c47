#pragma once

#include "core/object/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace fizzmere {
class Type;
}

namespace fizzmere::foundation {

/// Marks a class whose static text members are build constants.
struct ConstantsType
{};

class IConstantsProvider : public virtual Object
{
public:
    /// Throws for an unknown name.
    virtual std::string GetConstantValue(std::string_view name) const = 0;
    virtual void AddConstantRepository(const Type& type) = 0;
    virtual void AddConstantRepositories(const std::vector<const Type*>& types) = 0;
};

class ConstantsProvider : public IConstantsProvider
{
public:
    /// A provider of the constants of every class that is marked ConstantsType.
    static Ref<ConstantsProvider> FromConstantsTypes();

    std::string GetConstantValue(std::string_view name) const override;
    void AddConstantRepository(const Type& type) override;
    void AddConstantRepositories(const std::vector<const Type*>& types) override;

private:
    std::map<std::string, std::string, std::less<>> constantsDictionary;
};

} // namespace fizzmere::foundation
