#include "foundation/di/ProducerCreators.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/ISystem.h"
#include "foundation/di/ResolveError.h"

#include <algorithm>

namespace fizzmere::foundation::di {

namespace {

std::vector<WantedInjection> InjectionsOf(const Callable& callable)
{
    std::vector<WantedInjection> injections;
    for (const Parameter& parameter : callable.Parameters())
        injections.emplace_back(*parameter.type, parameter.name);
    return injections;
}

/// Builds by calling a constructor or a static method.
class CallingProducer : public Producer
{
public:
    CallingProducer(ProducerKind kind, const Type& type, const Callable& callable, const Type& productType)
        : Producer(kind, type, InjectionsOf(callable), productType), callable(&callable)
    {}

    Ref<Product> Construct(std::span<const Any> injections) const override
    {
        // Only a handle can be empty; a plain value that is missing is passed as its default.
        std::vector<Any> arguments(injections.begin(), injections.end());
        for (std::size_t i = 0; i < arguments.size(); ++i)
        {
            if (arguments[i].IsNone())
                arguments[i] = Variable(*callable->Parameters().at(i).type).Place().Get();
        }

        const Any result = callable->Invoke({}, arguments);
        return Wrap(Kind() == ProducerKind::AutoSystemBuilder ? result.Get<Ref<ISystemBuilder>>()->Build() : result);
    }

private:
    const Callable* callable;
};

[[noreturn]] void ThrowBadDescription(const Type& type)
{
    throw ReflectionGatheringException("Error building info on " + type.FullName());
}

template <class Interface>
bool IsConcrete(const Type& type)
{
    return type.Kind() == TypeKind::Class && type.IsAssignableTo(TypeOf<Interface>());
}

const Callable& FirstPublicConstructor(const Type& type)
{
    const auto found = std::ranges::find_if(type.Constructors(), &Callable::IsPublic);
    if (found == type.Constructors().end())
        throw Error("Cannot find constructor for " + type.Name());
    return *found;
}

const Type& SystemTypeOf(const Type& builder)
{
    constexpr std::size_t SuffixLength = std::string_view("Builder").size();
    const std::string& builderName = builder.FullName();
    if (builder.Module() && builderName.size() > SuffixLength)
    {
        const auto& siblings = builder.Module()->Types();
        const std::string systemName = builderName.substr(0, builderName.size() - SuffixLength);
        if (const auto found = std::ranges::find(siblings, systemName, &Type::FullName); found != siblings.end())
            return **found;
    }

    const auto* declared = builder.FindAttribute<SystemType>();
    if (!declared || !declared->type)
        ThrowBadDescription(builder);
    return *declared->type;
}

bool IsStaticSystemBuilder(const Type& type)
{
    const auto takesInjections = [](const Callable& constructor) {
        return constructor.IsPublic() && !constructor.Parameters().empty();
    };
    return type.Kind() != TypeKind::Interface && type.Name().ends_with("SystemBuilder") &&
           std::ranges::none_of(type.Constructors(), takesInjections) &&
           std::ranges::any_of(type.OwnMethods(), &Callable::IsStatic);
}

const Callable& BuildMethodOf(const Type& type)
{
    if (std::ranges::count(type.OwnMethods(), "Build", &Callable::Name) > 1)
        ThrowBadDescription(type);
    const Callable* build = type.FindMethod("Build");
    return build ? *build : *std::ranges::find_if(type.OwnMethods(), &Callable::IsStatic);
}

} // namespace

Ref<Producer> CreatorOfAutoSystemBuilders(const Type& type)
{
    if (!IsConcrete<ISystemBuilder>(type))
        return nullptr;
    const Callable& constructor = FirstPublicConstructor(type);
    return New<CallingProducer>(ProducerKind::AutoSystemBuilder, type, constructor, SystemTypeOf(type));
}

Ref<Producer> CreatorOfStaticSystemBuilders(const Type& type)
{
    if (!IsStaticSystemBuilder(type))
        return nullptr;
    return New<CallingProducer>(ProducerKind::StaticSystemBuilder, type, BuildMethodOf(type), SystemTypeOf(type));
}

Ref<Producer> CreatorOfSystemComposers(const Type& type)
{
    if (!IsConcrete<ISystemComposer>(type))
        return nullptr;
    return New<CallingProducer>(ProducerKind::SystemComposer, type, FirstPublicConstructor(type), type);
}

Ref<Producer> CreatorOfNormalClasses(const Type& type)
{
    if (type.Kind() != TypeKind::Class || type.Constructors().empty())
        return nullptr;
    return New<CallingProducer>(ProducerKind::Class, type, type.Constructors().front(), type);
}

std::vector<ProducerCreator> DefaultProducerCreators()
{
    return {CreatorOfAutoSystemBuilders, CreatorOfStaticSystemBuilders, CreatorOfSystemComposers,
            CreatorOfNormalClasses};
}

} // namespace fizzmere::foundation::di
