/*
 * Caches parsed JSON over two loads: a text found in the older map moves to the current one, and
 * so outlives the next FinishLoad.
 */
#include "board/rules/ParsedElementData.h"

#include "core/json/JsonTree.h"

#include <utility>

namespace fizzmere::board {

Ref<JsonMap> ParsedElementData::Find(const std::string& json)
{
    if (const auto found = now.find(json); found != now.end())
        return found->second;
    const auto kept = before.find(json);
    if (kept == before.end())
        return nullptr;
    return now.insert(before.extract(kept)).position->second;
}

void ParsedElementData::Add(const std::string& json, Ref<JsonMap> values)
{
    now.insert_or_assign(json, std::move(values));
}

void ParsedElementData::FinishLoad()
{
    // What is still in the older map was not asked for in this load, and is dropped here.
    before = std::move(now);
    now.clear();
}

} // namespace fizzmere::board
