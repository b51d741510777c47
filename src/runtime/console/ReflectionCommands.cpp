#include "runtime/console/ReflectionCommands.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "runtime/console/ConsoleCommand.h"
#include "runtime/logging/Log.h"

namespace fizzmere::runtime {
namespace {

constexpr Category ReflectionLog{"Reflection"};

const Type& FindType(const std::string& nameSpace, const std::string& typeName)
{
    std::vector<const Type*> types = foundation::AssembliesScanner().GetTypes({});
    std::erase_if(types, [&](const Type* type) {
        return type->Name() != typeName || (nameSpace != "null" && type->Namespace() != nameSpace);
    });
    if (types.size() != 1)
        throw Error(types.empty() ? "Found no matching types" : "Found more than one matching type");
    return *types.front();
}

const Callable& FindMethod(const Type& type, const std::string& methodName)
{
    std::vector<const Callable*> methods = foundation::GetMethods(type);
    std::erase_if(methods, [&](const Callable* method) { return method->Name() != methodName; });
    if (methods.size() != 1)
        throw Error(methods.empty() ? "Found no matching method" : "Found ore than one matching method");
    return *methods.front();
}

Any CreateTarget(const Type& type)
{
    for (const Callable& constructor : type.Constructors())
    {
        if (constructor.IsPublic() && constructor.Parameters().empty())
            return constructor.Invoke({});
    }
    throw Error("Found no parameterless constructor for method's declaring type");
}

} // namespace

void ReflectionCommands::Describe(TypeBuilder<ReflectionCommands>& type)
{
    type.Name("VelmoraModules.RuntimeConsole.ReflectionCommands")
        .StaticHolder()
        .Method("ExecuteMethod", &ExecuteMethod,
                ConsoleCommand{"Reflection", "ExecuteMethod",
                               "Executes the given method. Enter \"null\" for namespace if class has none"})
        .Parameters({"namespace", "typeName", "methodName"});
}

void ReflectionCommands::ExecuteMethod(const std::string& nameSpace, const std::string& typeName,
                                       const std::string& methodName)
{
    const Callable& method = FindMethod(FindType(nameSpace, typeName), methodName);
    if (!method.Parameters().empty())
        throw Error("Method takes parameters, this is not supported");

    const Any target = method.IsStatic() ? Any() : CreateTarget(method.DeclaringType());
    const Any result = method.Invoke(ValueRef::Inside(target));
    if (result.IsNone())
        Log::Info(ReflectionLog, "No result");
    else
        Log::Debug(ReflectionLog, [&] { return "Result: " + result.ToString(); });
}

} // namespace fizzmere::runtime
