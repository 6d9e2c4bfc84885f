#pragma once

#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/values/NonEmpty.h"

#include <vector>

namespace zelk::test {

/// One well-formed text in every way that it can be stored. The views point into `text`.
inline std::vector<String> forms_of(String const& text)
{
    std::string const utf8 = text.toStdString();
    std::u16string const utf16 = text.toStdU16String();
    return {String(utf8),
            String(utf16),
            String("<" + utf8 + ">").sliced(1, -1),
            String("\u00e9" + utf8 + ">").sliced(1, -1),
            String(u"<" + utf16).sliced(1),
            String::fromRawDataUnsafe(text.dataUtf8(), text.lengthUtf8()),
            String::fromRawDataUnsafe(text.data(), text.size())};
}

/// Runs `check` on every form of `text`, before and after both encodings have been made.
template <class Check>
void for_each_form(String const& text, Check const& check)
{
    int number = 0;
    for (String const& form : forms_of(text)) {
        SCOPED_TRACE("form " + std::to_string(number++) + " of '" + text.toStdString() + "'");
        check(form);
        form.data();
        form.c_str();
        check(form);
    }
}

/// The parts of a split, each followed by "|".
inline std::string parts_of_split(Any const& list)
{
    std::string shown;
    for (Any const& part : internal::items_of(list)) {
        auto const bytes = ByteArray::cast(part);
        shown += bytes ? std::string(bytes.unwrap().view()) : String::cast(part).unwrap().toStdString();
        shown += '|';
    }
    return shown;
}

} // namespace zelk::test
