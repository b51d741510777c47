#pragma once

#include "core/object/Ref.h"

#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

namespace fizzmere {

/// `co_yield NextFrame;` gives the frame back.
inline constexpr std::nullptr_t NextFrame = nullptr;

/// A shared handle to a step-wise routine: a coroutine that starts at its first MoveNext(). Main thread only.
///
/// A routine yields NextFrame, another routine, an object, or any copyable marker; whoever steps it decides what
/// that means. A member routine keeps its object alive until the last handle is dropped. All other parameters must
/// be values, since the routine runs after its caller has returned; the compiler checks this.
class Routine
{
public:
    class Promise;

    Routine() = default;
    Routine(std::nullptr_t) {}
    Routine(const Routine& other);
    Routine(Routine&& other) noexcept : promise(std::exchange(other.promise, nullptr)) {}
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    /// Runs to the next yield (true) or to the end (false); an error inside ends the routine and is thrown here.
    /// The frame stays alive during the call, even when the routine drops every handle to itself.
    bool MoveNext() const;

    /// Whether the routine is inside MoveNext() right now.
    bool IsExecuting() const;

    /// What was yielded last: nothing, a Routine, a Ref<Object> or a marker.
    std::any& Current() const;

    /// The name of the coroutine function.
    std::string ToString() const;

    explicit operator bool() const { return promise != nullptr; }
    bool operator==(const Routine&) const = default;

private:
    explicit Routine(Promise& started);
    Promise& Checked() const;

    Promise* promise = nullptr;
};

class Routine::Promise
{
public:
    Promise() = default;

    template <class Self, class... Rest>
    explicit Promise(Self& self, Rest&...)
    {
        if constexpr (std::is_base_of_v<Object, Self>)
            owner = &self;
    }

    /// Frames come from blocks that earlier frames of about the same size gave back, kept for this thread: a busy
    /// moment starts dozens of routines in a frame, and once it has been seen the next one takes nothing from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(*this); }

    std::suspend_always initial_suspend(std::source_location where = std::source_location::current())
    {
        name = where.function_name();
        return {};
    }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { return {}; }
    std::suspend_always yield_value(Routine nested);
    std::suspend_always yield_value(Ref<Object> object);

    template <class Marker>
        requires(std::is_class_v<Marker> && !std::is_convertible_v<Marker, Ref<Object>>)
    std::suspend_always yield_value(Marker marker)
    {
        if constexpr (std::is_convertible_v<Marker, Weak<Object>>)
            return yield_value(Ref<Object>(marker.Lock()));
        else
            current = std::move(marker);
        return {};
    }

    template <class T>
    void await_transform(T&&) = delete;

private:
    friend class Routine;

    Ref<const Object> owner;
    std::any current;
    std::exception_ptr failure;
    const char* name = "";
    int handles = 0;
    bool executing = false;
};

namespace detail {

template <class T>
inline constexpr bool Borrows = std::is_reference_v<T> || std::is_pointer_v<T>;
template <class Char>
inline constexpr bool Borrows<std::basic_string_view<Char>> = true;
template <class T, std::size_t Size>
inline constexpr bool Borrows<std::span<T, Size>> = true;
template <class T>
inline constexpr bool Borrows<std::initializer_list<T>> = true;
template <class T>
inline constexpr bool Borrows<std::reference_wrapper<T>> = true;

template <class T>
inline constexpr bool IsHeldObject = false;
template <class T>
inline constexpr bool IsHeldObject<T&> = std::is_base_of_v<Object, T>;

template <class... Parameters>
inline constexpr bool AreRoutineParameters = true;
template <class First, class... Rest>
inline constexpr bool AreRoutineParameters<First, Rest...> =
    (IsHeldObject<First> || !Borrows<First>) && (!Borrows<Rest> && ...);

} // namespace detail

} // namespace fizzmere

template <class... Parameters>
struct std::coroutine_traits<fizzmere::Routine, Parameters...>
{
    static_assert(fizzmere::detail::AreRoutineParameters<Parameters...>,
                  "A routine takes its parameters by value, and is a free function or a member of an Object");

    using promise_type = fizzmere::Routine::Promise;
};
