#pragma once

#include "zelk/objects/object_value_string.h"
#include "zelk/values/String.h"

namespace zelk::internal {

/// The string object of a String for the length of one operation. A plain string is borrowed, so the String must
/// outlive this; an instance of a derived class is asked for its text once, with `String::toString`.
class plain_text {
public:
    explicit plain_text(String const& text) : _object(object_if<object_value_string>(text))
    {
        if (!_object) [[unlikely]] {
            _converted = text.toString();
            _object = &object_as<object_value_string>(_converted);
        }
    }

    object_value_string const& operator*() const noexcept { return *_object; }
    object_value_string const* operator->() const noexcept { return _object; }
    String string() const noexcept { return share<String>(_object); }

    /// Calls `action` with the units of the text. Those of an ASCII text are its bytes, which spares the UTF-16 copy.
    template <class Action>
    auto with_units(Action const& action) const
    {
        return _object->is_ascii() ? action(_object->utf8()) : action(_object->utf16());
    }

    /// Calls `action` with the units of the text and those of `needle`, as views of one type.
    template <class Action>
    auto with_units(String const& needle, Action const& action) const
    {
        plain_text const other(needle);
        if (_object->is_ascii() && other->is_ascii())
            return action(_object->utf8(), other->utf8());
        return action(_object->utf16(), other->utf16());
    }

    template <class Action>
    auto with_units(char16_t needle, Action const& action) const
    {
        if (!_object->is_ascii())
            return action(_object->utf16(), std::u16string_view(&needle, 1));
        char const byte = static_cast<char>(std::min(needle, FIRST_NON_ASCII));
        return action(_object->utf8(), std::string_view(&byte, 1));
    }

    static constexpr char16_t FIRST_NON_ASCII = 0x80;

private:
    object_value_string const* _object;
    Any _converted;
};

} // namespace zelk::internal
