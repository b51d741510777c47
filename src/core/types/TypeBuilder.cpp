/*
 * Stores what TypeBuilder's templates have reduced to plain data in the one descriptor that TypeOf
 * returns for a type. Functions such as SetKind, AddMember and AddMethod fetch the descriptor
 * through Editable, which throws once the registry is frozen. SetName also enters the type in its
 * module, and that is what makes it registered. Constructors and methods share AddCallable, which
 * remembers the latest one so that parameter names can be given afterwards.
 */
#include "core/types/TypeBuilder.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere {

// TypeOf hands out const descriptors, and the cast gives the builder write access to this one. A
// descriptor is shared by all registries, so a type registered in one of them cannot be described
// again for another.
TypeBuilderBase::TypeBuilderBase(const Type& type, TypeModule& module) : type(const_cast<Type*>(&type)), module(&module)
{
    if (type.IsRegistered())
        throw Error(ErrorKind::InvalidOperation, type.FullName() + " is described twice");
}

void TypeBuilderBase::SetName(std::string_view fullName)
{
    // "a.b.C" gives the namespace "a.b" and the name "C". Without a dot, rfind returns npos, and
    // npos + 1 wraps to 0, so the whole text becomes the short name.
    const std::size_t dot = fullName.rfind('.');
    Editable().fullName = fullName;
    type->nameSpace = dot == std::string_view::npos ? "" : fullName.substr(0, dot);
    type->name = fullName.substr(dot + 1);
    // Enter reads both names, so they must be set before this call. It throws on a duplicate full
    // name, and the type then never gets its module.
    module->Enter(*type);
    type->module = module;
}

void TypeBuilderBase::SetKind(TypeKind kind)
{
    Editable().kind = kind;
    // Only the implicit constructor is dropped here. Constructors that the description listed
    // itself have already reset the flag and stay.
    if (std::exchange(hasImplicitConstructor, false))
        type->constructors.clear();
}

void TypeBuilderBase::SetFlags()
{
    Editable().isFlags = true;
}

void TypeBuilderBase::SetBase(const Type& base, void* (*upcast)(void*))
{
    Editable().base = {&base, upcast};
}

void TypeBuilderBase::AddInterface(const Type& interface, void* (*upcast)(void*))
{
    Editable().interfaces.push_back({&interface, upcast});
}

void TypeBuilderBase::AddEnumerator(std::string_view name, std::int64_t value)
{
    Editable().enumerators.push_back({std::string(name), value});
}

Member& TypeBuilderBase::AddMember(std::string_view name, const Type& memberType, const detail::MemberAccess& access)
{
    Member& member = Editable().members.emplace_back();
    member.name = name;
    member.type = &memberType;
    member.declaringType = type;
    member.access = access;
    return member;
}

Callable& TypeBuilderBase::AddMethod(std::string_view name, bool isStatic,
                                     std::initializer_list<const Type*> parameterTypes, detail::Binding binding,
                                     detail::Invoker invoker)
{
    Callable& method = AddCallable(Editable().methods, parameterTypes);
    method.name = name;
    method.isStatic = isStatic;
    method.binding = binding;
    method.invoker = invoker;
    return method;
}

void TypeBuilderBase::AddConstructor(bool isPublic, std::initializer_list<const Type*> parameterTypes,
                                     detail::Invoker invoker)
{
    // The first listed constructor replaces the implicit one; later ones find the flag false and
    // are added beside it.
    if (std::exchange(hasImplicitConstructor, false))
        type->constructors.clear();
    Callable& constructor = AddCallable(Editable().constructors, parameterTypes);
    constructor.name = "constructor";
    // Static in the sense that it is invoked without an instance.
    constructor.isStatic = true;
    constructor.isPublic = isPublic;
    constructor.invoker = invoker;
}

void TypeBuilderBase::SetImplicitConstructor(detail::Invoker invoker)
{
    AddConstructor(true, {}, invoker);
    // Must follow AddConstructor, which resets the flag. Clearing latest keeps Parameters from
    // naming anything on a constructor that nobody listed, and leaves no pointer behind when the
    // list is cleared.
    hasImplicitConstructor = true;
    latest = nullptr;
}

void TypeBuilderBase::NameParameters(std::initializer_list<std::string_view> names)
{
    // Names are matched by position; with fewer names than parameters, the remaining parameters
    // keep the name they have.
    for (int index = 0; const std::string_view name : names)
        LatestParameter(index++).name = name;
}

Parameter& TypeBuilderBase::LatestParameter(int index)
{
    if (!latest)
        throw Error(ErrorKind::InvalidOperation, type->fullName + " describes parameters before their method");
    return At(latest->parameters, index);
}

void TypeBuilderBase::AddAttribute(Attributed& target, Any attribute, bool inherited)
{
    target.attributes.push_back({std::move(attribute), inherited});
}

Callable& TypeBuilderBase::AddCallable(std::vector<Callable>& list, std::initializer_list<const Type*> parameterTypes)
{
    // Growing the vector can move its elements, so latest is set anew with each addition and
    // references returned earlier may no longer hold.
    latest = &list.emplace_back();
    latest->declaringType = type;
    for (const Type* parameterType : parameterTypes)
        latest->parameters.emplace_back().type = parameterType;
    return *latest;
}

Type& TypeBuilderBase::Editable()
{
    if (module->Registry().IsFrozen())
        throw Error(ErrorKind::InvalidOperation, "Cannot describe " + type->fullName + " in a frozen registry");
    return *type;
}

} // namespace fizzmere
