#pragma once

#include "core/object/Ref.h"

namespace fizzmere::game {

/// The base of a class T that keeps one instance, made on demand.
template <class T>
class Singleton : public virtual Object
{
public:
    /// Empty until CreateInstance has run.
    static Ref<T> Instance() { return Slot(); }

    /// Replaces any earlier instance.
    static Ref<T> CreateInstance() { return Slot() = New<T>(); }

protected:
    Singleton() = default;

private:
    static Ref<T>& Slot()
    {
        static auto& instance = *new Ref<T>;
        return instance;
    }
};

} // namespace fizzmere::game
