/*
 * Splits a link's text into host, path and query, and keeps the handlers that links are matched to
 * by host. Parse does all the checking up front and stores the parts still encoded; the getters
 * split them on first use and keep the result, so they rely on escapes that Parse has accepted.
 * The registry is a plain map from domain to handler.
 */
#include "liveops/deep_links/DeepLink.h"

namespace fizzmere::liveops::deep_links {

namespace {

// Returns -1 for a character that is no hex digit, which HasValidEscapes uses to refuse the text.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool HasValidEscapes(std::string_view text)
{
    // A "%" needs two hex digits after it within the same part: "%41" passes, "%4" and "%G1" do
    // not.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0))
            return false;
    return true;
}

// Expects text that passed HasValidEscapes, since a -1 from HexValue would go into the sum
// unnoticed. "%41" becomes 4 * 16 + 1 = 65, the letter "A".
std::string Decoded(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size())
        {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
            decoded += text[i];
    }
    return decoded;
}

bool IsValidScheme(std::string_view scheme)
{
    // The cast matters because the character functions are undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front())))
        return false;
    return std::ranges::all_of(
        scheme, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; });
}

} // namespace

Ref<DeepLink> DeepLink::Parse(const std::string& text)
{
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos || !IsValidScheme(std::string_view(text).substr(0, schemeEnd)))
        return nullptr;
    std::string rest = text.substr(schemeEnd + 3);
    // The fragment goes first, so that a "?" behind the "#" is not taken for the start of a query.
    if (const size_t fragment = rest.find('#'); fragment != std::string::npos)
        rest.resize(fragment);
    std::string query;
    if (const size_t start = rest.find('?'); start != std::string::npos)
    {
        query = rest.substr(start + 1);
        rest.resize(start);
    }
    const size_t pathStart = rest.find('/');
    std::string host = rest.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "" : rest.substr(pathStart);
    // Refuses spaces and control characters anywhere in the text, the dropped fragment included.
    // Without the cast, non-ASCII bytes could be negative and be refused too.
    if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) <= ' '; }) ||
        !HasValidEscapes(host) || !HasValidEscapes(path) || !HasValidEscapes(query))
        return nullptr;
    return New<DeepLink>(std::move(host), std::move(path), std::move(query));
}

DeepLink::DeepLink(std::string host, std::string path, std::string query)
    : host(std::move(host)), rawPath(std::move(path)), query(std::move(query))
{}

const std::string& DeepLink::GetDomain()
{
    if (domain.empty())
        domain = host;
    return domain;
}

const std::vector<std::string>& DeepLink::GetPath()
{
    // The optional tells a path not yet split from one without segments, so an empty result is
    // kept as well.
    if (!path)
    {
        path.emplace();
        size_t start = 0;
        while (start <= rawPath.size())
        {
            size_t end = rawPath.find('/', start);
            if (end == std::string::npos)
                end = rawPath.size();
            // Split before decoding, so an escaped slash stays inside its segment: "/a%2Fb//c"
            // gives "a/b" and "c".
            if (std::string segment = Decoded(std::string_view(rawPath).substr(start, end - start)); !segment.empty())
                path->push_back(std::move(segment));
            start = end + 1;
        }
    }
    return *path;
}

const std::map<std::string, std::string>& DeepLink::GetParameters()
{
    if (!parameters)
    {
        parameters.emplace();
        size_t start = 0;
        while (start < query.size())
        {
            size_t end = query.find('&', start);
            if (end == std::string::npos)
                end = query.size();
            const std::string_view piece = std::string_view(query).substr(start, end - start);
            // For a repeated name, emplace keeps the first value: "a=1&b&c=x=y&a=2" gives a = "1"
            // and c = "x=y".
            if (const size_t equals = piece.find('='); equals != std::string_view::npos)
                parameters->emplace(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
            start = end + 1;
        }
    }
    return *parameters;
}

void DeepLinkHandlersRegistry::Add(Ref<IDeepLinkHandler> handler)
{
    // Read before the handler is moved into the map, as it is needed for the key.
    const std::string domain = handler->GetDomain();
    handlers.try_emplace(domain, std::move(handler));
}

bool DeepLinkHandlersRegistry::DoesHandlerExist(const std::string& domain) const
{
    return handlers.contains(domain);
}

Ref<IDeepLinkHandler> DeepLinkHandlersRegistry::GetHandler(const std::string& domain) const
{
    const auto found = handlers.find(domain);
    return found == handlers.end() ? nullptr : found->second;
}

} // namespace fizzmere::liveops::deep_links
