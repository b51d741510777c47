/*
 * Keeps the process-wide registry behind the static look-ups: a map from type to object, and a
 * list of the managers to notify in order of registration. Constructing a ManagerRepository clears
 * both, so it has to happen before the first registration.
 */
#include "foundation/boot/ManagerRepository.h"

#include "core/Error.h"

#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fizzmere::foundation {
namespace {

struct Managers
{
    std::unordered_map<std::type_index, Ref<Object>> byType;
    std::vector<Ref<IManager>> toSetUp;
};

Managers& TheManagers()
{
    // Allocated once and never deleted, so look-ups still work while other static objects are
    // being destroyed at exit.
    static auto& managers = *new Managers;
    return managers;
}

} // namespace

ManagerRepository::ManagerRepository()
{
    TheManagers() = {};
}

void ManagerRepository::SetupManagers()
{
    // Walks a copy, since a manager may register another one from its callback and so grow the
    // list. Such a latecomer is not notified in this pass.
    for (const Ref<IManager>& manager : std::vector(TheManagers().toSetUp))
        manager->ManagersConstructed();
}

void ManagerRepository::Add(const std::type_info& type, std::string_view name, Ref<Object> manager, bool isManager)
{
    if (!TheManagers().byType.emplace(type, manager).second)
        throw Error(ErrorKind::DuplicateKey, fmt::format("A manager is already registered for {}", name));
    if (isManager)
        TheManagers().toSetUp.push_back(Cast<IManager>(manager));
}

bool ManagerRepository::Has(const std::type_info& type)
{
    return TheManagers().byType.contains(type);
}

Ref<Object> ManagerRepository::Get(const std::type_info& type, std::string_view name)
{
    const auto found = TheManagers().byType.find(type);
    if (found == TheManagers().byType.end())
        throw Error(ErrorKind::KeyNotFound, fmt::format("No manager is registered for {}", name));
    return found->second;
}

} // namespace fizzmere::foundation
