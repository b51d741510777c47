/*
 * Marks the places where Chinese and Japanese labels may wrap. Both formatters hand their text to
 * MarkBreaks with their own table of characters; it walks the text by code points, asks
 * MayBreakAfter at each candidate place and writes the marks into a new string. Nothing is kept
 * between calls.
 */
#include "content/localization/LanguageFormatter.h"

#include "core/text/Unicode.h"

namespace fizzmere::content {

namespace {

// Characters since the last mark, the current one included, before another mark may follow.
constexpr int MIN_EAST_ASIA_CHARACTER_LINE_LENGTH = 4;

/// Closing punctuation and small kana start no line, opening brackets end none, and dashes cling to both neighbours.
struct WrappingRules
{
    std::u32string_view forbiddenLineStart;
    std::u32string_view forbiddenLineEnd;
    std::u32string_view forbiddenSplit;
};

// With no forbiddenSplit given, that view is empty and matches nothing.
constexpr WrappingRules chinese{
    .forbiddenLineStart =
        U"!%),.:;?]}\u00A2\u00B0\u00B7\u2019'\"\u2020\u2021"
        U"\u203A\u2103\u2236\u3001\u3002\u3003\u3006\u3015\u3017\u301E\uFE5A\uFE5C\uFF01\uFF02\uFF05\uFF07\uFF09\uFF0C"
        U"\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF5E",
    .forbiddenLineEnd =
        U"$(\u00A3\u00A5\u00B7\u2018\"\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFE59\uFE5B\uFF04"
        U"\uFF08\uFF0E\uFF3B\uFF5B\uFFE1\uFFE5",
};

constexpr WrappingRules japanese{
    .forbiddenLineStart =
        U")]\uFF5D\u3015\u3009\u300B\u300D\u300F\u3011\u3019\u3017\u301F\u2019\"\uFF60\u00BB\u30FD\u30FE"
        U"\u30FC\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u3041\u3043\u3045\u3047\u3049"
        U"\u3063\u3083\u3085\u3087\u308E\u3095\u3096\u31F0\u31F1\u31F2\u31F3\u31F4\u31F5\u31F6\u31F7\u31F8\u31F9\u31FA"
        U"\u31FB\u31FC\u31FD\u31FE\u31FF\u3005\u303B\u2010\u30A0\u2013\u301C?\uFF1F!\uFF01\u203C\u2047\u2048"
        U"\u2049\u30FB\u3001:;,\u3002.",
    .forbiddenLineEnd = U"([\uFF5B\u3014\u3008\u300A\u300C\u300E\u3010\u3018\u3016\u301D\u2018\"\uFF5F\u00AB",
    .forbiddenSplit = U"\u2014\u30FC\u2026\u2025\u3033\u3034\u3035",
};

bool IsIn(std::u32string_view set, char32_t character)
{
    return set.find(character) != std::u32string_view::npos;
}

bool IsWideSpace(char32_t character)
{
    return (character >= 0x2000 && character <= 0x200A) ||
           IsIn(U"\x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000", character);
}

bool MayBreakAfter(std::u32string_view text, std::size_t index, const WrappingRules& rules)
{
    const char32_t current = text[index];
    // ASCII characters take no mark after them, which keeps Latin words and numbers whole.
    if (current < 128 || IsIn(rules.forbiddenLineEnd, current))
        return false;
    // Has to come before the read of the next character. The end counts as a place to break, so a
    // mark may close the text.
    if (index + 1 == text.size())
        return true;
    const char32_t next = text[index + 1];
    return !IsIn(rules.forbiddenLineStart, next) && !IsIn(rules.forbiddenSplit, current) &&
           !IsIn(rules.forbiddenSplit, next);
}

std::string MarkBreaks(std::string_view value, const WrappingRules& rules)
{
    const std::u32string text = ToCodePoints(value);
    std::u32string marked;
    int sinceBreak = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        marked += text[i];
        // The count runs on while a place is refused, so the mark moves to the next allowed one:
        // four Chinese characters followed by a final U+3002 get their mark after the U+3002, not
        // before it.
        if (++sinceBreak < MIN_EAST_ASIA_CHARACTER_LINE_LENGTH || !MayBreakAfter(text, i, rules))
            continue;
        // A wide space gets no mark of its own, yet the count starts again after it as after a
        // mark.
        if (!IsWideSpace(text[i]))
            marked += U'\r';
        sinceBreak = 0;
    }
    return ToUtf8(marked);
}

} // namespace

bool ChineseWordWrappingFormatter::DoesApplyToLanguage(LanguageCode language) const
{
    return language == LanguageCode::ZH || language == LanguageCode::ZH_HANS || language == LanguageCode::ZH_HANT;
}

std::string ChineseWordWrappingFormatter::ApplyFormatting(std::string_view value) const
{
    return MarkBreaks(value, chinese);
}

bool JapaneseWordWrappingFormatter::DoesApplyToLanguage(LanguageCode language) const
{
    return language == LanguageCode::JA;
}

std::string JapaneseWordWrappingFormatter::ApplyFormatting(std::string_view value) const
{
    return MarkBreaks(value, japanese);
}

} // namespace fizzmere::content
