/*
 * Tracks what must be fetched, hands each item to the resolver for its exact class, and adds up
 * progress. A resolver must be registered before a prerequisite of its kind is asked about,
 * because even a progress query looks it up. Resolve runs claim identifiers in a shared set, so
 * overlapping runs stay off the same work, and leave progress reports in a map that later queries
 * read.
 */
#include "content/prerequisites/Prerequisites.h"

#include "core/Error.h"
#include "core/OrderedMap.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"

#include <algorithm>

namespace fizzmere::content {

namespace {

// On a reference to a polymorphic class, typeid gives the dynamic class, so a class derived from a
// registered one is a kind of its own.
std::type_index KindOf(const IPrerequisite& prerequisite)
{
    return typeid(prerequisite);
}

} // namespace

bool PrerequisitesFacade::ArePrerequisitesResolved(const PrerequisiteList& prerequisites) const
{
    return std::ranges::all_of(prerequisites, [this](const auto& prerequisite) { return IsResolved(*prerequisite); });
}

float PrerequisitesFacade::GetProgressForPrerequisites(const PrerequisiteList& prerequisites) const
{
    if (ArePrerequisitesResolved(prerequisites))
        return 1;

    // The list is not empty here: all_of is true for an empty one, which has already returned 1.
    // With four entries, two resolved, one at 0.5 and one unreported, the sum is 0.25 + 0.25 +
    // 0.125 = 0.625.
    const float share = 1 / static_cast<float>(prerequisites.size());
    float progress = 0;
    for (const Ref<IPrerequisite>& prerequisite : prerequisites)
    {
        if (IsResolved(*prerequisite))
            progress += share;
        else if (const auto reported = progressById.find(prerequisite->GetIdentifier()); reported != progressById.end())
            progress += share * reported->second;
    }
    return progress;
}

Routine PrerequisitesFacade::ResolvePrerequisites(PrerequisiteList prerequisites)
{
    std::erase_if(prerequisites, [this](const auto& prerequisite) {
        return idsBeingResolved.contains(prerequisite->GetIdentifier()) || IsResolved(*prerequisite);
    });

    // All claims are made before the first wait on a resolver, so a run that starts meanwhile
    // skips the whole list. Entries of different kinds may share an identifier; the multiset
    // counts both, and erasing by iterator drops only this run's claims.
    std::vector<std::multiset<std::string>::iterator> claims;
    for (const Ref<IPrerequisite>& prerequisite : prerequisites)
        claims.push_back(idsBeingResolved.insert(prerequisite->GetIdentifier()));
    co_yield Fiber::OnExit{[this, claims] {
        for (const auto claim : claims)
            idsBeingResolved.erase(claim);
    }};

    for (const Ref<IPrerequisite>& prerequisite : prerequisites)
    {
        const auto onProgress = [this, id = prerequisite->GetIdentifier()](float progress) {
            progressById[id] = progress;
        };
        // Nothing reads the result, so a failure reported there does not stop the rest.
        co_yield ResolverOf(*prerequisite).Resolve(prerequisite, onProgress, New<EnumeratorResult<bool>>());
    }
}

Routine PrerequisitesFacade::ResolveAllProviders()
{
    co_yield ResolvePrerequisites(GetAllUnique());
}

void PrerequisitesFacade::RegisterProvider(Ref<IPrerequisitesProvider> provider)
{
    providers.push_back(std::move(provider));
}

void PrerequisitesFacade::RegisterResolver(Ref<IPrerequisiteResolver> resolver, std::type_index prerequisiteClass)
{
    // The resolver is copied, not moved, because the error text still needs it.
    if (!resolvers.emplace(prerequisiteClass, resolver).second)
        throw Error(ErrorKind::DuplicateKey,
                    resolver->ToString() + " is the second resolver for its kind of prerequisite");
}

IPrerequisiteResolver& PrerequisitesFacade::ResolverOf(const IPrerequisite& prerequisite) const
{
    if (const auto found = resolvers.find(KindOf(prerequisite)); found != resolvers.end())
        return *found->second;

    // The qualified call bypasses overrides of ToString. Without a dot or colon, npos + 1 wraps to
    // 0 and the whole name is kept.
    const std::string fullName = prerequisite.Object::ToString();
    throw Error("No IResolvedState has been registered for prerequisite type " +
                fullName.substr(fullName.find_last_of(".:") + 1));
}

bool PrerequisitesFacade::IsResolved(const IPrerequisite& prerequisite) const
{
    return ResolverOf(prerequisite).IsResolved(prerequisite);
}

PrerequisiteList PrerequisitesFacade::GetAllUnique() const
{
    // The same identifier under two kinds stays as two prerequisites.
    OrderedMap<std::type_index, OrderedMap<std::string, Ref<IPrerequisite>>> byKind;
    for (const Ref<IPrerequisitesProvider>& provider : providers)
        for (const Ref<IPrerequisite>& prerequisite : provider->GetAllPrerequisites())
            byKind[KindOf(*prerequisite)].emplace(prerequisite->GetIdentifier(), prerequisite);

    PrerequisiteList unique;
    for (const auto& [kind, byId] : byKind)
        for (const auto& [id, prerequisite] : byId)
            unique.push_back(prerequisite);
    return unique;
}

foundation::SystemBuilder PrerequisitesSystemBuilder()
{
    return [] { return foundation::Publish<IPrerequisites>(New<PrerequisitesFacade>()); };
}

} // namespace fizzmere::content
