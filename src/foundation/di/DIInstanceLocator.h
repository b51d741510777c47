#pragma once

#include "foundation/di/Product.h"

#include <string_view>

namespace fizzmere::foundation::di {

/// Reads what a container has built, and never builds anything.
class DIInstanceLocator
{
public:
    explicit DIInstanceLocator(const ProductCache& productCache) : productCache(&productCache) {}

    /// From the earliest product that has one. Throws when none has.
    template <class T>
    Ref<T> Get() const
    {
        return Get(TypeOf<T>()).template Get<Ref<T>>();
    }
    Any Get(const Type& type) const;

    int Count() const { return static_cast<int>(productCache->GetProducts().size()); }

private:
    const ProductCache* productCache;
};

namespace MethodInvoker {

/// Calls a described static method with the locator's instance for each of its parameters.
void ResolveStaticMethod(const DIInstanceLocator& locator, const Type& classType, std::string_view methodName);

} // namespace MethodInvoker

} // namespace fizzmere::foundation::di
