#pragma once

#include "engine/scene/Component.h"

namespace fizzmere::ui {

/// Only sees to it that its object can draw a mesh.
class PolygonMesh : public Component
{
private:
    void OnCreated() override;
};

} // namespace fizzmere::ui
