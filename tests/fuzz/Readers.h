#pragma once

#include "cloud/request/CloudResponse.h"
#include "core/Error.h"
#include "core/text/Unicode.h"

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

/// Null for a name that no reader has.
const Reader* FindReader(std::string_view name);

/// Registers the game's types once; call before the first read.
void PrepareReaders();

inline std::string_view AsText(std::span<const std::uint8_t> input)
{
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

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
