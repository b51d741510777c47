#pragma once

#include "core/json/JsonTree.h"

// Reading and writing JSON text.

namespace fizzmere {

/// How deep maps and lists may nest, in reading and in writing.
inline constexpr int maxJsonDepth = 200;

struct JsonSyntaxError
{
    /// In bytes from the start of the text.
    std::size_t position = 0;
    std::string message;
};

/// The tree of a JSON text. Malformed text gives none, like the text "null", and fills `error`.
/// Every number is a double, except an integer that a double cannot hold, which is an int64.
Any ParseJson(std::string_view text, std::optional<JsonSyntaxError>* error = nullptr);

/// Empty unless the text is a JSON object.
Ref<JsonMap> ParseJsonMap(std::string_view text);

/// Like ParseJson, but malformed text throws a format error that names its source, such as a file.
Any ParseJsonOrThrow(std::string_view text, std::string_view source);

/// JSON text in pure ASCII: compact, or with each entry on a line that is indented by `indent` spaces a level.
/// A number that is not finite is written as null, and a value that is no part of a JSON tree as its text form.
std::string WriteJson(const Any& value, bool prettyPrint = false, int indent = 2);

/// Appends the value's compact JSON text, as WriteJson writes it, to the text: a record made of many values needs no
/// tree of them first.
void AppendJson(std::string& text, const Any& value);

/// Appends the string's JSON text, in quotes, as WriteJson writes a string.
void AppendJsonString(std::string& text, std::string_view string);

} // namespace fizzmere
