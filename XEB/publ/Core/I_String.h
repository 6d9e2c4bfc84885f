#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string_view>

namespace xeb {

/// The text behind a `String`, implemented by the sibling library. It is not counted: its handle deletes it.
/// `String` documents the operations. The results of `Clone`, `mid`, `left` and `right` belong to the caller.
class WSHARED_API I_String {
public:
    virtual ~I_String() = default;

    virtual I_String* Clone() const = 0;

    virtual void setTo(char const* text, int32_t length) = 0;
    virtual void setTo(char16_t const* text, int32_t length) = 0;
    virtual void setTo(I_String const* other) = 0;

    virtual int32_t compare(char const* text, int32_t length) const = 0;
    virtual int32_t compare(char16_t const* text, int32_t length) const = 0;
    virtual int32_t compare(I_String const* other) const = 0;
    virtual int32_t caseCompare(char const* text, int32_t length, uint32_t options) const = 0;
    virtual int32_t caseCompare(char16_t const* text, int32_t length, uint32_t options) const = 0;
    virtual int32_t caseCompare(I_String const* other, uint32_t options) const = 0;
    virtual bool startsWith(I_String const* other) const = 0;
    virtual bool endsWith(I_String const* other) const = 0;

    virtual int32_t getCapacity() const = 0;
    virtual int32_t length() const = 0;
    virtual bool isEmpty() const = 0;

    virtual char16_t const* c_str() const = 0;
    virtual char16_t* getBuffer(int32_t size) = 0;
    virtual void releaseBuffer(int32_t length) = 0;
    virtual char16_t* getBufferOwnership() = 0;
    virtual char const* getBufferA(char const* encoding) const = 0;
    virtual char* getBufferA(int32_t size) = 0;
    virtual void releaseBufferA(int32_t length) = 0;
    virtual char* getBufferOwnershipA() = 0;

    virtual void setInt(int32_t value) = 0;
    virtual void setUInt(uint32_t value) = 0;
    virtual void setLLong(int64_t value) = 0;
    virtual void setULLong(uint64_t value) = 0;
    virtual void setIntAsHex(int32_t value) = 0;
    virtual void setLLongAsHex(int64_t value) = 0;
    virtual void setDouble(double value) = 0;
    virtual void addInt(int32_t value) = 0;
    virtual void addUInt(uint32_t value) = 0;
    virtual void addLLong(int64_t value) = 0;
    virtual void addULLong(uint64_t value) = 0;
    virtual void addDouble(double value) = 0;
    virtual int32_t parseInt() const = 0;
    virtual uint32_t parseUInt() const = 0;
    virtual int64_t parseLLong() const = 0;
    virtual uint64_t parseULLong() const = 0;
    virtual double parseDouble() const = 0;

    virtual void append(char16_t unit) = 0;
    virtual void append(char const* text, int32_t length) = 0;
    virtual void append(char16_t const* text, int32_t length) = 0;
    virtual void append(I_String const* other) = 0;

    virtual I_String* mid(int32_t start, int32_t count) const = 0;
    virtual I_String* left(int32_t count) const = 0;
    virtual I_String* right(int32_t count) const = 0;

    virtual void insert(int32_t position, I_String const* other) = 0;
    virtual void remove(int32_t start, int32_t count) = 0;
    virtual void clear() = 0;
    virtual void reverse() = 0;
    virtual bool truncate(int32_t length) = 0;
    virtual void trim() = 0;
    virtual void replace(int32_t start, int32_t count, I_String const* other) = 0;
    virtual void toUpper() = 0;
    virtual void toLower() = 0;

    virtual int32_t find(char16_t const* text, int32_t start) const = 0;
    virtual int32_t find(char16_t unit, int32_t start) const = 0;
    virtual int32_t reverseFind(char16_t unit) const = 0;
    virtual int32_t findOneOf(char const* units, int32_t start) const = 0;
    virtual int32_t findOneOf(char16_t const* units, int32_t start) const = 0;
    virtual int32_t indexOf(I_String const* other) const = 0;

    virtual char16_t charAt(int32_t index) const = 0;
    virtual void setCharAt(int32_t index, char unit) = 0;
    virtual void setCharAt(int32_t index, char16_t unit) = 0;

    virtual void addXmlEncoding() = 0;
    virtual void removeXmlEncoding() = 0;
    virtual void addJsonEncoding() = 0;
    virtual void escape(char16_t unit) = 0;

    virtual bool isSingleByte() const = 0;

    virtual std::string_view bytes(char const* encoding) const = 0;
};

} // namespace xeb
