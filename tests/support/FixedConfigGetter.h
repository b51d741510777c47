#pragma once

#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere {

/// Hands a class under test a configuration section without a boot. Change `section` at any time.
template <class T>
class FixedConfigGetter : public runtime::IConfigGetter<T>
{
public:
    explicit FixedConfigGetter(T section = {}) : section(std::move(section)) {}

    runtime::ConfigSection<T> Get() const override { return std::make_shared<const T>(section); }

    T section;
};

} // namespace fizzmere
