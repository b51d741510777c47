/*
 * Turns member pointers, functions and constructors of T into uniform entries that can be used
 * through untyped addresses and Any values. TypeBuilder holds the part that needs T: it packs each
 * function or field pointer into a Binding and pairs it with a function that knows the real type
 * again. TypeBuilderBase stores the results in the descriptor. Calls chain by returning the
 * builder, and their order matters in places: a listed constructor displaces the implicit one, and
 * Parameters applies to the constructor or method added last.
 */
#pragma once

#include "core/json/JsonSerializable.h"
#include "core/types/Type.h"

// Describing a type to the registry: its names, members, bases and attributes.

namespace fizzmere {

/// The part of TypeBuilder that does not depend on the described type.
class TypeBuilderBase
{
protected:
    TypeBuilderBase(const Type& type, TypeModule& module);

    void SetName(std::string_view fullName);
    void SetKind(TypeKind kind);
    void SetFlags();
    void SetBase(const Type& base, void* (*upcast)(void*));
    void AddInterface(const Type& interface, void* (*upcast)(void*));
    void AddEnumerator(std::string_view name, std::int64_t value);
    Member& AddMember(std::string_view name, const Type& memberType, const detail::MemberAccess& access);
    Callable& AddMethod(std::string_view name, bool isStatic, std::initializer_list<const Type*> parameterTypes,
                        detail::Binding binding, detail::Invoker invoker);
    void AddConstructor(bool isPublic, std::initializer_list<const Type*> parameterTypes, detail::Invoker invoker);
    void SetImplicitConstructor(detail::Invoker invoker);
    void NameParameters(std::initializer_list<std::string_view> names);
    Parameter& LatestParameter(int index);
    Attributed& Described() { return *type; }

    // An attribute is inherited unless its type has a constant named inherited that is false; a
    // type without such a constant counts as inherited. The fold adds the attributes in the order
    // given and does nothing for an empty pack.
    template <class... A>
    static void Mark([[maybe_unused]] Attributed& target, A... attributes)
    {
        (AddAttribute(target, Any(std::move(attributes)), !requires { requires !A::inherited; }), ...);
    }

private:
    static void AddAttribute(Attributed& target, Any attribute, bool inherited);
    Callable& AddCallable(std::vector<Callable>& list, std::initializer_list<const Type*> parameterTypes);
    Type& Editable();

    // The shared descriptor, not owned by the builder.
    Type* type;
    TypeModule* module;
    // Points into the type's constructors or methods. Null until one is added, and again after the
    // implicit constructor.
    Callable* latest = nullptr;
    // True only while the implicit constructor is the sole entry in the type's constructors.
    bool hasImplicitConstructor = false;
};

/// Writes the description of T; see "Adding a type" in docs/architecture.md. Include it from source files only.
template <class T>
class TypeBuilder : TypeBuilderBase
{
public:
    explicit TypeBuilder(TypeModule& module) : TypeBuilderBase(TypeOf<T>(), module)
    {
        // A default that a later Base<B>() overwrites, since SetBase assigns and does not add.
        // Object itself is left out because it would become its own base.
        if constexpr (detail::ObjectClass<T> && !std::is_same_v<T, Object>)
            Base<Object>();
        // The trait is false for abstract classes and for private or protected default
        // constructors, so those get no implicit constructor.
        if constexpr (detail::ObjectClass<T> && std::is_default_constructible_v<T>)
            SetImplicitConstructor(&Construct<>);
    }

    /// The full name: a namespace, if any, then a dot and the short name.
    TypeBuilder& Name(std::string_view fullName) { return SetName(fullName), *this; }

    TypeBuilder& Interface() { return SetKind(TypeKind::Interface), *this; }
    TypeBuilder& Abstract() { return SetKind(TypeKind::Abstract), *this; }
    TypeBuilder& StaticHolder() { return SetKind(TypeKind::StaticHolder), *this; }

    // A type has one base, so a second call replaces the first. B must be a base class of T, or
    // Upcast does not compile.
    template <class B>
    TypeBuilder& Base()
    {
        SetBase(TypeOf<B>(), &Upcast<B>);
        return *this;
    }

    // Interfaces add up over several calls, in the order given. An empty list is allowed, and
    // TypeModule::AddInterface relies on that when an interface has no bases.
    template <class... I>
    TypeBuilder& Implements()
    {
        (AddInterface(TypeOf<I>(), &Upcast<I>), ...);
        return *this;
    }

    template <class... A>
    TypeBuilder& Attributes(A... attributes)
    {
        Mark(Described(), std::move(attributes)...);
        return *this;
    }

