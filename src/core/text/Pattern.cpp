/*
 * Wraps the PCRE2 library: the constructor compiles an expression once, and each search runs the
 * compiled code over a text. Find is the one place that calls the matcher. FindAll repeats it from
 * the end of the previous match, and Replace and Split walk the result of FindAll, copying the
 * text between matches. Positions are byte offsets, and matches hold copies, so they may outlive
 * the searched text.
 */
#include "core/text/Pattern.h"

#include "core/Error.h"
#include "core/text/Text.h"

// Must come before pcre2.h, which maps its plain names to the 8-bit library by this value.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

namespace fizzmere {
namespace {

PCRE2_SPTR Bytes(std::string_view text)
{
    // An empty view may hold a null pointer, so PCRE2 gets a valid one instead.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

} // namespace

struct Pattern::Compiled
{
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code;
    // Stays null without a match limit, and PCRE2 then uses its defaults.
    std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context{nullptr,
                                                                                      pcre2_match_context_free};
};

Pattern::Pattern(std::string_view expression, std::optional<std::uint32_t> matchLimit)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(Bytes(expression), expression.size(),
                                     PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!code)
        throw Error(ErrorKind::Argument, fmt::format("The pattern \"{}\" is malformed at {}.", expression, offset));
    auto made = std::make_shared<Compiled>(Compiled{{code, pcre2_code_free}});
    if (matchLimit)
    {
        made->context.reset(pcre2_match_context_create(nullptr));
        if (!made->context)
            throw std::bad_alloc();
        pcre2_set_match_limit(made->context.get(), *matchLimit);
    }
    compiled = std::move(made);
}

std::string Pattern::Escape(std::string_view text)
{
    // A "\E" inside the text would end the quoting early, so it is written outside: a\Eb becomes
    // \Qa\E\\E\Qb\E.
    return "\\Q" + ReplaceAll(text, "\\E", "\\E\\\\E\\Q") + "\\E";
}

std::optional<PatternMatch> Pattern::Find(std::string_view text, std::size_t start) const
{
    // Made anew for each search, so searches on a shared pattern write to no common state.
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(compiled->code.get(), nullptr), pcre2_match_data_free);
    // Any failure, the match limit too, ends the search.
    if (pcre2_match(compiled->code.get(), Bytes(text), text.size(), start, 0, data.get(), compiled->context.get()) < 0)
        return std::nullopt;

    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
    PatternMatch match{.position = bounds[0]};
    for (std::uint32_t group = 0; group < pcre2_get_ovector_count(data.get()); ++group, bounds += 2)
        match.groups.emplace_back(bounds[0] == PCRE2_UNSET ? "" : text.substr(bounds[0], bounds[1] - bounds[0]));
    return match;
}

std::vector<PatternMatch> Pattern::FindAll(std::string_view text) const
{
    std::vector<PatternMatch> matches;
    std::size_t start = 0;
    while (auto match = Find(text, start))
    {
        // An empty match must move the start on, or it would be found again forever. After one at
        // the very end the start lies past the text, which PCRE2 refuses, and the loop stops.
        start = match->End() + (match->Value().empty() ? 1 : 0);
        matches.push_back(std::move(*match));
    }
    return matches;
}

std::string Pattern::Replace(std::string_view text, std::string_view replacement) const
{
    std::string replaced;
    std::size_t start = 0;
    for (const PatternMatch& match : FindAll(text))
    {
        replaced.append(text.substr(start, match.position - start)).append(replacement);
        start = match.End();
    }
    return replaced.append(text.substr(start));
}

std::vector<std::string> Pattern::Split(std::string_view text) const
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (const PatternMatch& match : FindAll(text))
    {
        pieces.emplace_back(text.substr(start, match.position - start));
        // Skips the whole match in front: splitting "a1b" by "(\d)" gives "a", "1", "b".
        pieces.insert(pieces.end(), match.groups.begin() + 1, match.groups.end());
        start = match.End();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

} // namespace fizzmere
