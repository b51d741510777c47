#include "user_support/core/UrlsTextParser.h"

#include "core/text/Text.h"
#include "runtime/tools/URLHelper.h"

namespace fizzmere::user_support {
namespace {

// The first class takes "-" as well, so that a host such as "my-game.example.com" stays whole.
constexpr const char* UrlExpression =
    R"([(http(s)?):\/\/(www\.)?a-zA-Z0-9@:%._\+~#=-]{2,256}\.[a-z]{2,6}\b([-a-zA-Z0-9@:%_\+.~#?&//=]*))";

// Enough for any message a person writes; a longer search ends with the addresses found so far.
constexpr std::uint32_t MatchLimit = 1'000'000;

const Pattern& ValidationPattern()
{
    static const Pattern pattern(R"(\b(?:https:\/\/)\S+\b)");
    return pattern;
}

std::string WithSecureProtocol(const std::string& match)
{
    if (match.starts_with(RegexUrlsTextParser::HTTP_PROTOCOL))
        return ReplaceAll(match, RegexUrlsTextParser::HTTP_PROTOCOL, RegexUrlsTextParser::HTTPS_PROTOCOL);
    if (match.starts_with(RegexUrlsTextParser::HTTPS_PROTOCOL))
        return match;
    return RegexUrlsTextParser::HTTPS_PROTOCOL + match;
}

} // namespace

UrlCollection::UrlCollection(std::vector<std::string> urls) : urls(std::move(urls))
{
    for (const std::string& url : this->urls)
        if (!ValidationPattern().IsMatch(url))
            throw InvalidUrlException(url);
}

RegexUrlsTextParser::RegexUrlsTextParser() : pattern(UrlExpression, MatchLimit) {}

UrlCollection RegexUrlsTextParser::ParseFrom(const std::string& text)
{
    std::vector<std::string> urls;
    for (const PatternMatch& match : pattern.FindAll(text))
        urls.push_back(WithSecureProtocol(match.Value()));
    return UrlCollection(std::move(urls));
}

void EngineUrlService::Open(const std::string& url)
{
    runtime::URLHelper::OpenURL(url);
}

} // namespace fizzmere::user_support
