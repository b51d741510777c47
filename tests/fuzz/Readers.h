#pragma once

#include "cloud/request/CloudResponse.h"
#include "core/Error.h"
#include "core/text/Unicode.h"
#include "device/push/IPushNotification.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace fizzmere::fuzz {

/// One reader of outside data, fed arbitrary bytes. Input that it refuses with an Error is fine; anything else that
/// escapes, and every memory fault, is a finding.
struct Reader
{
    std::string_view name;
    void (*read)(std::span<const std::uint8_t> input);
};

std::span<const Reader> Readers();

/// The readers of what the live services send, which Readers includes.
std::span<const Reader> OnlineReaders();

/// The readers of what the game keeps on the device: the store's purchases, the events' and features' states and the
/// notifications, which Readers includes.
std::span<const Reader> SavedReaders();

/// Null for a name that no reader has.
const Reader* FindReader(std::string_view name);

/// Registers the game's types once; call before the first read.
void PrepareReaders();

inline std::string_view AsText(std::span<const std::uint8_t> input)
{
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

/// A push's custom data, one "key=value" a line; a line without "=" is a key whose value is null.
device::push::PushAdditionalData AdditionalDataOf(std::string_view lines);

/// Keeps the input where the game keeps that record, signed as the game signs it, as a damaged record that kept a
/// valid signature would be, so that the record's own reader meets it.
void StoreSigned(std::string_view domain, std::string_view key, std::span<const std::uint8_t> input);

/// The moments of the game's life, raised by a reader as the game would.
struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

/// Refusing bad input with an Error is what a reader should do.
template <class Read>
void Refusing(Read&& read)
{
    try
    {
        read();
    }
    catch (const Error&)
    {}
}

/// An answer of the backend as the request runner hands it over: decoded as UTF-8, then parsed into the envelope and
/// the result. Null when the game takes it for a failure.
template <class Result>
Ref<cloud::CloudResponse<Result>> Answer(std::string_view body)
{
    auto response = New<cloud::CloudResponse<Result>>();
    response->SetBodyNow(DecodeUtf8(body));
    return response->WasSuccessful() ? response : nullptr;
}

} // namespace fizzmere::fuzz
