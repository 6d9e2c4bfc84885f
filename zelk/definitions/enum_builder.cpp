/*
 * Parses the text form of a number enum into enumerators and collects aliases in lower case. A
 * failure to parse does not leave the constructor: it is kept in the description's error, and the
 * enumerators stay empty.
 */
#include "zelk/definitions/enum_builder.h"

namespace zelk::internal {
namespace {

/// Throws the Error of the first bad item.
std::vector<enumerator> parse_enumerators(std::string_view text)
{
    std::vector<enumerator> constants;
    uint64_t next = 0;
    // The test is <=, so an empty text or a trailing comma still yields an empty item, which
    // throws.
    for (size_t start = 0; start <= text.size();) {
        std::string_view const item = text.substr(start, text.find(',', start) - start);
        start += item.size() + 1;

        size_t const sign = item.find('=');
        if (sign != item.npos)
            next = static_cast<uint64_t>(result_text(item.substr(sign + 1)).trimmed().toInteger().unwrap().value());
        String const name = result_text(item.substr(0, sign)).trimmed();
        if (name.isEmpty())
            throw Error("The name of a value is empty.");
        // Each item counts as having a value, so flags listed as "A, B, C, D" get 0, 1, 2, 3
        // without doubling.
        constants.push_back({true, name, static_cast<int64_t>(next++)});
    }
    return constants;
}

} // namespace

enum_builder_base::enum_builder_base(String className, std::vector<enumerator> constants)
    : enum_description(std::move(className)), enumerators(std::move(constants))
{}

enum_builder_base::enum_builder_base(String className, char const* text) : enum_description(std::move(className))
{
    try {
        enumerators = parse_enumerators(text ? text : "");
    } catch (...) {
        error = Error::fromCurrentException();
    }
}

void enum_builder_base::add_alias(String const& alias, String const& constant)
{
    aliases.insert(alias.toLower(), constant.toLower());
}

} // namespace zelk::internal
