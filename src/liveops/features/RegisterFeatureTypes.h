#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops {

/// The live features' records, stored state, analytics and handlers.
void RegisterFeatureTypes(TypeModule& module);

} // namespace fizzmere::liveops
