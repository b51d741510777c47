#pragma once

#include "core/object/Ref.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

// Applies the hot-fix patches that change values in the game without a new build.

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::platform {

/// What a hot-fix point may hold.
using HotfixValue = std::variant<bool, std::int64_t, double, std::string>;

/// Applies hot-fix patches, which are data, never code: a patch sets the values of points that the game's own
/// methods declare and read. One patch is the JSON text {"module": NAME, "points": {POINT: VALUE, ...}} for one module
/// of the type registry. Any thread.
class HotPatchRuntime : public virtual Object
{
public:
    struct LoadOptions
    {
        /// Refuses a module that the registry lacks and a point that nobody declared.
        bool checkNew = false;
    };

    /// The process's runtime, over the global type registry.
    static Ref<HotPatchRuntime> Shared();

    /// The registry must outlive the runtime.
    explicit HotPatchRuntime(const TypeRegistry& registry);

    /// A second declaration of a point must give the same kind of default.
    void Declare(const std::string& module, const std::string& name, HotfixValue defaultValue);

    /// The patched value, or else the default. An undeclared point is an error.
    HotfixValue Read(const std::string& module, const std::string& name) const;

    /// Replaces the module's earlier values. A patch that cannot be loaded throws an Error that says why, and changes
    /// nothing.
    virtual void Load(std::string_view patch, LoadOptions options);

    /// Gives the module's points their defaults again. An unknown module is an error.
    virtual void Unload(std::string_view module);

    bool IsPatched(std::string_view module) const;

private:
    bool IsModule(std::string_view module) const;

    const TypeRegistry& registry;
    mutable std::mutex mutex;
    std::map<std::pair<std::string, std::string>, HotfixValue> defaults;
    std::map<std::string, std::map<std::string, HotfixValue>, std::less<>> patched;
};

/// One value that a patch may change, read where the method needs it:
///
///     const HotfixPoint<std::int64_t> extraMoves{"Fizzmere", "LevelStart.ExtraMoves", 0};
///     moves += extraMoves.Get();
template <class T>
    requires std::same_as<T, bool> || std::same_as<T, std::int64_t> || std::same_as<T, double> ||
             std::same_as<T, std::string>
class HotfixPoint
{
public:
    HotfixPoint(std::string module, std::string name, T defaultValue,
                Ref<HotPatchRuntime> runtime = HotPatchRuntime::Shared())
        : module(std::move(module)), name(std::move(name)), runtime(std::move(runtime))
    {
        this->runtime->Declare(this->module, this->name, HotfixValue(std::move(defaultValue)));
    }

    T Get() const { return std::get<T>(runtime->Read(module, name)); }

private:
    std::string module;
    std::string name;
    Ref<HotPatchRuntime> runtime;
};

} // namespace fizzmere::platform