    /// A class that lists no constructor has its public default one, if there is one.
    template <class... Args>
    TypeBuilder& Constructor(std::initializer_list<std::string_view> parameterNames = {})
    {
        // Args must be plain types, because TypeOf refuses const and references at compile time.
        // Constructor<std::string>({"title"}) records one std::string parameter and then names it
        // title.
        AddConstructor(true, {&TypeOf<Args>()...}, &Construct<Args...>);
        return Parameters(parameterNames);
    }

    /// The class needs `friend Access;`.
    template <class... Args>
    TypeBuilder& PrivateConstructor(std::initializer_list<std::string_view> parameterNames = {})
    {
        AddConstructor(false, {&TypeOf<Args>()...}, &Construct<Args...>);
        return Parameters(parameterNames);
    }

    // Records only how to locate the field, with no getter or setter functions. Owner may be a
    // base class of T, as happens when an inherited field is named through T.
    template <class M, class Owner, class... A>
    TypeBuilder& Field(std::string_view name, M Owner::* field, A... attributes)
    {
        const detail::MemberAccess access{.reader = detail::Binding(field), .locate = &LocateField<M, Owner>};
        // For a const field M is itself const, which TypeOf would reject, so the type is recorded
        // without it.
        Mark(AddMember(name, TypeOf<std::remove_const_t<M>>(), access), std::move(attributes)...);
        return *this;
    }

    /// A field that is named after its JSON key.
    template <class M, class Owner, class... A>
    TypeBuilder& Json(std::string_view key, M Owner::* field, A... attributes)
    {
        return Field(key, field, JsonSerializable{std::string(key)}, std::move(attributes)...);
    }

    template <class M, class... A>
    TypeBuilder& StaticField(std::string_view name, M* field, A... attributes)
    {
        // The binding already holds the address of the variable, so the instance is ignored.
        const auto locate = [](const detail::Binding& binding, void*) { return binding.As<void*>(); };
        const detail::MemberAccess access{.isStatic = true, .reader = detail::Binding(field), .locate = locate};
        Mark(AddMember(name, TypeOf<std::remove_const_t<M>>(), access), std::move(attributes)...);
        return *this;
    }

    /// Accessors are member functions, or captureless lambdas that take the instance first; a static property's take
    /// no instance. The setter of a read-only property is nullptr.
    template <class Getter, class Setter = std::nullptr_t, class... A>
    TypeBuilder& Property(std::string_view name, Getter getter, Setter setter = nullptr, A... attributes)
    {
        // A getter that can be called with no arguments belongs to a static property. A member
        // function pointer or a lambda taking T& cannot, so it gets the instance. M is the
        // getter's result without const and reference: a getter returning const std::string&
        // describes a std::string property, and reading it copies the text into an Any.
        constexpr bool isStatic = std::is_invocable_v<Getter>;
        using M = std::remove_cvref_t<decltype(Call<isStatic>(getter, nullptr))>;

        detail::MemberAccess access{isStatic, detail::Binding(getter), detail::Binding(setter)};
        access.get = [](const detail::Binding& binding, void* instance) {
            return Any(Call<isStatic>(binding.As<Getter>(), instance));
        };
        // Without a setter, access.set stays unset. With one, the value is taken out of the Any as
        // M, the getter's type, so the setter must accept an M.
        if constexpr (!std::is_null_pointer_v<Setter>)
            access.set = [](const detail::Binding& binding, void* instance, const Any& value) {
                Call<isStatic>(binding.As<Setter>(), instance, value.Get<M>());
            };
        Mark(AddMember(name, TypeOf<M>(), access), std::move(attributes)...);
        return *this;
    }

    /// A member function or a static function that something calls by name.
    template <class Function, class... A>
    TypeBuilder& Method(std::string_view name, Function function, A... attributes)
    {
        // SignatureOf is used only inside decltype, so it needs no definition. It accepts function
        // pointers and member function pointers; a lambda does not match its overloads, unlike in
        // Property.
        Mark(Bind(name, function, decltype(SignatureOf(function))()), std::move(attributes)...);
        return *this;
    }

    /// Names the parameters of the latest constructor or method.
    TypeBuilder& Parameters(std::initializer_list<std::string_view> names) { return NameParameters(names), *this; }

    /// The enumerators of an enumeration that counts from zero.
    TypeBuilder& Names(std::initializer_list<std::string_view> names)
    {
        // Names({"Off", "On"}) gives Off the value 0 and On the value 1.
        for (std::int64_t value = 0; const std::string_view name : names)
            AddEnumerator(name, value++);
        return *this;
    }

