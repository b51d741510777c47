#include "core/Error.h"
#include "core/json/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fizzmere {
namespace {

/// Where the container that nests one level too deep opens: the parser reports no position when a builder stops it.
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

/// The stacks of a thread's tree builder, kept from one text to the next, so that most texts are read without
/// allocating them again.
struct Stacks
{
    /// Beyond this many values, a big text's stacks are given back when it is read.
    static constexpr std::size_t kept = 4096;

    std::vector<std::string> keys;
    std::vector<Any> values;
    std::vector<std::size_t> starts;
};

/// Takes the parser's events, whose names are the parser's. Keys and values wait on stacks until their container
/// closes, so that each container is allocated once, at its final size.
class TreeBuilder
{
public:
    explicit TreeBuilder(std::string_view text) : text(text) {}

    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    ~TreeBuilder()
    {
        keys.clear();
        values.clear();
        starts.clear();
        if (values.capacity() > Stacks::kept)
            stacks = Stacks();
    }

    Any Build()
    {
        return nlohmann::json::sax_parse(text.data(), text.data() + text.size(), this) ? std::move(values.back())
                                                                                       : Any();
    }

    const std::optional<JsonSyntaxError>& Failure() const { return failure; }

    bool null() { return Push(Any()); }
    bool boolean(bool value) { return Push(value); }
    bool number_float(double value, const std::string&) { return Push(value); }
    bool string(std::string& value) { return Push(std::string_view(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(); }
    bool start_array(std::size_t) { return Open(); }

    bool number_integer(std::int64_t value)
    {
        const auto nearest = static_cast<double>(value);
        return nearest < 0x1p63 && static_cast<std::int64_t>(nearest) == value ? Push(nearest) : Push(value);
    }

    bool number_unsigned(std::uint64_t value)
    {
        return std::in_range<std::int64_t>(value) ? number_integer(static_cast<std::int64_t>(value))
                                                  : Push(static_cast<double>(value));
    }

    bool key(std::string& name)
    {
        keys.push_back(name);
        return true;
    }

    bool end_object()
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

    bool end_array()
    {
        const auto first = values.end() - static_cast<std::ptrdiff_t>(Close());
        std::vector<Any> items(std::make_move_iterator(first), std::make_move_iterator(values.end()));
        values.erase(first, values.end());
        return Push(JsonList::Of(std::move(items)));
    }

    bool parse_error(std::size_t charactersRead, const std::string&, const std::exception&)
    {
        // The parser's own message quotes the text, which may hold a secret.
        // The count takes in the end of the text as a character of its own.
        const std::size_t last = std::max<std::size_t>(text.size(), 1) - 1;
        return Fail("syntax error", std::min(std::max<std::size_t>(charactersRead, 1) - 1, last));
    }

private:
    template <class T>
    bool Push(const T& value)
    {
        values.emplace_back(value);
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

    bool Fail(std::string_view reason, std::size_t offset)
    {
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
    Stacks& stacks = ThreadStacks();
    std::vector<std::string>& keys = stacks.keys;
    std::vector<Any>& values = stacks.values;
    std::vector<std::size_t>& starts = stacks.starts;
    std::optional<JsonSyntaxError> failure;
};

} // namespace

Any ParseJson(std::string_view text, std::optional<JsonSyntaxError>* error)
{
    TreeBuilder builder(text);
    Any tree = builder.Build();
    if (error)
        *error = builder.Failure();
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
