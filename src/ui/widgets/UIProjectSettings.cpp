/*
 * Loads the UI's settings asset once and decodes its table of views on first request. Get shares
 * one instance among all callers, and SettingsData keeps the decoded table in that instance, where
 * FindInfoWithType searches it.
 */
#include "ui/widgets/UIProjectSettings.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "runtime/json/JsonSerializer.h"
#include "ui/text/UIFont.h"
#include "ui/views/UIViewLayerAnimation.h"
#include "ui/widgets/sprites/UIAtlas.h"

namespace fizzmere::ui {

void UIProjectSettings::Describe(TypeBuilder<UIProjectSettings>& type)
{
    type.Name("UIProjectSettings")
        .Field("defaultElementSize", &UIProjectSettings::defaultElementSize)
        .Field("defaultViewSize", &UIProjectSettings::defaultViewSize)
        .Field("defaultAtlas", &UIProjectSettings::defaultAtlas)
        .Field("defaultLayerAnimation", &UIProjectSettings::defaultLayerAnimation)
        .Field("defaultFont", &UIProjectSettings::defaultFont)
        .Field("settingsDataSerialized", &UIProjectSettings::settingsDataSerialized);
}

const Ref<UIProjectSettings>& UIProjectSettings::Get()
{
    static Ref<UIProjectSettings> instance;
    // Only a successful load is kept; while the asset is missing, each call tries again.
    if (!instance)
        instance = Resources::Load<UIProjectSettings>(ResourcePath);
    return instance;
}

const UIProjectSettings::Data& UIProjectSettings::SettingsData()
{
    if (settingsData)
        return *settingsData;
    try
    {
        return settingsData.emplace(runtime::JsonSerializer::Decode<Data>(settingsDataSerialized).value_or(Data()));
    }
    catch (const Error&)
    {
        // The empty table is stored as well, so text that fails to decode is not decoded again on
        // the next call.
        return settingsData.emplace();
    }
}

const UIProjectSettings::ViewInfo* UIProjectSettings::Data::FindInfoWithType(std::string_view fullTypeName) const
{
    // Goes through the entries one by one and ignores their names. The pointer returned leads into
    // the table, so it must not outlive it.
    for (const auto& [name, info] : viewInfosByName)
        if (info.fullTypeName == fullTypeName)
            return &info;
    return nullptr;
}

} // namespace fizzmere::ui
