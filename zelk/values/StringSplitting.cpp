#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/List.h"
#include "zelk/collections/element_cursor.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/NonEmpty.h"
#include "zelk/values/String.h"
#include "zelk/values/plain_text.h"
#include "zelk/values/string_builder.h"

// The members of String that take a text apart and put parts together.

namespace zelk {

using namespace internal;
using spans::EmptyParts;

namespace {

/// The parts of the text as `split` gives them; `separator` is a String or a unit.
template <class Separator>
any_vector parts_of(plain_text const& text, Separator const& separator, EmptyParts emptyParts)
{
    return text.with_units(separator, [&](auto units, auto needle) {
        return spans::split(*text, units, needle, emptyParts, [&](auto part) { return text->unit_slice(part); });
    });
}

template <class Part, class Separator>
List<Part> split_at(String const& string, Separator const& separator, EmptyParts emptyParts)
{
    any_vector parts = parts_of(plain_text(string), separator, emptyParts);
    return unchecked_cast<List<Part>>(make_list_of(std::move(parts), Part::getType()));
}

} // namespace

List<String> String::split(String const& separator) const
{
    return split_at<String>(*this, separator, EmptyParts::KEEP);
}

List<String> String::split(char16_t separator) const
{
    return split_at<String>(*this, separator, EmptyParts::KEEP);
}

List<NonEmpty<String>> String::splitSkipEmpty(String const& separator) const
{
    return split_at<NonEmpty<String>>(*this, separator, EmptyParts::SKIP);
}

List<NonEmpty<String>> String::splitSkipEmpty(char16_t separator) const
{
    return split_at<NonEmpty<String>>(*this, separator, EmptyParts::SKIP);
}

String String::section(char16_t separator, int64_t start, int64_t end) const
{
    any_vector const parts = parts_of(plain_text(*this), separator, EmptyParts::KEEP);
    int64_t const partCount = std::ssize(parts);
    start = normalized_index(start, partCount);
    end = std::min(normalized_index(end, partCount), partCount - 1);
    if (start < 0 || start > end)
        return {};
    // One part is that part itself; more make one new text.
    string_builder section;
    for (int64_t index = start; index <= end; ++index) {
        if (index > start)
            section.append(separator);
        section.append(unchecked_cast<String>(parts[index]));
    }
    return section.build();
}

String String::join(I_Iterable_Generic const& parts) const
{
    String const separator = toString();
    string_builder joined;
    bool isFirst = true;
    // The walk ends at the first item that is neither a text nor a unit and cannot be made one.
    internal::iterator_iterable const end;
    for (internal::iterator_iterable part(Union<Int8, UInt16, String>::getType(), parts); part != end; ++part) {
        if (!std::exchange(isFirst, false))
            joined.append(separator);
        if (auto const text = String::cast(*part))
            joined.append(text.unwrap());
        else if (auto const small = Int8::cast(*part))
            joined.append(static_cast<char16_t>(static_cast<int8_t>(small.unwrap().value())));
        else if (auto const unit = UInt16::cast(*part))
            joined.append(static_cast<char16_t>(unit.unwrap().value()));
    }
    return joined.build();
}

String String::join(std::initializer_list<Any> parts) const
{
    return join(unchecked_cast<I_Iterable_Generic>(make_list_of(parts)));
}

} // namespace zelk
