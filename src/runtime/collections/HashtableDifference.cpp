#include "runtime/collections/HashtableDifference.h"

#include <functional>

namespace fizzmere::runtime {
namespace {

enum class CallbackResult
{
    Continue,
    Break,
};

using DifferenceCallback = std::function<CallbackResult(const std::string& path, bool deleted, const Any& value)>;

bool IsValuesEqual(const Any& current, const Any& updated)
{
    if (const auto list = AsJsonList(updated), currentList = AsJsonList(current); list && currentList)
        return list->Items() == currentList->Items();
    if (current.AsObject() || updated.AsObject())
        return false;
    return current.IsNone() == updated.IsNone() && current.ToString() == updated.ToString();
}

/// False when the callback broke off the walk.
bool EnumerateDifferences(const JsonMap& currentTable, const JsonMap& newTable, const std::string& rootPath,
                          const DifferenceCallback& report)
{
    for (const auto& [key, value] : newTable)
    {
        const Any* current = currentTable.Find(key);
        if (const auto map = AsJsonMap(value), currentMap = currentTable.GetMap(key); map && currentMap)
        {
            if (!EnumerateDifferences(*currentMap, *map, rootPath + key + ".", report))
                return false;
        }
        else if (!current || !IsValuesEqual(*current, value))
        {
            if (report(rootPath + key, false, value) == CallbackResult::Break)
                return false;
        }
    }
    for (const auto& entry : currentTable)
    {
        if (!newTable.Contains(entry.first) && report(rootPath + entry.first, true, true) == CallbackResult::Break)
            return false;
    }
    return true;
}

} // namespace

bool HashtableDifference::AnyDifference(const JsonMap& currentTable, const JsonMap& newTable)
{
    return !EnumerateDifferences(currentTable, newTable, "", [](const auto&...) { return CallbackResult::Break; });
}

void HashtableDifference::CollectDiffPaths(const JsonMap& currentTable, const JsonMap& newTable,
                                           const std::string& rootPath, JsonMap& pathsToChange, JsonMap& pathsToRemove)
{
    EnumerateDifferences(currentTable, newTable, rootPath,
                         [&](const std::string& path, bool deleted, const Any& value) {
                             (deleted ? pathsToRemove : pathsToChange).Set(path, value);
                             return CallbackResult::Continue;
                         });
}

} // namespace fizzmere::runtime
