/*
 * Converts between the JSON form of a settings document and its two halves; text that gives no
 * JSON object yields two null halves, which Restore refuses.
 */
#include "player_state/settings/IUserSettings.h"

#include "core/json/JsonText.h"

namespace fizzmere::player_state {

SettingsTables SettingsTables::Parse(std::string_view json)
{
    const Ref<JsonMap> document = ParseJsonMap(json);
    if (!document)
        return {};
    return {document->GetMap("privateSettings"), document->GetMap("publicSettings")};
}

Ref<JsonMap> SettingsTables::ToJson() const
{
    return JsonMap::Of({{"privateSettings", privateSettings}, {"publicSettings", publicSettings}});
}

} // namespace fizzmere::player_state
