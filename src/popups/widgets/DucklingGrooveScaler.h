#pragma once

#include "engine/scene/Component.h"

// Holds a duckling back for a random part of a beat at its tempo; the wait is all that it does.

namespace fizzmere {
class Fiber;
template <typename T>
class TypeBuilder;
} // namespace fizzmere

namespace fizzmere::popups {

/// Idles for a random part of a beat.
class DucklingGrooveScaler : public Component
{
public:
    static void Describe(TypeBuilder<DucklingGrooveScaler>& type);

    float bpm = 100;

protected:
    void OnStarted() override;

private:
    void Update() override;

    Ref<Fiber> fiber;
};

} // namespace fizzmere::popups
