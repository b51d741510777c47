#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

foundation::SystemBuilder ConfigurationSystemBuilder();

} // namespace fizzmere::runtime
