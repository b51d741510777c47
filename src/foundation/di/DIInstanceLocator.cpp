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

void MethodInvoker::ResolveStaticMethod(const DIInstanceLocator& locator, const Type& classType,
                                        std::string_view methodName)
{
    const Callable* method = classType.FindMethod(methodName);
    if (!method || !method->IsStatic())
        throw Error(ErrorKind::Argument, fmt::format("{} has no static method {}", classType.FullName(), methodName));

    std::vector<Any> arguments;
    for (const Parameter& parameter : method->Parameters())
        arguments.push_back(locator.Get(*parameter.type));
    method->Invoke({}, arguments);
}

} // namespace fizzmere::foundation::di
