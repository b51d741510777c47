#pragma once

#include "core/Checked.h"
#include "core/object/Object.h"

#include <compare>
#include <functional>
#include <type_traits>
#include <utility>

namespace fizzmere {

template <class T>
class Weak;

/// An owning handle. T may be incomplete wherever a Ref is only declared, copied or dropped.
/// Dereferencing an empty one throws.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    /// Joins the owners of an existing object, typically `this`.
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : Ref(target, target)
    {}

    Ref(const Ref& other) : Ref(other.target, other.object) {}
    Ref(Ref&& other) noexcept { Swap(other); }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.target, other.object)
    {}

    ~Ref()
    {
        if (object)
            object->DropOwner();
    }

    Ref& operator=(Ref other) noexcept
    {
        Swap(other);
        return *this;
    }

    T* operator->() const
    {
        if (!target)
            ThrowEmptyReference(DiagnosticName<T>());
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return target != nullptr; }

    /// Null when empty.
    T* Get() const { return target; }

    /// The same for all handles to one object, whatever their type.
    const Object* Identity() const { return object; }

    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return object == other.Identity();
    }
    bool operator==(const Object* other) const { return object == other; }

private:
    template <class U>
    friend class Ref;
    template <class U>
    friend class Weak;
    friend struct Access;

    Ref(T* target, const Object* object) : target(target), object(object)
    {
        if (object)
            object->AddOwner();
    }

    /// Takes over a count that the caller already holds.
    static Ref Adopt(T* target, const Object* object)
    {
        Ref adopted;
        adopted.target = target;
        adopted.object = object;
        return adopted;
    }

    void Swap(Ref& other) noexcept
    {
        std::swap(target, other.target);
        std::swap(object, other.object);
    }

    T* target = nullptr;
    const Object* object = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// A handle that does not own. It reads empty once its target is gone or, for scene objects and components, destroyed.
/// Dereferencing an empty one throws. A worker thread must go through Lock().
template <class T>
class Weak
{
public:
    Weak() = default;
    Weak(std::nullptr_t) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(U* target) : Weak(target, target ? static_cast<const Object*>(target)->SharedLink() : nullptr)
    {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(U& target) : Weak(&target)
    {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Ref<U>& owner) : Weak(owner.target, owner.object ? owner.object->SharedLink() : nullptr)
    {}

    Weak(const Weak& other) : Weak(other.target, other.link) {}
    Weak(Weak&& other) noexcept { Swap(other); }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Weak<U>& other) : Weak(other.Get(), other.link)
    {}

    ~Weak()
    {
        if (link)
            link->Release();
    }

    Weak& operator=(Weak other) noexcept
    {
        Swap(other);
        return *this;
    }

    T* operator->() const
    {
        if (!*this)
            ThrowEmptyReference(DiagnosticName<T>());
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return link && link->IsAlive(); }

    /// Null when empty.
    T* Get() const { return *this ? target : nullptr; }

    Ref<T> Lock() const
    {
        const Object* object = link ? link->RetainTarget() : nullptr;
        return object ? Ref<T>::Adopt(target, object) : Ref<T>();
    }

    /// Handles are equal when they were made from one object, even after it is gone.
    template <class U>
    bool operator==(const Weak<U>& other) const
    {
        return link == other.link;
    }
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return *this == other.Identity();
    }
    bool operator==(const Object* other) const { return other ? link && link == other->weakLink.load() : !*this; }

private:
    template <class U>
    friend class Weak;
    friend struct std::hash<Weak>;

    Weak(T* target, detail::WeakLink* link) : target(target), link(link)
    {
        if (link)
            link->Retain();
    }

    void Swap(Weak& other) noexcept
    {
        std::swap(target, other.target);
        std::swap(link, other.link);
    }

    T* target = nullptr;
    detail::WeakLink* link = nullptr;
};

template <class T>
Weak(T*) -> Weak<T>;

/// A class with `friend Access;` can be made by New and by the type registry through a private constructor.
struct Access
{
    template <class T, class... Args>
    static Ref<T> Create(Args&&... args)
    {
        T* created = new T(std::forward<Args>(args)...);
        return Ref<T>::Adopt(created, created);
    }
};

template <class T, class... Args>
[[nodiscard]] Ref<T> New(Args&&... args)
{
    return Access::Create<T>(std::forward<Args>(args)...);
}

/// The same object as a T, or an empty handle when it is none. Works on Ref and Weak alike.
template <class T, template <class> class Handle, class U>
Handle<T> As(const Handle<U>& handle)
{
    return dynamic_cast<T*>(handle.Get());
}

template <class T, template <class> class Handle, class U>
bool Is(const Handle<U>& handle)
{
    return dynamic_cast<const T*>(handle.Get()) != nullptr;
}

/// Like As, but throws when the object is no T. An empty handle stays empty.
template <class T, template <class> class Handle, class U>
Handle<T> Cast(const Handle<U>& handle)
{
    Handle<T> cast = As<T>(handle);
    if (handle && !cast)
        ThrowInvalidCast(static_cast<const Object&>(*handle).Object::ToString(), DiagnosticName<T>());
    return cast;
}

} // namespace fizzmere

// Hashes follow addresses: use them for look-ups, never to iterate.
template <class T>
struct std::hash<fizzmere::Ref<T>>
{
    std::size_t operator()(const fizzmere::Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};

template <class T>
struct std::hash<fizzmere::Weak<T>>
{
    std::size_t operator()(const fizzmere::Weak<T>& weak) const { return std::hash<const void*>()(weak.link); }
};
