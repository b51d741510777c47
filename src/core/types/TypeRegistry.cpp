/*
 * Keeps the described types findable by full name, by short name and, for objects, by their
 * runtime class. TypeBuilderBase enters a type through its module, which fills the name maps of
 * its registry and the class map shared by all registries. Freeze then checks that the types used
 * by descriptions are registered too, and closes the registry to further modules and descriptions.
 */
#include "core/types/TypeRegistry.h"

#include "core/Error.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

namespace fizzmere {

namespace {

/// Shared by all registries, since a class has one descriptor. The program is one binary, so addresses identify.
std::unordered_map<const std::type_info*, const Type*>& ObjectClasses()
{
    // Never deleted, so lookups still work while other static objects are being destroyed at exit.
    static auto& classes = *new std::unordered_map<const std::type_info*, const Type*>();
    return classes;
}

// Looks through containers, optionals and references to the type they hold, and returns the first
// one that needs registration and lacks it. For a map from std::string to std::vector<Ref<X>>, the
// key is a scalar and passes, then the search goes from the vector to the Ref to X. The wrappers
// themselves need no registration.
const Type* FindUnregistered(const Type& type)
{
    if (type.Kind() == TypeKind::Dictionary)
        if (const Type* key = FindUnregistered(type.Key()))
            return key;
    if (type.Shape().element)
        return FindUnregistered(type.Element());
    return type.IsRegistered() || type.Kind() == TypeKind::Scalar ? nullptr : &type;
}

void ListUnregistered(const Type& type, std::string& report)
{
    const auto check = [&](const Type& used, std::string_view role) {
        if (const Type* missing = FindUnregistered(used))
            report += fmt::format("\n  {} (in {}: {})", missing->FullName(), type.FullName(), role);
    };
    // Object is exempt because builders make it the base of object classes by default.
    if (type.Base() && *type.Base() != TypeOf<Object>())
        check(*type.Base(), "its base");
    for (const Type* interface : type.Interfaces())
        check(*interface, "an interface");
    for (const Member& member : type.OwnMembers())
        check(member.GetType(), member.Name());
    for (const Callable& constructor : type.Constructors())
        for (const Parameter& parameter : constructor.Parameters())
            check(*parameter.type, "a constructor");
}

} // namespace

const Type* FindTypeOf(const Object& object)
{
    // typeid gives the exact runtime class. An object of an unregistered subclass is not found,
    // even when its base class is registered.
    const auto found = ObjectClasses().find(&typeid(object));
    return found == ObjectClasses().end() ? nullptr : found->second;
}

const Type& TypeOf(const Object& object)
{
    const Type* type = FindTypeOf(object);
    // The qualified call bypasses overrides of ToString, so the message does not depend on the
    // subclass.
    if (!type)
        throw Error(ErrorKind::InvalidOperation, "The class " + object.Object::ToString() + " is not registered");
    return *type;
}

void TypeModule::Enter(const Type& type)
{
    // A taken full name fails before anything is changed. Short names may repeat, and only a
    // lookup by an ambiguous one fails.
    if (!registry->byFullName.emplace(type.FullName(), &type).second)
        throw Error(ErrorKind::DuplicateKey, "Two types are named " + type.FullName());
    registry->byShortName.emplace(type.Name(), &type);
    types.push_back(&type);
    if (type.IsObject())
        ObjectClasses().emplace(type.Shape().objectClass, &type);
}

void TypeModule::RequireNamed(const Type& type)
{
    if (!type.IsRegistered())
        throw Error(ErrorKind::InvalidOperation, "The description of " + type.FullName() + " gives no name");
}

TypeRegistry& TypeRegistry::Global()
{
    static TypeRegistry& registry = *new TypeRegistry();
    return registry;
}

TypeModule& TypeRegistry::Module(std::string_view name)
{
    const auto found = std::ranges::find(modules, name, &TypeModule::Name);
    if (found != modules.end())
        return *found;
    if (frozen)
        throw Error(ErrorKind::InvalidOperation, fmt::format("Cannot add the module {} to a frozen registry", name));
    // A deque does not move its elements when it grows at the end, so the returned reference and
    // the module pointers held by builders stay valid.
    return modules.emplace_back(*this, std::string(name));
}

TypeModule& TypeRegistry::Package(std::string_view name)
{
    return Module(fmt::format("com.velmoragames.{}", name));
}

const Type* TypeRegistry::Find(std::string_view name) const
{
    // Full names go first: a type without a namespace called Timer is found as "Timer" even if
    // ui.Timer exists as well.
    if (const auto exact = byFullName.find(name); exact != byFullName.end())
        return exact->second;

    const auto [first, last] = byShortName.equal_range(name);
    // The message names the first two candidates, even when there are more.
    if (std::distance(first, last) > 1)
        throw Error(ErrorKind::Argument, fmt::format("\"{}\" may mean {} or {}", name, first->second->FullName(),
                                                     std::next(first)->second->FullName()));
    return first == last ? nullptr : first->second;
}

void TypeRegistry::Freeze()
{
    // The problems are collected first, so one error lists them all. After a failure the registry
    // is still open.
    std::string report;
    for (const TypeModule& module : modules)
        for (const Type* type : module.Types())
            ListUnregistered(*type, report);
    if (!report.empty())
        throw Error(ErrorKind::InvalidOperation, "These types are used but not registered:" + report);
    frozen = true;
}

} // namespace fizzmere
