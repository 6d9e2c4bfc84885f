/*
 * Keeps a locale with its collator, and two encoding names with their converters. Each setter
 * makes the new collator or converter before it stores anything, so a refused name leaves the
 * former pair in place. Conversions use the converter they are given, else that of the I/O
 * encoding, else the default one.
 */
#include "kernel/text/Localizable.h"

#include "XEB/publ/Core/TextView.h"
#include "kernel/text/Converters.h"
#include "kernel/text/Locale.h"

#include <unicode/ucnv.h>

namespace kernel {
namespace {

constexpr char kDefaultStorageEncoding[] = "UTF-16";

} // namespace

Localizable::Localizable()
{
    put_Locale(nullptr);
    put_StorageEncoding(kDefaultStorageEncoding);
    put_IOEncoding(kDefaultEncoding);
}

// The locale is shared, but the collator is cloned because its settings can change. The setters
// make new converters from the names.
Localizable::Localizable(Localizable const& other)
    : RefCounted(other), m_locale(other.m_locale), m_collator(new Collator(*other.m_collator))
{
    put_StorageEncoding(other.m_storageEncoding);
    put_IOEncoding(other.m_ioEncoding);
}

void Localizable::put_Locale(xeb::smart_ptr<xeb::I_Locale> locale)
{
    if (!locale)
        locale = new Locale(nullptr);
    // The new collator starts with the settings of its locale; attributes set on the former one
    // are not carried over.
    m_collator = new Collator(locale->get_Name());
    m_locale = std::move(locale);
}

void Localizable::put_StorageEncoding(xeb::String const& encoding)
{
    // The copy's byte form is made, not that of a name which other threads may be reading.
    xeb::String name = encoding;

    // Stored UTF-16 is little-endian and has no signature, which ICU's plain "UTF-16" would write.
    bool const isUtf16 = ucnv_compareNames(name.getBufferA(), kDefaultStorageEncoding) == 0;
    m_storageConverter = MakeConverter(isUtf16 ? "UTF-16LE" : name.getBufferA());
    m_storageEncoding = std::move(name);
}

void Localizable::put_IOEncoding(xeb::String const& encoding)
{
    xeb::String name = encoding;
    // An empty name is allowed and leaves no converter, in which case Choose falls back to UTF-8.
    m_ioConverter = name.isEmpty() ? nullptr : MakeConverter(name.getBufferA());
    m_ioEncoding = std::move(name);
}

char16_t* Localizable::ToUTF16(char const* source, int32_t count, char16_t* target, int32_t capacity,
                               xeb::I_Converter* converter) const
{
    // The answer points just past the last unit written: three units written give `target` + 3,
    // and a capacity of zero gives `target` itself.
    return target + DecodeUpTo(Choose(converter), xeb::ViewOf(source, count), target, capacity);
}

char* Localizable::FromUTF16(char16_t const* source, int32_t count, char* target, int32_t capacity,
                             xeb::I_Converter* converter) const
{
    return target + EncodeUpTo(Choose(converter), xeb::ViewOf(source, count), target, capacity);
}

xeb::I_Converter& Localizable::Choose(xeb::I_Converter* given) const
{
    if (given)
        return *given;
    return m_ioConverter ? *m_ioConverter : DefaultConverter();
}

} // namespace kernel
