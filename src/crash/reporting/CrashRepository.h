#pragma once

#include "core/object/Ref.h"

#include <string_view>

namespace fizzmere::runtime {
template <class T>
class ILocalStorageObject;
}

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::crash::reporting {

/// The stored record of script crashes: whether this run has crashed, and whether the one before it had.
struct StorageContainer
{
    bool didCrashInCurrentSession = false;
    bool didCrashInLastSession = false;
};

class ICrashRepository : public virtual Object
{
public:
    virtual bool DidCrashInLastSession() = 0;

    /// Saves at once.
    virtual void SetDidCrashCurrentSession() = 0;
};

/// Keeps the record in the signed preference "Embrace" "CrashRepository". Main thread only.
class CrashRepository : public ICrashRepository
{
public:
    static constexpr std::string_view Domain = "Embrace";
    static constexpr std::string_view Key = "CrashRepository";

    /// Loads the record; a missing or altered one reads as no crash.
    explicit CrashRepository(Ref<runtime::ILocalStorageObject<StorageContainer>> localStorageObject);

    static void RegisterTypes(TypeModule& module);

    /// Moves this run's flag to the last run's place, once at every start.
    void Initialize();
    void Save();

    bool DidCrashInLastSession() override { return container.didCrashInLastSession; }
    void SetDidCrashCurrentSession() override;

private:
    Ref<runtime::ILocalStorageObject<StorageContainer>> localStorageObject;
    StorageContainer container;
};

} // namespace fizzmere::crash::reporting
