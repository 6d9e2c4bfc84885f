#pragma once

#include "zelk/base/recursion_guard.h"
#include "zelk/collections/HashSet.h"
#include "zelk/objects/CastBit.h"
#include "zelk/values/string_builder.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// What the printers of source text share: the walk over items with a separator, the mark of a container met again
// inside itself, string literals, and the frozen sets of reserved words.

namespace zelk::internal {

/// Marks the value that a printer is writing on this thread. Only values that hold others (lists, tuples, maps, sets,
/// weak references and computed values) can be met again inside themselves, and only they are marked.
class WSHARED_API code_cycle_guard {
public:
    explicit code_cycle_guard(Any const& value) noexcept;
    code_cycle_guard(code_cycle_guard const&) = delete;
    code_cycle_guard& operator=(code_cycle_guard const&) = delete;

    /// Whether the value is a container that this thread is printing already.
    bool reentered() const noexcept { return _holds && _guard.reentered(); }

private:
    bool _holds;
    recursion_guard _guard;
};

/// Calls `print(text, item)` for each item, with `separator` written between them. A `print` that answers a bool stops
/// the walk at its first false; the answer is whether every item was printed.
template <class Items, class Print>
bool append_joined(string_builder& text, Items const& items, std::string_view separator, Print&& print)
{
    bool first = true;
    for (auto const& item : items) {
        if (!std::exchange(first, false))
            text.append(separator);
        if constexpr (std::is_same_v<decltype(print(text, item)), bool>) {
            if (!print(text, item))
                return false;
        } else {
            print(text, item);
        }
    }
    return true;
}

/// How a language writes a string literal between double quotes.
struct literal_style {
    /// How a control character without an escape of its own, or DEL, is written.
    enum class Controls : uint8_t {
        KEEP,  ///< as it is
        OCTAL, ///< "\ooo", always three digits, so that a digit after it cannot extend it
        HEX,   ///< "\xHH", upper-case
    };

    /// For each ASCII unit, the character that follows a backslash in its escape; 0 where it has none.
    std::array<char, 128> escapes{};
    Controls controls = Controls::KEEP;
    /// How a surrogate without its partner is written. Such a unit has no UTF-8 form, so code that holds it as itself
    /// has none either.
    enum class LoneSurrogates : uint8_t {
        REPLACE, ///< as U+FFFD, where the language has no form that gives back the unit
        ESCAPE,  ///< "\uHHHH", upper-case, which the language reads back as that unit
    };
    LoneSurrogates loneSurrogates = LoneSurrogates::REPLACE;

    /// A style with the escapes of `pairs`, each a unit and then the character after its backslash.
    static constexpr literal_style of(std::string_view pairs, Controls controls, LoneSurrogates loneSurrogates)
    {
        literal_style style;
        for (size_t index = 0; index + 1 < pairs.size(); index += 2)
            style.escapes[static_cast<unsigned char>(pairs[index])] = pairs[index + 1];
        style.controls = controls;
        style.loneSurrogates = loneSurrogates;
        return style;
    }
};

/// Appends "\uHHHH", upper-case: the escape of one UTF-16 unit in the languages that read one.
WSHARED_API void append_unit_escape(std::u16string& literal, char16_t unit);

/// Writes `value` as a literal of `style`. Units beyond ASCII, surrogate pairs among them, pass unchanged; a surrogate
/// without its partner is written as the style says.
WSHARED_API void append_string_literal(string_builder& text, String const& value, literal_style const& style);

/// Whether the two handles hold one object, as a class or a part of a type is compared.
inline bool same_object(Any const& a, Any const& b) noexcept
{
    return object_of(a) == object_of(b);
}

/// Whether the class, or one of its ancestors, is marked with the bit.
WSHARED_API bool class_carries(Class_Generic const& type, CastBit bit);

/// The name of a language that the object itself carries under `key`, as a dynamic property of its own: not its
/// class's or prototype's. A value that is no String counts as none.
WSHARED_API Option<String> own_native_name(Any const& object, meta_property_untyped key);

/// The name that the type carries under `key`, else the one that its only class carries; none without one.
WSHARED_API Option<String> built_in_name(Type const& type, meta_property_untyped key);

/// Writes the decimal digits of the number, with its sign.
WSHARED_API void append_integer(string_builder& text, int64_t number);

/// Writes an integer value as its decimal digits, and an enum value as the name of its item. An enum value that names
/// no item, such as flags combined or an item from outside, is written as its number, which every language reads back.
WSHARED_API void append_integer_value(string_builder& text, Any const& value);

/// A new frozen set of the words, in their order, made with room for all of them.
WSHARED_API HashSet<String> frozen_word_set(std::span<std::string_view const> words);

} // namespace zelk::internal
