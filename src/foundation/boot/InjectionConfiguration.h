/*
 * Collects the rules that override how a builder's parameters are filled. A chain of small helper
 * structs carries the builder's name and a reference to the configuration from ForComposer to the
 * final Use call, and only that last call stores a rule. DependencyToInstanceMapper reads both
 * lists in the order in which the rules were added.
 */
#pragma once

#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::foundation {

/// Pins what one builder receives for a parameter. The n-th rule for a type serves the n-th parameter of that type.
///
///     injection.ForComposer(ShopSystemBuilder()).GivenAbstraction<IStore>().UseImplementor<CoinStore>();
class InjectionConfiguration
{
public:
    struct ImplementationConfiguration
    {
        std::string composerType;
        ResultType abstraction;
        ResultType implementation;
    };

    struct ValueConfiguration
    {
        std::string composerType;
        BuildResult value;
    };

    template <class TAbstraction>
    struct Implementor
    {
        template <std::derived_from<TAbstraction> TImplementor>
        void UseImplementor()
        {
            // The mapper may have to search for an object whose own class is exactly this one, and
            // no object has an abstract class.
            static_assert(!std::is_abstract_v<TImplementor>, "Please provide the type of an implementation");
            configuration.implementations.push_back(
                {composerType, ResultType::Of<TAbstraction>(), ResultType::Of<TImplementor>()});
        }

        // Refers to the configuration it came from, which must outlive the helper.
        InjectionConfiguration& configuration;
        std::string composerType;
    };

    template <class TType>
    struct Value
    {
        // Adds one rule for each argument, from left to right: UseValue(a, b) serves the first and
        // the second parameter of TType. The value is filed under TType even if a handle to a
        // derived class is given, because the mapper compares the parameter's type exactly.
        template <class... Values>
        void UseValue(const Values&... given)
        {
            (configuration.values.push_back({composerType, BuildResult(Held<TType>(given))}), ...);
        }

        InjectionConfiguration& configuration;
        std::string composerType;
    };

    struct ComposerResolverConfiguration
    {
        template <class TAbstraction>
        Implementor<TAbstraction> GivenAbstraction()
        {
            static_assert(std::is_abstract_v<TAbstraction>, "Please provide an abstract type or an interface");
            return {configuration, composerType};
        }

        template <class TType>
        Value<TType> GivenType()
        {
            return {configuration, composerType};
        }

        InjectionConfiguration& configuration;
        std::string composerType;
    };

    // Only the name is kept, so a freshly made builder serves as well as the one that will boot,
    // provided both have the same name.
    ComposerResolverConfiguration ForComposer(const SystemBuilder& builder) { return {*this, builder.Name()}; }

    const std::vector<ImplementationConfiguration>& GetImplementationConfigurations() const { return implementations; }
    const std::vector<ValueConfiguration>& GetValueConfigurations() const { return values; }

private:
    std::vector<ImplementationConfiguration> implementations;
    std::vector<ValueConfiguration> values;
};

} // namespace fizzmere::foundation
