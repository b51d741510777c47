#pragma once

namespace fizzmere {

class TypeModule;

/// Registers the skeleton classes, and the ".skeleton" format that docs/assets.md describes.
void RegisterSkeletonTypes(TypeModule& module);

} // namespace fizzmere
