#pragma once

namespace fizzmere {

class TypeModule;

/// Meshes, materials, renderers, cameras, fonts and textures.
void RegisterRenderTypes(TypeModule& module);

} // namespace fizzmere
