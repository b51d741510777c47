/*
 * Counts the owners of each object and cuts its weak handles off before it is destroyed. The last
 * DropOwner severs the shared link, then deletes; a weak handle gains an owner only through
 * RetainTarget, which takes the same lock as Sever. The link has its own count, in which the
 * object holds one share.
 */
#include "core/object/Object.h"

#include "core/types/Type.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace fizzmere {

namespace {

std::atomic<std::int64_t> liveObjects = 0;

class SpinLock
{
public:
    explicit SpinLock(std::atomic_flag& flag) : flag(flag)
    {
        while (flag.test_and_set(std::memory_order_acquire))
            continue;
    }
    ~SpinLock() { flag.clear(std::memory_order_release); }

private:
    std::atomic_flag& flag;
};

} // namespace

Object* detail::WeakLink::RetainTarget()
{
    // Sever waits for this lock, so the object cannot be freed while its count is read here.
    const SpinLock lock(busy);
    Object* object = target.load(std::memory_order_relaxed);
    return object && object->RetainIfOwned() ? object : nullptr;
}

void detail::WeakLink::Sever()
{
    const SpinLock lock(busy);
    target.store(nullptr, std::memory_order_release);
}

void detail::WeakLink::Release()
{
    if (handles.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

Object::Object()
{
    liveObjects.fetch_add(1, std::memory_order_relaxed);
}

Object::~Object()
{
    if (ownerCount.load() > 1)
    {
        std::fputs("An object died while it had owners: its constructor failed after handing out a Ref, or it was "
                   "not made by New.\n",
                   stderr);
        std::abort();
    }
    if (detail::WeakLink* shared = weakLink.load())
    {
        shared->Sever();
        shared->Release();
    }
    liveObjects.fetch_sub(1, std::memory_order_relaxed);
}

std::string Object::ToString() const
{
    if (const Type* type = FindTypeOf(*this))
        return type->FullName();
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : "Object";
}

std::int64_t Object::LiveCount()
{
    return liveObjects.load();
}

void Object::ExpireWeakHandles()
{
    // Creates the link if there is none, so that handles made later read empty too.
    SharedLink()->Sever();
}

void Object::RenewWeakHandles()
{
    detail::WeakLink* const shared = weakLink.load(std::memory_order_acquire);
    // With no Weak on the link there is nothing to expire, and it can serve the next use.
    if (!shared || !shared->IsShared())
        return;
    weakLink.store(nullptr, std::memory_order_release);
    shared->Sever();
    shared->Release();
}

bool Object::RetainIfOwned() const
{
    std::int32_t count = ownerCount.load(std::memory_order_relaxed);
    // Never raises a count from zero: by then the last owner has gone and destruction has begun.
    while (count > 0 && !ownerCount.compare_exchange_weak(count, count + 1, std::memory_order_relaxed))
        continue;
    return count > 0;
}

void Object::DropOwner() const
{
    if (ownerCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // Must come before the count returns to 1, or RetainTarget could take the dying object for an
    // owned one.
    if (detail::WeakLink* shared = weakLink.load())
        shared->Sever();

    // A destructor that briefly takes a Ref to its own object must not destroy it again.
    ownerCount.store(1, std::memory_order_relaxed);
    delete this;
}

detail::WeakLink* Object::SharedLink() const
{
    detail::WeakLink* existing = weakLink.load(std::memory_order_acquire);
    if (existing)
        return existing;

    auto* created = new detail::WeakLink(const_cast<Object*>(this));
    // When another thread stores its link first, the exchange puts that one into existing, and
    // ours is discarded.
    if (weakLink.compare_exchange_strong(existing, created, std::memory_order_acq_rel))
        return created;
    delete created;
    return existing;
}

} // namespace fizzmere
