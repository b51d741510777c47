/*
 * Turns a value into ASCII JSON text by recursive descent, appending to one string. Writer holds
 * that string and the current depth; the free functions below each make a Writer, write once and
 * take the text back with Finish. Containers recurse through Write for their entries, and strings,
 * whether keys or values, end in WriteString.
 */
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/text/Unicode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fizzmere {
namespace {

// Takes a byte or a UTF-16 unit. The delete character, 0x7F, lies above '~' and so is escaped too.
bool NeedsEscape(char32_t unit)
{
    return unit < ' ' || unit > '~' || unit == '"' || unit == '\\';
}

class Writer
{
public:
    Writer(bool pretty, int indent, std::string start = {})
        : pretty(pretty), indent(std::max(indent, 0)), text(std::move(start))
    {}

    // Moves the text out, so it comes last.
    std::string Finish() { return std::move(text); }

    void Write(const Any& value)
    {
        if (const auto* string = value.TryGet<std::string>())
            WriteString(*string);
        else if (const auto* truth = value.TryGet<bool>())
            text += *truth ? "true" : "false";
        else if (const auto number = value.AsNumber())
            text += std::isfinite(*number) ? value.ToString() : "null";
        else if (const auto map = AsJsonMap(value))
            WriteContainer('{', *map, '}');
        else if (const auto list = AsJsonList(value))
            WriteContainer('[', *list, ']');
        else if (value.IsNone())
            text += "null";
        else
            WriteString(value.ToString());
    }

private:
    // Chosen by overload for the entries of a map, while the items of a list go to the public
    // Write.
    void Write(const JsonMap::Entries::value_type& entry)
    {
        WriteString(entry.first);
        text += pretty ? ": " : ":";
        Write(entry.second);
    }

    template <class Container>
    void WriteContainer(char opening, const Container& container, char closing)
    {
        // Also what stops a map or list that contains itself, which would otherwise recurse
        // without end.
        if (++depth > maxJsonDepth)
            throw Error(ErrorKind::InvalidOperation, "The JSON tree nests too deep, or contains itself.");
        text += opening;
        std::string_view separator;
        for (const auto& entry : container)
        {
            // Yields an empty separator before the first entry and a comma before each later one.
            text += std::exchange(separator, ",");
            BreakLine();
            Write(entry);
        }
        // Lowered before the last line break, so the closing bracket lines up with the line that
        // opened it. An empty container skips both breaks and stays "{}" or "[]".
        --depth;
        if (!container.IsEmpty())
            BreakLine();
        text += closing;
    }

    void BreakLine()
    {
        if (pretty)
            text.append("\n").append(static_cast<std::size_t>(depth) * indent, ' ');
    }

public:
    /// Copies the runs that need no escape whole: a stored record holds other records as text, full of quotes, and
    /// going through UTF-16 unit by unit made each save of it cost a frame. Only the bytes beyond ASCII are decoded;
    /// an ASCII byte never belongs to a longer sequence, so each run of them decodes as it would within the whole.
    void WriteString(std::string_view string)
    {
        text += '"';
        const auto isPlain = [](char byte) { return !NeedsEscape(static_cast<unsigned char>(byte)); };
        const auto isBeyondAscii = [](char byte) { return static_cast<unsigned char>(byte) > 0x7F; };
        for (auto at = string.begin(); at != string.end();)
        {
            const auto plainEnd = std::find_if_not(at, string.end(), isPlain);
            text.append(std::string_view(at, plainEnd));
            if (plainEnd == string.end())
                break;
            // A quote, backslash or control character stands alone as one byte and needs no
            // decoding.
            if (!isBeyondAscii(*plainEnd))
            {
                WriteUnit(static_cast<char16_t>(*plainEnd));
                at = plainEnd + 1;
                continue;
            }
            at = std::find_if_not(plainEnd, string.end(), isBeyondAscii);
            for (const char16_t unit : ToUtf16(std::string_view(plainEnd, at)))
                WriteUnit(unit);
        }
        text += '"';
    }

private:
    void WriteUnit(char16_t unit)
    {
        // The two strings run in parallel: a line feed is at index 4 of the first, and index 4 of
        // the second is 'n'.
        constexpr std::u16string_view withShortEscape = u"\"\\\b\f\n\r\t";
        constexpr std::string_view shortEscapes = "\"\\bfnrt";
        if (!NeedsEscape(unit))
            text += static_cast<char>(unit);
        else if (const std::size_t index = withShortEscape.find(unit); index != withShortEscape.npos)
            text += {'\\', shortEscapes[index]};
        else
            text += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
    }

    bool pretty;
    int indent;
    int depth = 0;
    std::string text;
};

} // namespace

void AppendJson(std::string& text, const Any& value)
{
    // Moving the text in and back out lets the Writer append to it without copying what is already
    // there.
    Writer writer(false, 0, std::move(text));
    writer.Write(value);
    text = writer.Finish();
}

void AppendJsonString(std::string& text, std::string_view string)
{
    Writer writer(false, 0, std::move(text));
    writer.WriteString(string);
    text = writer.Finish();
}

std::string WriteJson(const Any& value, bool prettyPrint, int indent)
{
    Writer writer(prettyPrint, indent);
    writer.Write(value);
    return writer.Finish();
}

} // namespace fizzmere
