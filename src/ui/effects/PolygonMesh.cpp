/*
 * Gives the object a MeshRenderer when created, keeping one already there.
 */
#include "ui/effects/PolygonMesh.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::ui {

void PolygonMesh::OnCreated()
{
    Owner()->GetOrAddComponent<MeshRenderer>();
}

} // namespace fizzmere::ui
