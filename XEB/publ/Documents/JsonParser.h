#pragma once

#include "XEB/publ/Documents/JsonAllocator.h"
#include "XEB/publ/Documents/JsonValue.h"

namespace xeb {

/// The outcome of json_parse, and where it leaves the end pointer.
enum class JsonParseStatus {
    Ok = 0,                  ///< Just after the top-level value.
    BadNumber = 1,           ///< After the minus sign or the number.
    BadString = 2,           ///< At the bad character of an escape, or after the string.
    BadIdentifier = 3,       ///< At a word that is not true, false or null.
    StackOverflow = 4,       ///< At the bracket that opens a 33rd level.
    StackUnderflow = 5,      ///< At a closing bracket outside every container.
    MismatchBracket = 6,     ///< At a closing bracket of the wrong kind.
    UnexpectedCharacter = 7, ///< At the character.
    UnquotedKey = 8,         ///< At the start of a member name that is no string.
    UnexpectedEnd = 9,       ///< At the start of the last token, or at the end of the text.
};

/// Parses the first value of a zero-terminated UTF-8 text without copying any of it: strings are
/// unescaped where they stand, so the text changes, even on failure. `*value` is set on success
/// only and lives as long as both the text and the allocator do.
///
/// The reader is lax: commas and colons may be missing, and a comma may end a container.
/// Throws std::bad_alloc when the allocator runs out; every other failure is a status.
WSHARED_API JsonParseStatus json_parse(char* text, char** end, JsonValue* value, JsonAllocator& allocator);

/// Reads a decimal number and sets `*end` behind it. It is quick rather than exact: the result
/// is not always the nearest double.
WSHARED_API double json_parse_number(char const* start, char** end);

} // namespace xeb
