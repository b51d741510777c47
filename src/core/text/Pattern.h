#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Regular expressions over UTF-8 text, safe against long text from outside.

namespace fizzmere {

struct PatternMatch
{
    /// In bytes from the start of the text.
    std::size_t position = 0;
    /// The whole match, then each group; a group that took no part is empty.
    std::vector<std::string> groups;

    const std::string& Value() const { return groups.front(); }
    std::size_t End() const { return position + Value().size(); }
};

/// A compiled regular expression over UTF-8 text. Immutable, so threads may share one.
class Pattern
{
public:
    /// Throws an argument error for a malformed expression. Start it with "(?i)" to ignore letter case.
    /// A search that takes more than `matchLimit` steps of the matcher ends as if nothing more matched, so that a long
    /// text from outside cannot keep it running; without one the matcher's own, much higher, limit holds.
    explicit Pattern(std::string_view expression, std::optional<std::uint32_t> matchLimit = std::nullopt);

    /// An expression that matches exactly this text.
    static std::string Escape(std::string_view text);

    bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
    std::optional<PatternMatch> Find(std::string_view text, std::size_t start = 0) const;
    std::vector<PatternMatch> FindAll(std::string_view text) const;

    /// Puts the replacement, taken literally, in place of every match.
    std::string Replace(std::string_view text, std::string_view replacement) const;

    /// The pieces between the matches, empty ones too, with each match's groups in its place.
    std::vector<std::string> Split(std::string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};

} // namespace fizzmere
