#include "core/time/TimeFormat.h"

#include "core/text/Text.h"

#include <fmt/format.h>

namespace fizzmere {

std::string TimeFormatToken::Number(int value) const
{
    return fmt::format("{:0{}}", value, Width());
}

std::string TimeFormatToken::Fraction(std::int64_t ticks) const
{
    return fmt::format("{:07}", ticks).substr(0, Width());
}

std::vector<TimeFormatToken> ReadTimeFormat(std::string_view format, std::string_view fieldLetters)
{
    std::vector<TimeFormatToken> tokens;
    while (!format.empty())
    {
        const char first = format.front();
        TimeFormatToken token{.text = format.substr(0, 1)};
        std::size_t markup = 0;
        if (ContainsText(fieldLetters, token.text))
        {
            token = {first, format.substr(0, format.find_first_not_of(first))};
        }
        else if (first == '\'' || first == '"')
        {
            token.text = format.substr(1, format.find(first, 1) - 1);
            markup = 2;
        }
        else if (first == '\\')
        {
            token.text = format.substr(1, 1);
            markup = 1;
        }
        tokens.push_back(token);
        format.remove_prefix(std::min(token.Width() + markup, format.size()));
    }
    return tokens;
}

} // namespace fizzmere
