#pragma once

#include "foundation/di/Producer.h"

#include <functional>
#include <vector>

// Finds the builders among the scanned types and makes a producer of each.

namespace fizzmere::foundation::di {

/// On a builder: the system that it builds. Not needed when the system is in the same module and has the builder's
/// full name without "Builder".
struct SystemType
{
    const Type* type = nullptr;
};

/// Gives a producer for a scanned type, or none to leave the type to the next creator.
using ProducerCreator = std::function<Ref<Producer>(const Type&)>;

/// For a class that implements ISystemBuilder. Its first public constructor takes the injections.
Ref<Producer> CreatorOfAutoSystemBuilders(const Type& type);

/// For a "...SystemBuilder" without constructor parameters. Its static Build, or else its first static method, takes
/// the injections.
Ref<Producer> CreatorOfStaticSystemBuilders(const Type& type);

/// For a class that implements ISystemComposer. Its first public constructor takes the injections.
Ref<Producer> CreatorOfSystemComposers(const Type& type);

/// For any concrete class. Its first constructor, public or not, takes the injections.
Ref<Producer> CreatorOfNormalClasses(const Type& type);

/// The four above, in that order.
std::vector<ProducerCreator> DefaultProducerCreators();

} // namespace fizzmere::foundation::di
