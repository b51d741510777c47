/*
 * Checks the attribute that marks a class as a settings part, and gathers the marked classes from
 * the type registry in a fixed order. That order is the one in which the settings manager creates,
 * stores and, as far as dependencies allow, merges them.
 */
#include "player_state/settings/SettingsPart.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"

#include <algorithm>
#include <array>

namespace fizzmere::player_state {

namespace {

// The order of merging is behaviour, so it does not depend on where a part's type is registered. Other keys come last.
constexpr auto partOrder = std::to_array<std::string_view>({
    "jb",           "lu", "gs", "pr", "vi", "ac",       "bo",   "dq",  "dqPublic", "gm",
    "commonPublic", "tu", "in", "pb", "le", "lePublic", "fmps", "ads", "atps",     "iap",
});

auto PlaceInDocument(const Type* part)
{
    // A position in partOrder, or its end for a key that is not listed, which sorts after the
    // listed ones.
    return std::ranges::find(partOrder, part->FindAttribute<SettingsProviderAttribute>()->Name());
}

} // namespace

SettingsProviderAttribute::SettingsProviderAttribute(std::string key, bool isPublic,
                                                     const std::vector<const Type*>& dependencies)
    : name(std::move(key)),
      isPublic(isPublic),
      mergeDependencies(std::make_shared<std::vector<const Type*>>(dependencies))
{
    // Checked at construction, so a wrong dependency fails before any merge.
    for (const Type* dependency : dependencies)
        if (!dependency->IsAssignableTo(TypeOf<IPersistableState>()))
            throw Error("Merge dependency is not implementing IPersistableState! A merge dependency needs to implement "
                        "the IPersistableState interface!");
}

std::vector<const Type*> CollectSettingsParts(const TypeRegistry& registry)
{
    std::vector<const Type*> parts;
    for (const TypeModule& module : registry.Modules())
        for (const Type* type : module.Types())
            if (type->FindAttribute<SettingsProviderAttribute>())
                parts.push_back(type);
    // The sort is stable, so parts with unlisted keys keep their registration order among
    // themselves.
    std::ranges::stable_sort(parts, {}, PlaceInDocument);
    return parts;
}

} // namespace fizzmere::player_state
