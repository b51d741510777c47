#pragma once

namespace fizzmere::foundation {

class SystemBuilder;

SystemBuilder GameSessionSystemBuilder();

} // namespace fizzmere::foundation
