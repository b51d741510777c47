#include "core/Error.h"
#include "core/json/JsonText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace fizzmere {
namespace {

/// Where the container that nests one level too deep opens.
std::size_t OffsetOfTooDeep(std::string_view text)
{
    std::size_t depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inText)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        }
        else if (c == '"')
            inText = true;
        else if ((c == '[' || c == '{') && ++depth > maxJsonDepth)
            return i;
        else if (c == ']' || c == '}')
            --depth;
    }
    return text.size();
}

/// The stacks of a thread's reader, kept from one text to the next, so that most texts are read without allocating
/// them again.
struct Stacks
{
    /// Beyond this many values, a big text's stacks are given back when it is read.
    static constexpr std::size_t kept = 4096;

    std::vector<std::string> keys;
    std::vector<Any> values;
    std::vector<std::size_t> starts;
};

/// What Peek gives at the end of the text.
constexpr int endOfText = -1;

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

int HexValue(int c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& text, std::uint32_t codePoint)
{
    if (codePoint < 0x80)
        text += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        text += static_cast<char>(0xC0 | (codePoint >> 6));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        text += static_cast<char>(0xE0 | (codePoint >> 12));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xF0 | (codePoint >> 18));
        text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

/// Reads JSON text straight into a tree. Keys and values wait on stacks until their container closes, so that each
/// container is allocated once, at its final size.
///
/// A syntax error is reported at the last byte read before the reader knew the text was wrong: the offending byte, or
/// the last byte of a whole token that is out of place. The end of the text counts as a byte of its own.
class TreeReader
{
public:
    explicit TreeReader(std::string_view text) : text(text) {}

    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    ~TreeReader()
    {
        keys.clear();
        values.clear();
        starts.clear();
        if (values.capacity() > Stacks::kept)
            stacks = Stacks();
    }

    Any Read()
    {
        if (!SkipByteOrderMark())
            return {};
        SkipSpace();
        if (!ReadValue())
            return {};
        SkipSpace();
        // A zero byte ends the text, as it does for a reader of C strings.
        if (at != text.size() && text[at] != '\0')
        {
            OutOfPlace();
            return {};
        }
        return std::move(values.back());
    }

    const std::optional<JsonSyntaxError>& Failure() const { return failure; }

private:
    int Peek() const { return at < text.size() ? static_cast<unsigned char>(text[at]) : endOfText; }

    void SkipSpace()
    {
        while (at < text.size())
        {
            const char c = text[at];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++at;
        }
    }

    /// A text may start with the UTF-8 byte order mark, but not with a part of it.
    bool SkipByteOrderMark()
    {
        if (Peek() != 0xEF)
            return true;
        for (const int expected : {0xEF, 0xBB, 0xBF})
        {
            if (Peek() != expected)
                return Syntax(at);
            ++at;
        }
        return true;
    }

    /// `at` is on the first byte of the value.
    bool ReadValue()
    {
        switch (Peek())
        {
        case '{': return ReadObject();
        case '[': return ReadArray();
        case '"':
        {
            std::string value;
            if (!ReadString(value))
                return false;
            values.emplace_back(std::move(value));
            return true;
        }
        case 't': return ReadLiteral("true") && Push(true);
        case 'f': return ReadLiteral("false") && Push(false);
        case 'n': return ReadLiteral("null") && Push(Any());
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': return ReadNumber();
        default: return Syntax(at);
        }
    }

    bool ReadObject()
    {
        bool closed = false;
        if (!Enter('}', closed))
            return false;
        while (!closed)
        {
            if (Peek() != '"')
                return OutOfPlace();
            if (!ReadString(keys.emplace_back()))
                return false;
            SkipSpace();
            if (Peek() != ':')
                return OutOfPlace();
            ++at;
            SkipSpace();
            if (!ReadValue() || !ReadSeparator('}', closed))
                return false;
        }
        return CloseObject();
    }

    bool ReadArray()
    {
        bool closed = false;
        if (!Enter(']', closed))
            return false;
        while (!closed)
            if (!ReadValue() || !ReadSeparator(']', closed))
                return false;
        return CloseArray();
    }

    /// Steps into the object or array whose opening byte is at `at`. `closed` tells that it ends at once; it is then
    /// stepped past its closing byte.
    bool Enter(char close, bool& closed)
    {
        ++at;
        if (!Open())
            return false;
        SkipSpace();
        closed = Peek() == close;
        if (closed)
            ++at;
        return true;
    }

    bool ReadSeparator(char close, bool& closed)
    {
        SkipSpace();
        const int next = Peek();
        ++at;
        closed = next == close;
        if (closed)
            return true;
        if (next != ',')
        {
            --at;
            return OutOfPlace();
        }
        SkipSpace();
        return true;
    }

