/*
 * Builds requests, header lists and forms by moving the caller's strings into them, and looks
 * headers up by name.
 */
#include "engine/net/HttpMessage.h"

#include "core/text/Text.h"

#include <algorithm>

namespace fizzmere {
namespace {

auto FindHeader(auto& headers, std::string_view name)
{
    // A scan from the front, so among headers of the same name the one added first is found.
    return std::ranges::find_if(headers, [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
}

} // namespace

void HttpHeaders::Add(std::string name, std::string value)
{
    // A name that is already there is kept as well, and both are sent.
    headers.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const
{
    const auto found = FindHeader(headers, name);
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

void HttpForm::AddField(std::string name, std::string value)
{
    // The file name stays unset, which marks the part as a plain field when it is sent.
    parts.push_back({std::move(name), std::move(value)});
}

void HttpForm::AddFile(std::string name, std::string content, std::string fileName, std::string contentType)
{
    parts.push_back({std::move(name), std::move(content), std::move(fileName), std::move(contentType)});
}

HttpRequest HttpRequest::Get(std::string url)
{
    // What is not named keeps its default: the method GET, no form and no timeout.
    return {.url = std::move(url)};
}

HttpRequest HttpRequest::Head(std::string url)
{
    return {.method = "HEAD", .url = std::move(url)};
}

HttpRequest HttpRequest::Post(std::string url, std::string body, HttpHeaders headers)
{
    return {.method = "POST", .url = std::move(url), .headers = std::move(headers), .body = std::move(body)};
}

HttpRequest HttpRequest::Post(std::string url, HttpForm form, HttpHeaders headers)
{
    // The body stays empty, as the form is sent in its place.
    return {.method = "POST", .url = std::move(url), .headers = std::move(headers), .form = std::move(form)};
}

} // namespace fizzmere
