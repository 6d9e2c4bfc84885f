/*
 * Declares the string object that the factory hands to the foundation. The UTF-16 units are its
 * real content; the byte form is a cache derived from them, and the ASCII flag a promise about
 * them. Methods that change the text keep both in step through `Edit`, while const methods may
 * still fill the cache. Methods that return an `I_String` pointer create a new object and leave
 * this one as it is.
 */
#pragma once

#include "XEB/publ/Core/I_String.h"

#include <memory>
#include <string>

namespace kernel {

/// The text behind an `xeb::String`: UTF-16 units, and their byte form from the first request until the next change.
/// Other strings are reached only through their interface, since the other sibling library may have made them.
class Utf16String final : public xeb::I_String {
public:
    /// `isSingleByte` promises that `text` is ASCII.
    explicit Utf16String(std::u16string text, bool isSingleByte = false)
        : m_text(std::move(text)), m_isSingleByte(isSingleByte)
    {}
    // Here the flag is found from the bytes themselves, so no promise is needed.
    explicit Utf16String(std::string_view utf8);

    xeb::I_String* Clone() const override;

    void setTo(char const* text, int32_t length) override;
    void setTo(char16_t const* text, int32_t length) override;
    void setTo(xeb::I_String const* other) override;

    int32_t compare(char const* text, int32_t length) const override;
    int32_t compare(char16_t const* text, int32_t length) const override;
    int32_t compare(xeb::I_String const* other) const override;
    int32_t caseCompare(char const* text, int32_t length, uint32_t options) const override;
    int32_t caseCompare(char16_t const* text, int32_t length, uint32_t options) const override;
    int32_t caseCompare(xeb::I_String const* other, uint32_t options) const override;
    bool startsWith(xeb::I_String const* other) const override;
    bool endsWith(xeb::I_String const* other) const override;

    int32_t getCapacity() const override;
    // Counts units: a character beyond U+FFFF, such as U+1F600, adds 2.
    int32_t length() const override;
    bool isEmpty() const override;

    char16_t const* c_str() const override;
    // Gives room for at least `size` units with the present text still in it. Other changes before
    // `releaseBuffer` may move the storage and leave the pointer dangling.
    char16_t* getBuffer(int32_t size) override;
    // A negative `length` ends the text at its first NUL. A length beyond the buffer does not
    // extend it.
    void releaseBuffer(int32_t length) override;
    // The caller receives a terminated copy of its own, and this string becomes empty.
    char16_t* getBufferOwnership() override;
    char const* getBufferA(char const* encoding) const override;
    char* getBufferA(int32_t size) override;
    // Replaces the whole text with what the byte buffer holds. If no byte form was ever made,
    // nothing happens.
    void releaseBufferA(int32_t length) override;
    char* getBufferOwnershipA() override;

    void setInt(int32_t value) override;
    void setUInt(uint32_t value) override;
    void setLLong(int64_t value) override;
    void setULLong(uint64_t value) override;
    void setIntAsHex(int32_t value) override;
    void setLLongAsHex(int64_t value) override;
    void setDouble(double value) override;
    void addInt(int32_t value) override;
    void addUInt(uint32_t value) override;
    void addLLong(int64_t value) override;
    void addULLong(uint64_t value) override;
    void addDouble(double value) override;
    int32_t parseInt() const override;
    uint32_t parseUInt() const override;
    int64_t parseLLong() const override;
    uint64_t parseULLong() const override;
    double parseDouble() const override;

    void append(char16_t unit) override;
    void append(char const* text, int32_t length) override;
    void append(char16_t const* text, int32_t length) override;
    void append(xeb::I_String const* other) override;

    // A negative `count` reaches to the end, whereas `left` and `right` treat it as zero.
    xeb::I_String* mid(int32_t start, int32_t count) const override;
    xeb::I_String* left(int32_t count) const override;
    xeb::I_String* right(int32_t count) const override;

    void insert(int32_t position, xeb::I_String const* other) override;
    void remove(int32_t start, int32_t count) override;
    void clear() override;
    void reverse() override;
    // Returns true only if something was cut off.
    bool truncate(int32_t length) override;
    void trim() override;
    void replace(int32_t start, int32_t count, xeb::I_String const* other) override;
    void toUpper() override;
    void toLower() override;

    int32_t find(char16_t const* text, int32_t start) const override;
    int32_t find(char16_t unit, int32_t start) const override;
    int32_t reverseFind(char16_t unit) const override;
    int32_t findOneOf(char const* units, int32_t start) const override;
    int32_t findOneOf(char16_t const* units, int32_t start) const override;
    int32_t indexOf(xeb::I_String const* other) const override;

    // Returns NUL for an index outside the text.
    char16_t charAt(int32_t index) const override;
    void setCharAt(int32_t index, char unit) override;
    void setCharAt(int32_t index, char16_t unit) override;

    void addXmlEncoding() override;
    void removeXmlEncoding() override;
    void addJsonEncoding() override;
    void escape(char16_t unit) override;

    // True promises ASCII. False promises nothing, since units from UTF-16 input are not scanned.
    bool isSingleByte() const override;

    // The view points into the cache, so it is good only until the bytes are encoded again or
    // written to.
    std::string_view bytes(char const* encoding) const override;

private:
    // Kept behind a pointer, so a string that is never asked for bytes carries only that pointer.
    struct ByteForm {
        std::string bytes;
        std::string encoding; ///< Empty for the default one.
        // False also while the bytes are being made or lie open to a caller's writes.
        bool isCurrent = false;
    };

    /// The text, for a change. `addsOnlySingleBytes` tells that the change adds nothing but ASCII made from bytes.
    std::u16string& Edit(bool addsOnlySingleBytes = true);

    // `utf8` may be the object's own byte form, but must not point into `m_text`, which is cleared
    // first.
    void SetBytes(std::string_view utf8);
    void AppendBytes(std::string_view utf8);

    /// The byte form, brought up to date.
    ByteForm& BytesIn(char const* encoding) const;

    /// `position` clamped to the text.
    size_t Clamp(int32_t position) const;

    std::u16string m_text;
    // Mutable because const readers such as `bytes` create and refill it. Null until the first
    // request that needs it.
    mutable std::unique_ptr<ByteForm> m_byteForm;
    // Must not be true for a text with a unit beyond ASCII, because `append` and `replace` in
    // other strings take it over unchecked.
    bool m_isSingleByte = false;
};

} // namespace kernel
