#pragma once

#include "core/object/Ref.h"

#include <string_view>
#include <typeinfo>

// Where the game reaches its managers and services once the boot has made them.

namespace fizzmere::foundation {

/// Told when all managers exist, if it was registered under a type that derives from this one.
class IManager : public virtual Object
{
public:
    virtual void ManagersConstructed() = 0;
};

/// The process-wide map from a type to one object, through which the game reaches its services after the boot.
/// Look-ups match the registration type exactly. Only the boot holds an instance, and making one empties the map.
class ManagerRepository : public Object
{
public:
    ManagerRepository();

    /// Registers a manager under its own class.
    template <class T>
    Ref<T> Register(Ref<T> manager)
    {
        const Object& object = *manager;
        Add(typeid(object), DiagnosticName<T>(), manager, dynamic_cast<const IManager*>(&object) != nullptr);
        return manager;
    }

    /// Registers a manager under T alone.
    template <class T>
    Ref<T> RegisterAs(std::type_identity_t<Ref<T>> manager)
    {
        Add(typeid(T), DiagnosticName<T>(), manager, std::is_base_of_v<IManager, T>);
        return manager;
    }

    void SetupManagers();

    template <class T>
    static bool Has()
    {
        return Has(typeid(T));
    }

    template <class T>
    static bool Contains()
    {
        return Has<T>();
    }

    /// Throws when nothing is registered under T.
    template <class T>
    static Ref<T> Get()
    {
        return Cast<T>(Get(typeid(T), DiagnosticName<T>()));
    }

private:
    static void Add(const std::type_info& type, std::string_view name, Ref<Object> manager, bool isManager);
    static bool Has(const std::type_info& type);
    static Ref<Object> Get(const std::type_info& type, std::string_view name);
};

} // namespace fizzmere::foundation