    /// `at` is on the opening quote; afterwards it is past the closing one.
    bool ReadString(std::string& value)
    {
        ++at;
        for (;;)
        {
            const std::size_t plain = at;
            while (at < text.size())
            {
                const auto c = static_cast<unsigned char>(text[at]);
                if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
                    break;
                ++at;
            }
            value.append(text.data() + plain, at - plain);

            const int c = Peek();
            if (c == '"')
            {
                ++at;
                return true;
            }
            if (c == '\\')
            {
                if (!ReadEscape(value))
                    return false;
            }
            else if (c >= 0x80)
            {
                if (!ReadUtf8(value))
                    return false;
            }
            else
                return Syntax(at); // a control character, or the end of the text
        }
    }

    /// `at` is on the backslash.
    bool ReadEscape(std::string& value)
    {
        ++at;
        const int c = Peek();
        ++at;
        switch (c)
        {
        case '"':
        case '\\':
        case '/': value += static_cast<char>(c); return true;
        case 'b': value += '\b'; return true;
        case 'f': value += '\f'; return true;
        case 'n': value += '\n'; return true;
        case 'r': value += '\r'; return true;
        case 't': value += '\t'; return true;
        case 'u': return ReadUnicodeEscape(value);
        default: return Syntax(at - 1);
        }
    }

