#pragma once

#include "foundation/di/Injection.h"

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Pins what a container hands to a builder's parameter: an object, a type or a list of them.

namespace fizzmere::foundation::di {

/// Look for producers of another type.
struct TypeSpecification
{
    const Type* typeToUse;
};

/// Inject this very object.
struct InstanceSpecification
{
    Any instanceToUse;
    const Type* knownType;
};

/// Inject a new list with one resolved instance of each type.
struct TypeListSpecification
{
    std::vector<const Type*> typesToInject;
};

/// The rules for one consumer, or for all. Each target has one rule: a later one replaces the earlier.
class TypeConfiguration
{
public:
    using Rule = std::variant<TypeSpecification, InstanceSpecification, TypeListSpecification>;

    /// Sets the rule of one target.
    class Target
    {
    public:
        Target(TypeConfiguration& configuration, WantedInjection target);

        template <class T>
        void Use()
        {
            Use(TypeOf<T>());
        }
        void Use(const Type& type);

        template <class T>
        void UseObject(const Ref<T>& object)
        {
            Set(InstanceSpecification{object, &TypeOf<T>()});
        }

        /// Throws unless the target is a list.
        void UseInstancesOfTypes(std::vector<const Type*> types);

    private:
        void Set(Rule rule);

        TypeConfiguration* configuration;
        WantedInjection target;
    };

    /// Without a name, the rule serves every parameter of that type that has no rule under its own name.
    template <class T>
    Target WhenInjecting(std::optional<std::string> argumentName = {})
    {
        return WhenInjecting(TypeOf<T>(), std::move(argumentName));
    }
    Target WhenInjecting(const Type& type, std::optional<std::string> argumentName = {});

    /// Null when there is none.
    const Rule* FindRule(const WantedInjection& wanted) const;

private:
    std::map<WantedInjection, Rule> rules;
};

/// Redirects single injections. It may change at any time, and affects what is resolved from then on:
///
///     configuration.For<Shop>().WhenInjecting<IWallet>("wallet").Use<CoinWallet>();
class DIConfiguration
{
public:
    /// Applies where the producer of exactly this type consumes.
    template <class T>
    TypeConfiguration& For()
    {
        return For(TypeOf<T>());
    }
    TypeConfiguration& For(const Type& consumer) { return perType[&consumer]; }

    /// Applies to every consumer and to top-level requests.
    TypeConfiguration& ForAll() { return global; }

    /// As soon as a T is built, so is every builder and composer that injects exactly T.
    template <class T>
    void ResolveDependantSystemsWhenResolving()
    {
        AddTypeNeedingDependantSystems(TypeOf<T>());
    }
    const std::vector<const Type*>& TypesNeedingDependantSystems() const { return typesNeedingDependantSystems; }

    /// The consumer's rule if it is of that kind, else the global one if that is, else null.
    template <class Kind>
    const Kind* Find(const ConsumingInjection& injection) const
    {
        const Kind* own = std::get_if<Kind>(FindConsumerRule(injection));
        return own ? own : std::get_if<Kind>(global.FindRule(injection.parameter));
    }

private:
    void AddTypeNeedingDependantSystems(const Type& type);
    const TypeConfiguration::Rule* FindConsumerRule(const ConsumingInjection& injection) const;

    TypeConfiguration global;
    std::map<const Type*, TypeConfiguration> perType;
    std::vector<const Type*> typesNeedingDependantSystems;
};

} // namespace fizzmere::foundation::di
