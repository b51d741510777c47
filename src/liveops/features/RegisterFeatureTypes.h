#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops {

void RegisterFeatureTypes(TypeModule& module);

} // namespace fizzmere::liveops
