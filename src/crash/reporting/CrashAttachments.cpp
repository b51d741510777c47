#include "crash/reporting/CrashAttachments.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "crash/reporting/NativeBridge.h"
#include "engine/Engine.h"

#include <fmt/format.h>

namespace fizzmere::crash::reporting {

void CrashAttachmentDataProviderRegistry::Register(Ref<ICrashAttachmentDataProvider> provider)
{
    ThrowExceptionIfProviderExistsAlready(provider->GetName());
    crashAttachmentDataProviders.push_back(std::move(provider));
}

void CrashAttachmentDataProviderRegistry::ThrowExceptionIfProviderExistsAlready(const std::string& name)
{
    for (const auto& provider : crashAttachmentDataProviders)
        if (provider->GetName() == name)
            throw Error(ErrorKind::Argument, fmt::format("Attachment with name {} is already registered", name));
}

ApplicationShutdown::ApplicationShutdown()
{
    Engine::AddShutdownStep([isQuitting = isQuitting] { *isQuitting = true; });
}

bool ApplicationShutdown::IsShuttingDown()
{
    // The shutdown's steps run last, so its start counts too.
    return *isQuitting || Engine::IsShuttingDown();
}

PlayerPrefsAttachmentDataProvider::PlayerPrefsAttachmentDataProvider(Ref<INativeBridge> nativeBridge)
    : nativeBridge(std::move(nativeBridge))
{}

std::string PlayerPrefsAttachmentDataProvider::GetData()
{
    return nativeBridge->GetPreferencesAsJson();
}

std::vector<Ref<ICrashAttachmentDataProvider>> CrashAttachmentsGenerator::GetProviders()
{
    try
    {
        return registry->GetAll();
    }
    catch (const std::exception&)
    {
        return {};
    }
}

std::vector<std::pair<std::string, std::string>> CrashAttachmentsGenerator::SerializeAttachmentsInParts()
{
    std::vector<std::pair<std::string, std::string>> parts;
    for (const auto& provider : GetProviders())
    {
        try
        {
            parts.emplace_back(provider->GetName(), provider->GetData());
        }
        catch (const std::exception& error)
        {
            try
            {
                parts.emplace_back(provider->GetName(), ToText(error));
            }
            catch (const std::exception& second)
            {
                parts.emplace_back("brokenAttachment", second.what());
            }
        }
    }
    return parts;
}

std::vector<std::pair<std::string, std::string>> CrashAttachmentsGenerator::BuildHashtable()
{
    std::vector<std::pair<std::string, std::string>> table;
    for (const auto& provider : GetProviders())
    {
        const std::string name = provider->GetName();
        try
        {
            table.emplace_back(name, provider->GetData());
        }
        catch (const std::exception& error)
        {
            table.emplace_back(name, ToText(error));
        }
    }
    return table;
}

std::string CrashAttachmentsGenerator::SerializeAttachments()
{
    try
    {
        auto attachments = New<JsonMap>();
        for (auto& [name, data] : BuildHashtable())
            attachments->Set(std::move(name), std::move(data));
        return WriteJson(attachments);
    }
    catch (const std::exception& error)
    {
        return fmt::format("Failed to serialize attachments: {}", ToText(error));
    }
}

} // namespace fizzmere::crash::reporting
