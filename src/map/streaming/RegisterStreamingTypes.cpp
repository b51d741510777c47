/*
 * Adds the streamed map's types to the given module. Some get their names and fields here, while
 * the others are only listed. Each field string is tied to a member pointer.
 */
#include "map/streaming/RegisterStreamingTypes.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "map/streaming/MapBuilder.h"
#include "map/streaming/MapRuntimeRoot.h"
#include "map/streaming/MapSegment.h"
#include "map/streaming/MapStreamer.h"

namespace fizzmere::map {

void RegisterStreamingTypes(TypeModule& module)
{
    module.Add<MapIdentifier>("MapIdentifier").Field("id", &MapIdentifier::ID);
    module.Add<MapElementData>();
    module.Add<MapViewSetup>();
    module.Add<MapSettings>();
    module.Add<MapSegment>();
    module.Add<MapStreamer>();
    module.Add<MapInstantiator>();
    module.Add<MapBuilderBase>();
    module.Add<MapBuilder>();
    module.Add<MapBuilderPuzzle>();

    // The strings are the names by which data finds the type and its fields, so renaming a member
    // in C++ leaves stored data readable only as long as its string stays the same.
    module.Add<MapRuntimeRoot>("MapRuntimeRoot")
        .Base<Component>()
        .Field("mapIdentifier", &MapRuntimeRoot::mapIdentifier)
        .Field("templatesUsedFromLocalAssets", &MapRuntimeRoot::templatesUsedFromLocalAssets);
    module.Add<RuntimeEndPiece>("RuntimeEndPiece")
        .Base<Component>()
        .Field("lowestFullyOpaquePosition", &RuntimeEndPiece::lowestFullyOpaquePosition);
    module.Add<EndPiece>("EndPiece").Base<Component>().Field("element", &EndPiece::element);
    module.Add<MapBounds>("MapBounds").Base<Component>().Field("max", &MapBounds::max).Field("min", &MapBounds::min);
}

} // namespace fizzmere::map
