#pragma once

#include "core/json/JsonTree.h"

namespace fizzmere::runtime {

/// Finds where a new JSON map differs from the current one, as dotted key paths.
///
/// Scalars compare by their text. Lists compare element by element, by kind and identity, so a list of maps or of
/// parsed numbers counts as changed against a freshly encoded one; settings patches rely on sending those again.
class HashtableDifference
{
public:
    static bool AnyDifference(const JsonMap& currentTable, const JsonMap& newTable);

    /// Stores each added or changed value in `pathsToChange`, and true for each lost key in `pathsToRemove`.
    /// Every path begins with `rootPath` as it is, so that ends in a dot unless it is empty.
    static void CollectDiffPaths(const JsonMap& currentTable, const JsonMap& newTable, const std::string& rootPath,
                                 JsonMap& pathsToChange, JsonMap& pathsToRemove);
};

} // namespace fizzmere::runtime
