#pragma once

#include "core/Error.h"
#include "core/object/Ref.h"
#include "core/text/Pattern.h"

#include <string>
#include <vector>

// Finds the web addresses in support's messages, so that the player can open them.

namespace fizzmere::user_support {

class InvalidUrlException : public Error
{
public:
    explicit InvalidUrlException(const std::string& url) : Error(ErrorKind::Argument, "Url " + url + " is not valid.")
    {}
};

/// Web addresses found in a message; every one starts with "https://".
class UrlCollection
{
public:
    /// Throws InvalidUrlException for the first address without the secure prefix.
    explicit UrlCollection(std::vector<std::string> urls);

    const std::vector<std::string>& Urls() const { return urls; }
    int Count() const { return static_cast<int>(urls.size()); }
    bool IsEmpty() const { return urls.empty(); }

private:
    std::vector<std::string> urls;
};

class IUrlsTextParser : public virtual Object
{
public:
    virtual UrlCollection ParseFrom(const std::string& text) = 0;
};

/// Finds addresses written in plain text, with or without a protocol, and opens every one as https.
class RegexUrlsTextParser : public IUrlsTextParser
{
public:
    static constexpr const char* HTTP_PROTOCOL = "http://";
    static constexpr const char* HTTPS_PROTOCOL = "https://";

    RegexUrlsTextParser();

    UrlCollection ParseFrom(const std::string& text) override;

private:
    Pattern pattern;
};

class IUrlService : public virtual Object
{
public:
    /// Opens the address outside the game, in the browser or the app registered for it.
    virtual void Open(const std::string& url) = 0;
};

class EngineUrlService : public IUrlService
{
public:
    void Open(const std::string& url) override;
};

} // namespace fizzmere::user_support
