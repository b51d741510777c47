#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::liveops::ab_tests {

/// The whole A/B test module. It publishes the IAbTestModel, whose listeners the game makes during its manager
/// registration, before the first synchronization refreshes the tests.
foundation::SystemBuilder AbTestSystemBuilder();

} // namespace fizzmere::liveops::ab_tests
