#pragma once

#include "core/OrderedMap.h"
#include "core/math/Vector.h"
#include "core/types/TypeOf.h"

#include <optional>
#include <string>
#include <string_view>

namespace fizzmere::ui {

class UIAtlas;
class UIViewLayerAnimation;
class UIFont;

/// The defaults of the UI, and the table that says where the template of each view lies.
class UIProjectSettings : public Object
{
public:
    static constexpr std::string_view ResourcePath = "GannetUI Project Settings";
    static constexpr std::string_view DefaultShader = "Unlit/Transparent Colored";

    struct ViewInfo
    {
        std::string fullTypeName;
        std::string assetPath;
    };

    struct Data
    {
        OrderedMap<std::string, ViewInfo> viewInfosByName;

        /// The first of that class, or null.
        const ViewInfo* FindInfoWithType(std::string_view fullTypeName) const;
    };

    /// Loaded on first use and then kept; none when the asset is missing.
    static const Ref<UIProjectSettings>& Get();

    Vector2 defaultElementSize{100, 100};
    Vector2 defaultViewSize{640, 960};
    Ref<UIAtlas> defaultAtlas;
    Ref<UIViewLayerAnimation> defaultLayerAnimation;
    Ref<UIFont> defaultFont;

    /// Empty when the asset's table is missing or does not decode.
    const Data& SettingsData();

    static void Describe(TypeBuilder<UIProjectSettings>& type);

private:
    std::string settingsDataSerialized;
    std::optional<Data> settingsData;
};

} // namespace fizzmere::ui
