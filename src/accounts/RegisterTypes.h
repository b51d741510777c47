#pragma once

namespace fizzmere {
class TypeRegistry;
}

namespace fizzmere::accounts {

void RegisterTypes(TypeRegistry& registry);

} // namespace fizzmere::accounts
