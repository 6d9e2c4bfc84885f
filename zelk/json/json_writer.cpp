#include "zelk/json/json_writer.h"

#include "zelk/internal/object_value_hash_map.h"
#include "zelk/internal/object_value_list.h"
#include "zelk/internal/object_value_string.h"
#include "zelk/internal/object_walk.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/json_storage.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/None.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/float_text.h"
#include "zelk/values/plain_text.h"
#include "zelk/values/unicode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

namespace zelk::internal {
namespace {

/// The bytes that a JSON string cannot hold as they are: the control characters, the quotation mark and the backslash.
constexpr auto NEEDS_ESCAPE = [] {
    std::array<bool, 256> needs{};
    for (size_t byte = 0; byte < ' '; ++byte)
        needs[byte] = true;
    needs['"'] = needs['\\'] = true;
    return needs;
}();

/// An array or object being written: its items, or its members as keys and values in turn.
struct open_container {
    Any container;
    std::vector<Any> entries{};
    size_t next = 0;
    bool isObject = false;
};

class json_writer {
public:
    explicit json_writer(unsigned int options) noexcept
        : _compact((options & JsonFormat::COMPACT) != 0), _sortNatural((options & JsonFormat::SORT_KEYS_NATURAL) != 0),
          _sort(_sortNatural || (options & JsonFormat::SORT_KEYS) != 0)
    {}

    String write(Any const& value);

private:
    void write_value(Any const& value);
    void write_number(double value);
    void write_string(String const& text);
    /// The text of a character that `NEEDS_ESCAPE`, or of a surrogate without its partner.
    void write_escape(char16_t unit);
    void write_escaped_bytes(std::string_view bytes);
    void write_escaped_units(std::u16string_view units);
    /// Opens a container, unless it is empty or already open.
    void open(Any const& container, std::vector<Any> entries, bool isObject, char opening, char closing);
    std::vector<Any> members_of(JsonObject const& object) const;
    void new_line(size_t depth);

