#pragma once

#include "engine/scene/Component.h"

namespace fizzmere {
template <typename T>
class TypeBuilder;
}

namespace fizzmere::popups {

/// Keeps its tree on the highest layer, short of the last, that any camera draws.
class RenderByTopCamera : public Component
{
public:
    static void Describe(TypeBuilder<RenderByTopCamera>& type);

private:
    void Update() override;
};

} // namespace fizzmere::popups
