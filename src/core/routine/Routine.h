#pragma once

#include "core/object/Ref.h"

#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <new>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

// The routines that run over several frames, such as animations and flows.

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

    class Yield;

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
    Yield& Current() const;

    /// The name of the coroutine function.
    std::string ToString() const;

    explicit operator bool() const { return promise != nullptr; }
    bool operator==(const Routine&) const = default;

private:
    explicit Routine(Promise& started);
    Promise& Checked() const;
    [[noreturn]] void ThrowSteppedFromInside() const;
    [[noreturn]] static void RethrowFailure(Promise& state);

    Promise* promise = nullptr;
};

namespace detail {

/// One address for each type that a routine yields, so that telling them apart compares no names.
template <class T>
inline constexpr char YieldTag = 0;

} // namespace detail

/// What a routine yielded: nothing, a Routine, an object or a marker. A marker stays in the yielding frame, so it is
/// read before the routine steps again; a Routine or an object is held here.
class Routine::Yield
{
public:
    Yield() {}
    Yield(Yield&& other) noexcept { TakeFrom(other); }
    Yield& operator=(Yield&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~Yield() { Reset(); }

    bool HasValue() const { return tag != nullptr; }

    /// Null unless a Routine was yielded.
    Routine* AsRoutine() { return tag == &detail::YieldTag<Routine> ? &nested : nullptr; }
    /// Null unless an object was yielded.
    const Ref<Object>* AsObject() const { return tag == &detail::YieldTag<Ref<Object>> ? &object : nullptr; }
    /// Null unless a marker of exactly that type was yielded.
    template <class Marker>
    Marker* As() const
    {
        return tag == &detail::YieldTag<Marker> ? static_cast<Marker*>(marker) : nullptr;
    }

    void Reset()
    {
        if (tag == &detail::YieldTag<Routine>)
            nested.~Routine();
        else if (tag == &detail::YieldTag<Ref<Object>>)
            object.~Ref();
        tag = nullptr;
    }

private:
    friend class Promise;

    void Hold(Routine routine)
    {
        Reset();
        new (&nested) Routine(std::move(routine));
        tag = &detail::YieldTag<Routine>;
    }
    void Hold(Ref<Object> held)
    {
        Reset();
        new (&object) Ref<Object>(std::move(held));
        tag = &detail::YieldTag<Ref<Object>>;
    }
    template <class Marker>
    void HoldMarker(Marker& held)
    {
        Reset();
        marker = &held;
        tag = &detail::YieldTag<Marker>;
    }

    void TakeFrom(Yield& other) noexcept
    {
        if (other.tag == &detail::YieldTag<Routine>)
            new (&nested) Routine(std::move(other.nested));
        else if (other.tag == &detail::YieldTag<Ref<Object>>)
            new (&object) Ref<Object>(std::move(other.object));
        else
            marker = other.marker;
        tag = other.tag;
        other.Reset();
    }

    const void* tag = nullptr;
    union
    {
        Routine nested;
        Ref<Object> object;
        void* marker;
    };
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

    /// A marker yielded as a temporary is read where it lies, since it lives until the routine steps again; one that
    /// the routine keeps is copied, so that whoever reads it may take from it.
    template <class Marker, class Held = std::remove_cvref_t<Marker>>
        requires(std::is_class_v<Held> && !std::is_same_v<Held, Routine> && !std::is_convertible_v<Held, Ref<Object>>)
    auto yield_value(Marker&& marker)
    {
        if constexpr (std::is_convertible_v<Held, Weak<Object>>)
            return yield_value(Ref<Object>(marker.Lock()));
        else if constexpr (std::is_lvalue_reference_v<Marker> || std::is_const_v<std::remove_reference_t<Marker>>)
            return HeldMarker<Held>{marker};
        else
        {
            current.HoldMarker(marker);
            return std::suspend_always{};
        }
    }

    template <class T>
    void await_transform(T&&) = delete;

private:
    friend class Routine;

    /// Holds a copy of a marker in the frame until the routine steps again.
    template <class Marker>
    struct HeldMarker
    {
        Marker marker;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<Promise> frame) noexcept
        {
            frame.promise().current.HoldMarker(marker);
        }
        void await_resume() const noexcept {}
    };

    Ref<const Object> owner;
    Yield current;
    std::exception_ptr failure;
    const char* name = "";
    int handles = 0;
    bool executing = false;
};

inline Routine::Routine(const Routine& other) : promise(other.promise)
{
    if (promise)
        ++promise->handles;
}

inline Routine& Routine::operator=(Routine other) noexcept
{
    std::swap(promise, other.promise);
    return *this;
}

inline Routine::~Routine()
{
    if (promise && --promise->handles == 0)
        std::coroutine_handle<Promise>::from_promise(*promise).destroy();
}

inline bool Routine::MoveNext() const
{
    Promise& state = Checked();
    if (state.executing)
        ThrowSteppedFromInside();

    const auto frame = std::coroutine_handle<Promise>::from_promise(state);
    if (frame.done())
        return false;

    const Routine keepAlive = *this;
    state.current.Reset();
    state.executing = true;
    frame.resume();
    state.executing = false;

    if (state.failure)
        RethrowFailure(state);
    return !frame.done();
}

inline bool Routine::IsExecuting() const
{
    return promise && promise->executing;
}

inline Routine::Yield& Routine::Current() const
{
    return Checked().current;
}

inline Routine::Promise& Routine::Checked() const
{
    if (!promise)
        ThrowEmptyReference("Routine");
    return *promise;
}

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
