#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::map {

/// The map's segments, settings and the builders and streamer that put it together.
void RegisterStreamingTypes(TypeModule& module);

} // namespace fizzmere::map
