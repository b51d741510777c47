#pragma once

#include "core/object/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A wire record is a plain value whose members stand at the top level of a request or response body. An absent text,
// record or free-form map is left out of the JSON; an absent list or dictionary is written as null.

namespace fizzmere {

class JsonMap;
class TypeModule;

} // namespace fizzmere