    /// `at` is past the "\u". A surrogate must come in a pair of escapes, high then low.
    bool ReadUnicodeEscape(std::string& value)
    {
        std::uint32_t codePoint = 0;
        if (!ReadHex(codePoint))
            return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF)
        {
            if (Peek() != '\\')
                return Syntax(at);
            ++at;
            if (Peek() != 'u')
                return Syntax(at);
            ++at;
            std::uint32_t low = 0;
            if (!ReadHex(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Syntax(at - 1);
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            return Syntax(at - 1);
        AppendUtf8(value, codePoint);
        return true;
    }

    bool ReadHex(std::uint32_t& codePoint)
    {
        for (int i = 0; i < 4; ++i)
        {
            const int digit = HexValue(Peek());
            if (digit < 0)
                return Syntax(at);
            codePoint = codePoint * 16 + static_cast<std::uint32_t>(digit);
            ++at;
        }
        return true;
    }

    /// `at` is on the first byte of a character beyond ASCII, which must be well-formed UTF-8: no overlong form, no
    /// surrogate and nothing beyond U+10FFFF.
    bool ReadUtf8(std::string& value)
    {
        const std::size_t first = at;
        const int lead = Peek();
        int low = 0x80;
        int high = 0xBF;
        int following = 0;
        if (lead >= 0xC2 && lead <= 0xDF)
            following = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
        {
            following = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        }
        else if (lead >= 0xF0 && lead <= 0xF4)
        {
            following = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        else
            return Syntax(at);
        ++at;
        for (int i = 0; i < following; ++i, low = 0x80, high = 0xBF)
        {
            const int c = Peek();
            if (c < low || c > high)
                return Syntax(at);
            ++at;
        }
        value.append(text.data() + first, at - first);
        return true;
    }

    /// `literal` starts with the byte that `at` is on.
    bool ReadLiteral(std::string_view literal)
    {
        for (const char c : literal)
        {
            if (Peek() != static_cast<unsigned char>(c))
                return Syntax(at);
            ++at;
        }
        return true;
    }

    /// Moves past a number, or fails where it stops being one. An integer has no fraction and no exponent.
    bool ScanNumber(bool& isInteger)
    {
        if (Peek() == '-')
            ++at;
        if (Peek() == '0')
            ++at;
        else if (IsDigit(Peek()))
            SkipDigits();
        else
            return Syntax(at);
        isInteger = true;
        if (Peek() == '.')
        {
            ++at;
            isInteger = false;
            if (!IsDigit(Peek()))
                return Syntax(at);
            SkipDigits();
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            ++at;
            isInteger = false;
            if (Peek() == '+' || Peek() == '-')
                ++at;
            if (!IsDigit(Peek()))
                return Syntax(at);
            SkipDigits();
        }
        return true;
    }

    void SkipDigits()
    {
        while (IsDigit(Peek()))
            ++at;
    }

    /// Every number is a double, except an integer that a double cannot hold, which is an int64. An integer beyond
    /// 64 bits is read as a double; a number beyond a double's range is an error.
    bool ReadNumber()
    {
        const std::size_t start = at;
        bool isInteger = false;
        if (!ScanNumber(isInteger))
            return false;
        const std::string_view number = text.substr(start, at - start);
        if (isInteger)
            if (const auto integer = ReadInteger(number))
                return Push(*integer);

        double value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range || end != number.data() + number.size())
        {
            // Beyond the range, where only the C reader tells a tiny number, which is zero, from a huge one.
            const std::string copy(number);
            value = std::strtod(copy.c_str(), nullptr);
        }
        if (!std::isfinite(value))
            return Syntax(at - 1);
        return Push(value);
    }

    /// None when the integer is beyond 64 bits.
    static std::optional<Any> ReadInteger(std::string_view number)
    {
        const bool negative = number.front() == '-';
        std::uint64_t magnitude = 0;
        for (const char digit : number.substr(negative ? 1 : 0))
        {
            const auto value = static_cast<std::uint64_t>(digit - '0');
            if (magnitude > (UINT64_MAX - value) / 10)
                return std::nullopt;
            magnitude = magnitude * 10 + value;
        }
        if (!negative)
            return std::in_range<std::int64_t>(magnitude) ? Integer(static_cast<std::int64_t>(magnitude))
                                                          : Any(static_cast<double>(magnitude));
        if (magnitude > std::uint64_t{1} << 63)
            return std::nullopt;
        return Integer(static_cast<std::int64_t>(0 - magnitude));
    }

    static Any Integer(std::int64_t value)
    {
        const auto nearest = static_cast<double>(value);
        return nearest < 0x1p63 && static_cast<std::int64_t>(nearest) == value ? Any(nearest) : Any(value);
    }

    /// `at` is on a token where another was expected. The whole token is read first, so the error lies at its end,
    /// or wherever it fails to be a token.
    bool OutOfPlace()
    {
        bool isInteger = false;
        std::string ignored;
        switch (Peek())
        {
        case '"':
            if (!ReadString(ignored))
                return false;
            break;
        case 't':
            if (!ReadLiteral("true"))
                return false;
            break;
        case 'f':
            if (!ReadLiteral("false"))
                return false;
            break;
        case 'n':
            if (!ReadLiteral("null"))
                return false;
            break;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            if (!ScanNumber(isInteger))
                return false;
            break;
        default: return Syntax(at);
        }
        return Syntax(at - 1);
    }

    template <class T>
    bool Push(T&& value)
    {
        values.emplace_back(std::forward<T>(value));
        return true;
    }

    bool Open()
    {
        starts.push_back(values.size());
        return starts.size() <= maxJsonDepth || Fail("nesting too deep", OffsetOfTooDeep(text));
    }

    /// The number of values in the container that ends.
    std::size_t Close()
    {
        const std::size_t count = values.size() - starts.back();
        starts.pop_back();
        return count;
    }

    bool CloseObject()
    {
        const std::size_t count = Close();
        const auto map = New<JsonMap>();
        map->Reserve(count);
        for (std::size_t back = count; back > 0; --back)
            map->Set(std::move(keys[keys.size() - back]), std::move(values[values.size() - back]));
        keys.resize(keys.size() - count);
        values.resize(values.size() - count);
        return Push(map);
    }

    bool CloseArray()
    {
        const auto first = values.end() - static_cast<std::ptrdiff_t>(Close());
        std::vector<Any> items(std::make_move_iterator(first), std::make_move_iterator(values.end()));
        values.erase(first, values.end());
        return Push(JsonList::Of(std::move(items)));
    }

    /// `position` may be the end of the text, which is reported at the last byte.
    bool Syntax(std::size_t position)
    {
        return Fail("syntax error", std::min(position, std::max<std::size_t>(text.size(), 1) - 1));
    }

    bool Fail(std::string_view reason, std::size_t offset)
    {
        // The message gives no part of the text, which may hold a secret.
        const std::string_view before = text.substr(0, offset);
        const std::size_t lineBreak = before.rfind('\n');
        const std::size_t column = lineBreak == before.npos ? offset + 1 : offset - lineBreak;
        failure = {offset,
                   fmt::format("{} at line {}, column {}", reason, std::ranges::count(before, '\n') + 1, column)};
        return false;
    }

    static Stacks& ThreadStacks()
    {
        thread_local Stacks threadStacks;
        return threadStacks;
    }

    std::string_view text;
    std::size_t at = 0;
    Stacks& stacks = ThreadStacks();
    std::vector<std::string>& keys = stacks.keys;
    std::vector<Any>& values = stacks.values;
    std::vector<std::size_t>& starts = stacks.starts;
    std::optional<JsonSyntaxError> failure;
};

} // namespace

Any ParseJson(std::string_view text, std::optional<JsonSyntaxError>* error)
{
    TreeReader reader(text);
    Any tree = reader.Read();
    if (error)
        *error = reader.Failure();
    return tree;
}

Ref<JsonMap> ParseJsonMap(std::string_view text)
{
    return AsJsonMap(ParseJson(text));
}

Any ParseJsonOrThrow(std::string_view text, std::string_view source)
{
    std::optional<JsonSyntaxError> error;
    Any tree = ParseJson(text, &error);
    if (error)
        throw Error(ErrorKind::Format, fmt::format("{} is not valid JSON: {}.", source, error->message));
    return tree;
}

} // namespace fizzmere
