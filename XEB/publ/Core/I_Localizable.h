#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {

class I_Collator;
class I_Converter;
class I_Locale;

/// The text settings of a database, a table, a field or the system. It owns the objects that it hands out; a setter
/// replaces them, and must not run while another thread uses the localizable.
class WSHARED_API I_Localizable : public I_Unknown {
public:
    /// A new localizable with the same settings.
    virtual smart_ptr<I_Localizable> Clone() const = 0;

    virtual I_Locale* get_Locale() const = 0;

    /// Also replaces the collator by that of the new locale.
    virtual void put_Locale(smart_ptr<I_Locale> locale) = 0;

    virtual I_Collator* get_Collator() const = 0;

    /// The encoding of stored text, "UTF-16" at first. An unknown name throws `xInvalidCharSetError`.
    virtual String const& get_StorageEncoding() const = 0;
    virtual void put_StorageEncoding(String const& encoding) = 0;
    virtual I_Converter* get_StorageConverter() const = 0;

    /// The encoding of the 8-bit text that callers give and take, "UTF-8" at first. An empty name means that there is
    /// none, and the converter is then null.
    virtual String const& get_IOEncoding() const = 0;
    virtual void put_IOEncoding(String const& encoding) = 0;
    virtual I_Converter* get_IOConverter() const = 0;

    /// Converts `count` elements (-1: up to the NUL) and returns the end of what was written: as many whole characters
    /// as fit into `capacity`, not always terminated. A null converter means the I/O converter, or else UTF-8.
    virtual char16_t* ToUTF16(char const* source, int32_t count, char16_t* target, int32_t capacity,
                              I_Converter* converter = nullptr) const = 0;
    virtual char* FromUTF16(char16_t const* source, int32_t count, char* target, int32_t capacity,
                            I_Converter* converter = nullptr) const = 0;
};

/// The system's settings, shared by all threads. The object is never destroyed, so a plain pointer to it stays valid.
WSHARED_API smart_ptr<I_Localizable> GetLocalizableSys_Shared();

/// The system's settings in an object that the calling thread has to itself until it stops.
WSHARED_API smart_ptr<I_Localizable> GetLocalizableSys_Exclusive();

} // namespace xeb
