#pragma once

#include "core/object/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace fizzmere {
class Type;
class TypeRegistry;
} // namespace fizzmere

namespace fizzmere::player_state {

/// One module's share of the user-settings document. Derive from SettingsPart<T>.
class IPersistableState : public virtual Object
{
public:
    /// Both are of this object's own class.
    virtual void Merge(const IPersistableState& newest, const IPersistableState* last) = 0;
};

/// A part is a described class with a default constructor:
///
///     module.Add<GateState>("GateManager.PersistableState")
///         .Implements<IPersistableState>()
///         .Attributes(SettingsProviderAttribute{"gm", false})
///         .Json("keys", &GateState::keys);
///
/// The live object is never swapped, so a module may keep it for the whole run. A restore, a reset and a switch of
/// user overwrite its described members instead, and call its PostDeserialize if it has one. So keep no other state in
/// it, and no handle to what it holds.
template <class T>
class SettingsPart : public IPersistableState
{
public:
    /// Takes in the part of a new cloud document. `last` is that of the one before, or null when there was none.
    virtual void MergeFromOther(const T& newest, const T* last) = 0;

private:
    void Merge(const IPersistableState& newest, const IPersistableState* last) final
    {
        MergeFromOther(static_cast<const T&>(newest), static_cast<const T*>(last));
    }
};

class SettingsProviderAttribute
{
public:
    SettingsProviderAttribute(std::string key, bool isPublic, const std::vector<const Type*>& dependencies = {});

    /// The part's key in its half of the document.
    const std::string& Name() const { return name; }

    /// Whether the player's friends can read the part.
    bool IsPublic() const { return isPublic; }

    /// The parts that are merged before this one. All copies of an attribute share the list, and it may grow.
    std::vector<const Type*>& MergeDependencies() const { return *mergeDependencies; }

private:
    std::string name;
    bool isPublic;
    std::shared_ptr<std::vector<const Type*>> mergeDependencies;
};

// These two label a part's members for display tools; the game does not read them.

struct CategoryAttribute
{
    std::string name;
};

enum class VisibilityState
{
    Hidden,
    Advanced,
    Always,
};

struct VisibilityAttribute
{
    VisibilityState state = VisibilityState::Hidden;
};

/// Every class with a SettingsProviderAttribute, in the order in which the document stores and merges them.
std::vector<const Type*> CollectSettingsParts(const TypeRegistry& registry);

} // namespace fizzmere::player_state
