/*
 * Declares a set of text settings in which the collator and the converters follow from the locale
 * and the encoding names. Callers set the names and fetch what was made from them. The object
 * keeps ownership of everything its getters point to.
 */
#pragma once

#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/I_Locale.h"
#include "XEB/publ/Core/I_Localizable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "kernel/text/Collator.h"

#include <memory>

namespace kernel {

/// Text settings that start as the language-neutral locale, UTF-16 storage and UTF-8 input and output.
class Localizable final : public xeb::RefCounted<xeb::I_Localizable> {
public:
    Localizable();
    Localizable(Localizable const& other);

    xeb::smart_ptr<xeb::I_Localizable> Clone() const override { return new Localizable(*this); }

    xeb::I_Locale* get_Locale() const override { return m_locale.get(); }
    // Replaces the collator as well, so one fetched earlier no longer belongs to these settings.
    void put_Locale(xeb::smart_ptr<xeb::I_Locale> locale) override;
    xeb::I_Collator* get_Collator() const override { return m_collator.get(); }

    xeb::String const& get_StorageEncoding() const override { return m_storageEncoding; }
    void put_StorageEncoding(xeb::String const& encoding) override;
    // Valid until the next put_StorageEncoding, which destroys this converter.
    xeb::I_Converter* get_StorageConverter() const override { return m_storageConverter.get(); }

    xeb::String const& get_IOEncoding() const override { return m_ioEncoding; }
    void put_IOEncoding(xeb::String const& encoding) override;
    // Null while the I/O encoding is empty; otherwise valid until the next put_IOEncoding.
    xeb::I_Converter* get_IOConverter() const override { return m_ioConverter.get(); }

    char16_t* ToUTF16(char const* source, int32_t count, char16_t* target, int32_t capacity,
                      xeb::I_Converter* converter) const override;
    char* FromUTF16(char16_t const* source, int32_t count, char* target, int32_t capacity,
                    xeb::I_Converter* converter) const override;

private:
    xeb::I_Converter& Choose(xeb::I_Converter* given) const;

    xeb::smart_ptr<xeb::I_Locale> m_locale;
    // Held by its concrete class, since the copy constructor needs that to clone it.
    xeb::smart_ptr<Collator> m_collator;
    // The name as it was given: "UTF-16" stays so, although its converter is the one for UTF-16LE.
    xeb::String m_storageEncoding;
    xeb::String m_ioEncoding;
    std::unique_ptr<xeb::I_Converter> m_storageConverter;
    std::unique_ptr<xeb::I_Converter> m_ioConverter;
};

} // namespace kernel
