#include "foundation/di/DIInstanceLocator.h"

#include "core/Error.h"

#include <fmt/format.h>

namespace fizzmere::foundation::di {

Any DIInstanceLocator::Get(const Type& type) const
{
    const Type& wanted = type.Referent();
    for (const Ref<Product>& product : productCache->GetProducts())
    {
        if (Any instance = product->GetInstance(wanted); !instance.IsNone())
            return instance;
    }
    throw Error(ErrorKind::NullReference, "No instance in DI cache for type " + wanted.FullName());
}

} // namespace fizzmere::foundation::di
