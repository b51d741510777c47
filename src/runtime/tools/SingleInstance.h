#pragma once

#include "core/Error.h"
#include "core/types/Type.h"

namespace fizzmere::runtime {

/// The base of a class T of which only one may be constructed. The base keeps that object alive.
template <class T>
class SingleInstance : public virtual Object
{
protected:
    SingleInstance()
    {
        if (Slot())
            throw Error("SingleInstance already initialized: type=" + TypeOf<T>().FullName());
        Slot() = this;
    }

    /// Reached with the slot still set only when T's constructor fails.
    ~SingleInstance() override
    {
        if (Slot() == this)
            Slot() = nullptr;
    }

    /// For T's own static accessor. Empty before construction.
    static Ref<T> GetInstance() { return static_cast<T*>(Slot().Get()); }

    /// Lets a new object be constructed.
    static void ResetInstance() { Slot() = nullptr; }

private:
    static Ref<SingleInstance>& Slot()
    {
        static auto& instance = *new Ref<SingleInstance>;
        return instance;
    }
};

} // namespace fizzmere::runtime
