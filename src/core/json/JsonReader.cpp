#include "core/Error.h"
#include "core/json/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fizzmere {
namespace {

/// Walks the text and leaves the position it has reached where the tree builder can see it.
struct Cursor
{
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    const char** position;

    char operator*() const { return **position; }
    Cursor& operator++() { return ++*position, *this; }
    bool operator==(const Cursor& other) const { return *position == *other.position; }
};

/// Takes the parser's events, whose names are the parser's. Keys and values wait on stacks until their container
/// closes, so that each container is allocated once, at its final size.
class TreeBuilder
{
public:
    explicit TreeBuilder(std::string_view text) : text(text), position(text.data()) {}

    Any Build()
    {
        const char* end = text.data() + text.size();
        return nlohmann::json::sax_parse(Cursor{&position}, Cursor{&end}, this) ? std::move(values.back()) : Any();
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

    bool parse_error(std::size_t, const std::string&, const std::exception&)
    {
        // The parser's own message quotes the text, which may hold a secret.
        return Fail("syntax error");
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
        return starts.size() <= maxJsonDepth || Fail("nesting too deep");
    }

    /// The number of values in the container that ends.
    std::size_t Close()
    {
        const std::size_t count = values.size() - starts.back();
        starts.pop_back();
        return count;
    }

    bool Fail(std::string_view reason)
    {
        const std::size_t offset = std::max<std::size_t>(position - text.data(), 1) - 1;
        const std::string_view before = text.substr(0, offset);
        const std::size_t lineBreak = before.rfind('\n');
        const std::size_t column = lineBreak == before.npos ? offset + 1 : offset - lineBreak;
        failure = {offset,
                   fmt::format("{} at line {}, column {}", reason, std::ranges::count(before, '\n') + 1, column)};
        return false;
    }

    std::string_view text;
    const char* position;
    std::vector<std::string> keys;
    std::vector<Any> values;
    std::vector<std::size_t> starts;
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
