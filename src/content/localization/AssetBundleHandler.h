#pragma once

#include "core/object/Ref.h"

namespace fizzmere::content {

class ILocalizationRuntime;
class IManagedAssetBundleHandler;
class IManagedAssetBundleManager;

/// Merges each "LocalizedTranslations" bundle that arrives into the runtime's texts, for as long as the result is kept.
[[nodiscard]] Ref<IManagedAssetBundleHandler> BuildAssetBundleHandler(Ref<ILocalizationRuntime> runtime,
                                                                      IManagedAssetBundleManager& assetBundleManager);

} // namespace fizzmere::content
