#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::liveops::ab_tests {

void RegisterAbTestTypes(TypeRegistry& registry);

} // namespace fizzmere::liveops::ab_tests