    bool const _compact;
    bool const _sortNatural;
    bool const _sort;
    std::string _text; ///< UTF-8
    std::vector<open_container> _open;
    std::unordered_set<void const*> _written; ///< the containers of `_open`
};

void json_writer::new_line(size_t depth)
{
    if (_compact)
        return;
    _text.push_back('\n');
    _text.append(depth, '\t');
}

void json_writer::write_number(double value)
{
    if (!std::isfinite(value)) {
        _text.append("null");
        return;
    }
    float_text_buffer buffer;
    std::string_view digits = float_text(value, buffer);
    if (digits.starts_with('.'))
        _text.push_back('0');
    else if (digits.starts_with("-.")) {
        _text.append("-0");
        digits.remove_prefix(1);
    }
    _text.append(digits);
}

void json_writer::write_escape(char16_t unit)
{
    static constexpr char HEX[] = "0123456789abcdef";
    switch (unit) {
    case u'\b': _text.append("\\b"); break;
    case u'\t': _text.append("\\t"); break;
    case u'\n': _text.append("\\n"); break;
    case u'\f': _text.append("\\f"); break;
    case u'\r': _text.append("\\r"); break;
    case u'"': _text.append("\\\""); break;
    case u'\\': _text.append("\\\\"); break;
    default:
        _text.append("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            _text.push_back(HEX[(unit >> shift) & 0xF]);
    }
}

void json_writer::write_escaped_bytes(std::string_view bytes)
{
    // In UTF-8 every byte of a character beyond ASCII is above 0x7F, so escaping goes byte by byte.
    size_t copied = 0;
    for (size_t index = 0; index != bytes.size(); ++index) {
        auto const byte = static_cast<unsigned char>(bytes[index]);
        if (!NEEDS_ESCAPE[byte])
            continue;
        _text.append(bytes.data() + copied, index - copied);
        write_escape(byte);
        copied = index + 1;
    }
    _text.append(bytes.data() + copied, bytes.size() - copied);
}

void json_writer::write_escaped_units(std::u16string_view units)
{
    // A surrogate without its partner has no UTF-8 form, and would leave the whole text without one: it is escaped, and
    // the rest goes through UTF-8 as the other texts do.
    std::u16string paired;
    size_t copied = 0;
    auto const escape = [&](size_t index) {
        paired.append(units.substr(copied, index - copied));
        write_escaped_bytes(utf16_to_utf8(paired).value_or(""));
        paired.clear();
        write_escape(units[index]);
        copied = index + 1;
    };
    for (size_t index = 0; index != units.size(); ++index) {
        char16_t const unit = units[index];
        if (is_high_surrogate(unit) && index + 1 != units.size() && is_low_surrogate(units[index + 1]))
            ++index;
        else if (is_high_surrogate(unit) || is_low_surrogate(unit))
            escape(index);
    }
    paired.append(units.substr(copied));
    write_escaped_bytes(utf16_to_utf8(paired).value_or(""));
}

void json_writer::write_string(String const& text)
{
    _text.push_back('"');
    plain_text const stored(text);
    if (stored->is_ascii() || !stored->is_malformed())
        write_escaped_bytes(stored->utf8());
    else if (!stored->is_utf8())
        write_escaped_units(stored->utf16());
    _text.push_back('"');
}

std::vector<Any> json_writer::members_of(JsonObject const& object) const
{
    std::vector<std::pair<String, Any>> pairs;
    if (auto const* map = pairs_of_object(object))
        for (auto& [key, value] : map->copy_and_load_pairs())
            pairs.emplace_back(unchecked_cast<String>(key), value);
    if (_sortNatural)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](auto const& a, auto const& b) { return a.first.compareNatural(b.first) < 0; });
    else if (_sort)
        std::stable_sort(pairs.begin(), pairs.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    std::vector<Any> entries{};
    entries.reserve(pairs.size() * 2);
    for (auto& [key, value] : pairs) {
        entries.push_back(std::move(key));
        entries.push_back(std::move(value));
    }
    return entries;
}

void json_writer::open(Any const& container, std::vector<Any> entries, bool isObject, char opening, char closing)
{
    if (_written.contains(object_of(container))) {
        _text.append("null");
        return;
    }
    _text.push_back(opening);
    if (entries.empty()) {
        _text.push_back(closing);
        return;
    }
    _written.insert(object_of(container));
    _open.push_back({.container = container, .entries = std::move(entries), .isObject = isObject});
}

void json_writer::write_value(Any const& value)
{
    if (is_none(value)) {
        _text.append("null");
    } else if (is_kind(value, ObjectType::BOOLEAN)) {
        _text.append(unchecked_cast<Boolean>(value).value() ? "true" : "false");
    } else if (is_kind(value, ObjectType::FLOAT)) {
        write_number(unchecked_cast<Float>(value).value());
    } else if (is_kind(value, ObjectType::INTEGER)) {
        write_number(static_cast<double>(unchecked_cast<Integer>(value).value()));
    } else if (is_kind(value, ObjectType::STRING)) {
        write_string(unchecked_cast<String>(value));
    } else if (auto const array = JsonArray::cast(value)) {
        auto const* list = items_of_array(array.unwrap());
        std::vector<Any> items = list ? list->copy_and_load_items_std_vector() : std::vector<Any>();
        open(array.unwrap(), std::move(items), false, '[', ']');
    } else if (auto const object = JsonObject::cast(value)) {
        open(object.unwrap(), members_of(object.unwrap()), true, '{', '}');
    } else if (auto const document = JsonDocument::cast(value)) {
        if (auto const root = document.unwrap().array())
            write_value(root.unwrap());
        else if (auto const other = document.unwrap().object())
            write_value(other.unwrap());
        else
            _text.append("null");
    } else if (auto const flag = Boolean::cast(value); flag.has_value()) {
        // What stands for a value (a computed value, a weak reference, a prototype) is written as that value.
        write_value(flag.unwrap());
    } else if (auto const number = Float::cast(value); number.has_value()) {
        write_value(number.unwrap());
    } else if (auto const text = String::cast(value); text.has_value()) {
        write_string(text.unwrap());
    } else if (Any const stood = unwrap(value); object_of(stood) != object_of(value)) {
        write_value(stood);
    } else {
        _text.append("null");
    }
}

String json_writer::write(Any const& value)
{
    write_value(value);
    while (!_open.empty()) {
        open_container& innermost = _open.back();
        size_t const depth = _open.size();
        if (innermost.next == innermost.entries.size()) {
            new_line(depth - 1);
            _text.push_back(innermost.isObject ? '}' : ']');
            _written.erase(object_of(innermost.container));
            _open.pop_back();
            continue;
        }
        if (innermost.next != 0)
            _text.push_back(',');
        new_line(depth);
        if (innermost.isObject) {
            write_string(unchecked_cast<String>(innermost.entries[innermost.next++]));
            _text.append(_compact ? ":" : ": ");
        }
        // Writing the value may open a container, which moves `innermost`.
        Any const entry = std::move(innermost.entries[innermost.next++]);
        write_value(entry);
    }
    return result_text(_text);
}

} // namespace

String write_json_text(Any const& value, unsigned int options)
{
    return json_writer(options).write(value);
}

} // namespace zelk::internal
