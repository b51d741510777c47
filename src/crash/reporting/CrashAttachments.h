#pragma once

#include "core/object/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace fizzmere::crash::reporting {

class INativeBridge;

/// One named text that goes with a crash.
class ICrashAttachmentDataProvider : public virtual Object
{
public:
    virtual std::string GetName() = 0;
    virtual std::string GetData() = 0;
};

class ICrashAttachmentDataProviderRegistry : public virtual Object
{
public:
    /// Throws when a provider of that name is registered already.
    virtual void Register(Ref<ICrashAttachmentDataProvider> provider) = 0;

    /// In the order of registration.
    virtual std::vector<Ref<ICrashAttachmentDataProvider>> GetAll() = 0;
};

class CrashAttachmentDataProviderRegistry : public ICrashAttachmentDataProviderRegistry
{
public:
    void Register(Ref<ICrashAttachmentDataProvider> provider) override;
    std::vector<Ref<ICrashAttachmentDataProvider>> GetAll() override { return crashAttachmentDataProviders; }

private:
    void ThrowExceptionIfProviderExistsAlready(const std::string& name);

    std::vector<Ref<ICrashAttachmentDataProvider>> crashAttachmentDataProviders;
};

class IApplicationShutdown : public virtual Object
{
public:
    virtual bool IsShuttingDown() = 0;
};

/// Becomes true when the engine begins to shut down.
class ApplicationShutdown : public IApplicationShutdown
{
public:
    ApplicationShutdown();

    bool IsShuttingDown() override;

private:
    std::shared_ptr<bool> isQuitting = std::make_shared<bool>(false);
};

/// "IsShuttingDown": "True" or "False".
class IsShuttingDownAttachmentDataProvider : public ICrashAttachmentDataProvider
{
public:
    explicit IsShuttingDownAttachmentDataProvider(Ref<IApplicationShutdown> applicationShutdown)
        : applicationShutdown(std::move(applicationShutdown))
    {}

    std::string GetName() override { return "IsShuttingDown"; }
    std::string GetData() override { return applicationShutdown->IsShuttingDown() ? "True" : "False"; }

private:
    Ref<IApplicationShutdown> applicationShutdown;
};

/// "PlayerPrefs": the stored preferences as one JSON text.
class PlayerPrefsAttachmentDataProvider : public ICrashAttachmentDataProvider
{
public:
    explicit PlayerPrefsAttachmentDataProvider(Ref<INativeBridge> nativeBridge);

    std::string GetName() override { return "PlayerPrefs"; }
    std::string GetData() override;

private:
    Ref<INativeBridge> nativeBridge;
};

class ICrashAttachmentsGenerator : public virtual Object
{
public:
    /// One JSON object of the providers' names and texts.
    virtual std::string SerializeAttachments() = 0;
    virtual std::vector<std::pair<std::string, std::string>> SerializeAttachmentsInParts() = 0;
};

/// A provider that fails gives its error's text in place of its data.
class CrashAttachmentsGenerator : public ICrashAttachmentsGenerator
{
public:
    explicit CrashAttachmentsGenerator(Ref<ICrashAttachmentDataProviderRegistry> registry)
        : registry(std::move(registry))
    {}

    std::string SerializeAttachments() override;
    std::vector<std::pair<std::string, std::string>> SerializeAttachmentsInParts() override;

private:
    std::vector<std::pair<std::string, std::string>> BuildHashtable();
    std::vector<Ref<ICrashAttachmentDataProvider>> GetProviders();

    Ref<ICrashAttachmentDataProviderRegistry> registry;
};

} // namespace fizzmere::crash::reporting
