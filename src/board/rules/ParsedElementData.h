#pragma once

#include "core/object/Ref.h"

#include <string>
#include <unordered_map>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::board {

/// The element data of the levels loaded last, parsed. A level is mostly played again, and its elements share a few
/// texts; what a load does not use again is forgotten after the next one.
class ParsedElementData
{
public:
    /// Null for text that neither this load nor the one before has parsed.
    Ref<JsonMap> Find(const std::string& json);
    void Add(const std::string& json, Ref<JsonMap> values);
    void FinishLoad();

private:
    std::unordered_map<std::string, Ref<JsonMap>> before;
    std::unordered_map<std::string, Ref<JsonMap>> now;
};

} // namespace fizzmere::board
