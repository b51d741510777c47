#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::liveops {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::liveops
