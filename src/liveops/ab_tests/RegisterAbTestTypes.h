#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::liveops::ab_tests {

/// The A/B tests' metadata and the listeners that apply them.
void RegisterAbTestTypes(TypeRegistry& registry);

} // namespace fizzmere::liveops::ab_tests