    template <class E = T>
    TypeBuilder& Values(std::initializer_list<std::pair<std::string_view, E>> values)
    {
        for (const auto& [name, value] : values)
            AddEnumerator(name, static_cast<std::int64_t>(value));
        return *this;
    }

    TypeBuilder& Flags() { return SetFlags(), *this; }

private:
    // An empty tag that carries a parameter list from SignatureOf to Bind, where Args can be
    // deduced from it.
    template <class... Args>
    struct Signature
    {};

    // Parameters lose const and references, so a function taking const std::string& is described
    // as taking std::string, the form that TypeOf and Any::Get work with.
    template <class R, class... Args>
    static Signature<std::remove_cvref_t<Args>...> SignatureOf(R (*)(Args...));
    template <class R, class Owner, class... Args>
    static Signature<std::remove_cvref_t<Args>...> SignatureOf(R (Owner::*)(Args...));
    // Pointers to const member functions are a type of their own and need a separate overload.
    template <class R, class Owner, class... Args>
    static Signature<std::remove_cvref_t<Args>...> SignatureOf(R (Owner::*)(Args...) const);

    // The address must be that of a T. Going through T* lets the compiler add the offset of B: if
    // B lies 16 bytes into T, the address 0x1000 becomes 0x1010. Casting straight from void* to B*
    // would lose that offset. Null stays null.
    template <class B>
    static void* Upcast(void* instance)
    {
        return static_cast<B*>(static_cast<T*>(instance));
    }

    // The binding must be read back as exactly the pointer type that Field stored, M Owner::*,
    // including a const M. The const is cast off only because locators return a plain void*.
    template <class M, class Owner>
    static void* LocateField(const detail::Binding& binding, void* instance)
    {
        return const_cast<std::remove_const_t<M>*>(&(static_cast<T*>(instance)->*binding.As<M Owner::*>()));
    }

    // Hides the three ways to call: static functions get no instance, member functions are called
    // on it, and lambdas receive it as their first argument. Except in the static case, instance
    // must point to a T.
    template <bool IsStatic, class Function, class... Args>
    static decltype(auto) Call(Function function, [[maybe_unused]] void* instance, Args&&... args)
    {
        if constexpr (IsStatic)
            return function(std::forward<Args>(args)...);
        else if constexpr (std::is_member_function_pointer_v<Function>)
            return (static_cast<T*>(instance)->*function)(std::forward<Args>(args)...);
        else
            return function(*static_cast<T*>(instance), std::forward<Args>(args)...);
    }

    /// Calls `target` with the arguments unpacked to their types.
    template <class... Args, class Target>
    static Any Apply(Target target, [[maybe_unused]] std::span<const Any> arguments)
    {
        // Apply<int, std::string> calls target(arguments[0].Get<int>(),
        // arguments[1].Get<std::string>()). The span must hold at least one value per type in
        // Args, since the indexes come from Args and not from its length. A void result becomes an
        // empty Any, so callers get a value either way.
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<decltype(target(std::declval<Args>()...))>)
                return target(arguments[I].template Get<Args>()...), Any();
            else
                return Any(target(arguments[I].template Get<Args>()...));
        }(std::index_sequence_for<Args...>());
    }

    // The binding and the instance go unused; they are there to match the form of the other
    // invokers. Object classes are created by New, other types as a plain value, and both are
    // returned in an Any.
    template <class... Args>
    static Any Construct(const detail::Binding&, void*, std::span<const Any> arguments)
    {
        const auto create = [](Args... args) {
            if constexpr (detail::ObjectClass<T>)
                return New<T>(std::move(args)...);
            else
                return T(std::move(args)...);
        };
        return Apply<Args...>(create, arguments);
    }

    template <class Function, class... Args>
    Callable& Bind(std::string_view name, Function function, Signature<Args...>)
    {
        // A pointer to a member function is not a pointer for this trait, so only free and static
        // functions count as static.
        constexpr bool isStatic = std::is_pointer_v<Function>;
        // Captures nothing: the function arrives through the binding, and its type is known from
        // the template. Only the inner lambda captures, and it lives no longer than the call.
        const auto invoker = [](const detail::Binding& binding, void* instance, std::span<const Any> arguments) {
            const auto call = [&](Args... args) {
                return Call<isStatic>(binding.As<Function>(), instance, std::move(args)...);
            };
            return Apply<Args...>(call, arguments);
        };
        return AddMethod(name, isStatic, {&TypeOf<Args>()...}, detail::Binding(function), invoker);
    }
};

} // namespace fizzmere
