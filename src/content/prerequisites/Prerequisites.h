#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <map>
#include <set>
#include <typeindex>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::content {

/// Something that must be fetched before some content can be shown. Its exact class is its kind.
class IPrerequisite : public virtual Object
{
public:
    virtual std::string GetIdentifier() const = 0;
};

class Prerequisite : public IPrerequisite
{
public:
    explicit Prerequisite(std::string identifier) : identifier(std::move(identifier)) {}

    std::string GetIdentifier() const override { return identifier; }

private:
    std::string identifier;
};

using PrerequisiteList = std::vector<Ref<IPrerequisite>>;

class IPrerequisitesProvider : public virtual Object
{
public:
    virtual PrerequisiteList GetAllPrerequisites() = 0;
};

/// Serves one kind of prerequisite.
class IPrerequisiteResolver : public virtual Object
{
public:
    virtual bool IsResolved(const IPrerequisite& prerequisite) = 0;

    /// Reports progress from 0 to 1.
    virtual Routine Resolve(Ref<IPrerequisite> prerequisite, std::function<void(float)> onProgress,
                            Ref<EnumeratorResult<bool>> result) = 0;
};

/// Whatever touches a prerequisite of a kind without a resolver fails.
class IPrerequisites : public virtual Object
{
public:
    virtual bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) const = 0;

    /// From 0 to 1. A failed attempt keeps its last report, so 1 does not mean resolved.
    virtual float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) const = 0;

    /// One after the other. Skips, and does not wait for, those that another run is working on.
    virtual Routine ResolvePrerequisites(PrerequisiteList prerequisites) = 0;
    virtual Routine ResolveAllProviders() = 0;

    virtual void RegisterProvider(Ref<IPrerequisitesProvider> provider) = 0;
    virtual void RegisterResolver(Ref<IPrerequisiteResolver> resolver, std::type_index prerequisiteClass) = 0;
};

/// The prerequisite provider repository, the resolver and resolved-state repositories, the unique prerequisite filter
/// and the prerequisite collector in one (PrerequisiteProviderRepository, UniquePrerequisiteFilter,
/// PrerequisiteCollector).
class PrerequisitesFacade : public IPrerequisites
{
public:
    bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) const override;
    float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) const override;
    Routine ResolvePrerequisites(PrerequisiteList prerequisites) override;
    Routine ResolveAllProviders() override;
    void RegisterProvider(Ref<IPrerequisitesProvider> provider) override;
    void RegisterResolver(Ref<IPrerequisiteResolver> resolver, std::type_index prerequisiteClass) override;

private:
    IPrerequisiteResolver& ResolverOf(const IPrerequisite& prerequisite) const;
    bool IsResolved(const IPrerequisite& prerequisite) const;
    PrerequisiteList GetAllUnique() const;

    std::vector<Ref<IPrerequisitesProvider>> providers;
    std::map<std::type_index, Ref<IPrerequisiteResolver>> resolvers;
    std::multiset<std::string> idsBeingResolved;
    std::map<std::string, float> progressById;
};

foundation::SystemBuilder PrerequisitesSystemBuilder();

} // namespace fizzmere::content
