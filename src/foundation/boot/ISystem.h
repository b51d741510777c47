#pragma once

#include "core/object/Ref.h"

// Modules written as classes, which the injection container finds through the type registry.
// The modules of the game's boot are written as functions instead: see SystemBuilder.h.

namespace fizzmere::foundation {

/// A built module. Its members are the services that it offers.
class ISystem : public virtual Object
{};

/// Takes its dependencies as constructor parameters and makes a system from them.
class ISystemBuilder : public virtual Object
{
public:
    virtual Ref<ISystem> Build() = 0;
};

/// Takes its dependencies as constructor parameters and is its own system.
class ISystemComposer : public virtual Object
{};

} // namespace fizzmere::foundation
