#pragma once

#include "foundation/boot/BuildResult.h"

#include <functional>
#include <source_location>
#include <span>
#include <string>
#include <vector>

// The builders from which the boot composes the game's modules, and what each of them made.

namespace fizzmere::foundation {

/// What a builder made. The bootstrapper keeps all of it for the rest of the run.
struct BuiltSystem
{
    std::vector<BuildResult> results;
    std::vector<Ref<Object>> kept;
};

/// A system whose build results are Ts.
template <class... Ts>
struct SystemOf : BuiltSystem
{
    static std::vector<ResultType> Types() { return {ResultType::Of<Ts>()...}; }

    /// Keeps objects alive that nobody asks for, such as those that only listen to events.
    template <class... Objects>
    SystemOf Keep(const Objects&... objects) &&
    {
        (kept.push_back(objects), ...);
        return std::move(*this);
    }
};

/// The return value of a builder: one value for each named type, which later builders may then ask for.
template <class... Ts>
SystemOf<Ts...> Publish(Held<Ts>... values)
{
    return {{.results = {BuildResult(std::move(values))...}}};
}

/// One module of the boot: a function whose parameters are its dependencies and which returns Publish<...>(...), or
/// nothing. It is named after the function that returns it:
///
///     SystemBuilder ClockSystemBuilder()
///     {
///         return [](Ref<ISystemInfo> systemInfo) { return Publish<IClock>(New<Clock>(systemInfo)); };
///     }
class SystemBuilder
{
public:
    template <class Function>
        requires requires(Function function) { std::function(function); }
    SystemBuilder(Function build, std::source_location where = std::source_location::current())
        : SystemBuilder(NameOfFunction(where), std::move(build))
    {}

    template <class Function>
    SystemBuilder(std::string name, Function build) : name(std::move(name))
    {
        Bind(std::move(build), static_cast<decltype(std::function(build))*>(nullptr));
    }

    const std::string& Name() const { return name; }
    const std::vector<ResultType>& Parameters() const { return parameters; }

    /// The types that Build will publish.
    const std::vector<ResultType>& GetSystemType() const { return published; }

    /// Takes one object for each parameter.
    BuiltSystem Build(std::span<const Ref<Object>> arguments) const { return build(arguments); }

private:
    template <class T>
    struct Wanted : std::type_identity<T>
    {};
    template <class T>
    struct Wanted<Ref<T>> : std::type_identity<T>
    {};
    template <class Parameter>
    using WantedBy = typename Wanted<std::remove_cvref_t<Parameter>>::type;

    template <class Function, class Result, class... Parameters>
    void Bind(Function function, std::function<Result(Parameters...)>*)
    {
        parameters = {ResultType::Of<WantedBy<Parameters>>()...};
        if constexpr (!std::is_void_v<Result>)
            published = Result::Types();

        build = [function]([[maybe_unused]] std::span<const Ref<Object>> arguments) {
            return [&]<std::size_t... Index>(std::index_sequence<Index...>) -> BuiltSystem {
                if constexpr (std::is_void_v<Result>)
                    return function(BuildResult::Unwrap<WantedBy<Parameters>>(arguments[Index])...), BuiltSystem{};
                else
                    return function(BuildResult::Unwrap<WantedBy<Parameters>>(arguments[Index])...);
            }(std::index_sequence_for<Parameters...>());
        };
    }

    static std::string NameOfFunction(const std::source_location& where);

    std::string name;
    std::vector<ResultType> parameters;
    std::vector<ResultType> published;
    std::function<BuiltSystem(std::span<const Ref<Object>>)> build;
};

} // namespace fizzmere::foundation
