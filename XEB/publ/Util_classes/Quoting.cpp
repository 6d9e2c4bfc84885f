/*
 * Escapes apostrophes and backslashes in narrow and UTF-16 texts through one pair of templates.
 * EscapeInto writes to a buffer that must not overlap the text, since output can run ahead of
 * input; EscapeToHeap measures the text and allocates the block first.
 */
#include "XEB/publ/Util_classes/Quoting.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/CallerBlock.h"

namespace xeb {
namespace {

template <class Char>
uint32_t EscapeInto(Char* output, std::basic_string_view<Char> text)
{
    Char* end = output;
    for (Char const character : text) {
        if (character == '\'' || character == '\\')
            *end++ = '\\';
        *end++ = character;
    }
    *end = 0;
    return static_cast<uint32_t>(end - output);
}

template <class Char>
Char* EscapeToHeap(Char const* text, uint32_t limit)
{
    if (!text)
        return nullptr;

    size_t length = 0;
    // The limit is tested first, so a text that fills it needs no terminator.
    while ((limit == 0 || length < limit) && text[length] != 0)
        ++length;

    // Worst case: every character gets a backslash, plus the terminator.
    Char* const output = internal::NewCallerBlock<Char>(2 * length + 1);
    EscapeInto(output, {text, length});
    return output;
}

} // namespace

uint32_t EscapeStringA(char* output, char const* text)
{
    return EscapeInto(output, ViewOf(text));
}

uint32_t EscapeStringU(char16_t* output, char16_t const* text)
{
    return EscapeInto(output, ViewOf(text));
}

char* EscapeStringA(char const* text, uint32_t length)
{
    return EscapeToHeap(text, length);
}

char16_t* EscapeStringU(char16_t const* text, uint32_t length)
{
    return EscapeToHeap(text, length);
}

} // namespace xeb
