#pragma once

#include "cloud/records/Record.h"

// Records without members, for endpoints that take or give nothing.

namespace fizzmere::cloud {

struct NullParameters
{};

struct NullResult
{};

void RegisterEmptyRecords(TypeModule& module);

} // namespace fizzmere::cloud
