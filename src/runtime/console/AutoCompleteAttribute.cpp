#include "runtime/console/AutoCompleteAttribute.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "foundation/reflection/MemberQueries.h"

#include <fmt/format.h>

namespace fizzmere::runtime {
namespace {

using Options = std::vector<std::string>;

class ReflectionOptionsProvider : public IOptionsProvider
{
public:
    ReflectionOptionsProvider(const Type& type, std::string method) : type(type), method(std::move(method)) {}

    Options GetOptions() const override
    {
        const Callable* source = foundation::GetMethod(type, method, foundation::BindingFlags::Static);
        if (!source)
            throw Error(fmt::format("Method {} not found in type {}", method, type.FullName()));
        if (!source->Parameters().empty())
            throw Error(fmt::format("Method {} in type {} must have no parameters", method, type.FullName()));

        const Any options = source->Invoke({});
        if (!options.Is<Options>())
            throw Error(fmt::format("Method {} in type {} does not return a list of texts", method, type.FullName()));
        return options.Get<Options>();
    }

private:
    const Type& type;
    std::string method;
};

} // namespace

AutoCompleteAttribute::AutoCompleteAttribute(const Type& type, std::string method)
    : optionsProvider(New<ReflectionOptionsProvider>(type, std::move(method)))
{}

} // namespace fizzmere::runtime
