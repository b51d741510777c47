#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The base of the game's objects, which Ref handles own and Weak handles follow.

namespace fizzmere {

class Object;
template <class T>
class TypeBuilder;

namespace detail {

/// What the Weak handles of one object share. It lives until the object and the last handle are gone.
class WeakLink
{
public:
    explicit WeakLink(Object* target) : target(target) {}

    bool IsAlive() const { return target.load(std::memory_order_acquire) != nullptr; }

    /// The target with one more owner counted, or null.
    Object* RetainTarget();
    void Sever();

    void Retain() { handles.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    /// Whether a Weak holds the link besides its object.
    bool IsShared() const { return handles.load(std::memory_order_acquire) > 1; }

private:
    std::atomic<Object*> target;
    std::atomic<std::int32_t> handles = 1;
    std::atomic_flag busy;
};

} // namespace detail

/// The base of everything that has identity. Make one with New<T>(); interfaces derive from it virtually.
///
/// The count is intrusive and starts at one, so a constructor may already subscribe to events and start routines.
/// Counts may be shared with a worker thread; the object's own state is not protected.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// The text form, by default the name of the class.
    virtual std::string ToString() const;

    /// How many objects exist now, for finding leaks.
    static std::int64_t LiveCount();

    /// Whether one owner alone holds the object: for the holder of a Ref, whether it holds it alone.
    bool HasSingleOwner() const { return ownerCount.load(std::memory_order_acquire) == 1; }

protected:
    Object();

    /// Makes every Weak read empty from now on, though owners may still keep the memory.
    void ExpireWeakHandles();

    /// Makes the Weak handles made so far read empty, while the object lives on and later ones see it: for an object
    /// that is taken again for a new use. Main thread only.
    void RenewWeakHandles();

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;
    friend class detail::WeakLink;

    void AddOwner() const { ownerCount.fetch_add(1, std::memory_order_relaxed); }
    bool RetainIfOwned() const;
    void DropOwner() const;
    detail::WeakLink* SharedLink() const;

    mutable std::atomic<std::int32_t> ownerCount = 1;
    mutable std::atomic<detail::WeakLink*> weakLink = nullptr;
};

} // namespace fizzmere
