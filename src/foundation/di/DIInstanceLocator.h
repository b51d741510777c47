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

} // namespace fizzmere::foundation::di
