#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Values/TypeCodes.h"

#include <cstdint>

namespace xeb {

/// One typed datum: a field's value, an SQL parameter, an item of an array.
///
/// Every kind has a plain form, which is never null, and a nullable form, which starts null and which every
/// setter makes not null. Only the reference count may be changed from several threads; nothing else is locked.
class WSHARED_API I_Value : public I_Unknown {
public:
    /// A new value of the same class, parameters and remote flag. Without `withValue` it is empty: null where
    /// it can be, and zero otherwise.
    virtual smart_ptr<I_Value> Clone(bool withValue = true) const = 0;

    /// The bytes reserved for the value. A kind of fixed width refuses to change them.
    virtual uint32_t get_Allocated() const = 0;
    virtual bool put_Allocated(uint32_t bytes) = 0;

    /// The bytes now held. A kind of fixed width ignores a change.
    virtual uint32_t get_ByteLength() const = 0;
    virtual void put_ByteLength(uint32_t bytes) = 0;

    /// The bytes that `CopyToIndex` writes.
    virtual uint32_t get_ByteLengthForIndex() const = 0;

    virtual VALUE_CATEGORY get_Category() const = 0;

    virtual bool get_IsNullable() const = 0;
    virtual bool get_IsNull() const = 0;

    /// True also empties the value, and that is all it does to a plain one.
    virtual void put_IsNull(bool isNull) = 0;

    /// Whether the value lives on the client's side of a connection.
    virtual bool get_IsRemote() const = 0;
    virtual void put_IsRemote(bool isRemote) = 0;

    /// The characters of the value's text.
    virtual uint32_t get_Length() const = 0;

    /// The most characters that the value's text can take.
    virtual uint32_t get_MaxChars() const = 0;

    /// The bytes that the value takes in a record.
    virtual uint32_t get_StorageSize() const = 0;

    /// One of `TypeCode`.
    virtual uint32_t get_Type() const = 0;

    /// The display name of the type. No kind uses `locale`.
    virtual String get_TypeString(char const* locale = nullptr) const = 0;

    virtual COMPARE_TYPE get_CompareType() const = 0;
    virtual void put_CompareType(COMPARE_TYPE compareType) = 0;

    /// The stored bytes, valid until the value changes.
    virtual char const* begin() const = 0;
    virtual char const* end() const = 0;

    /// Takes the null state of `source`, and its value through `ConvertValue`. Where the pair of kinds has no
    /// converter, the value stays.
    virtual void Assign(I_Value const& source) = 0;

    /// Writes the index key and returns its size. Here and below, `swap` says that the index has the other
    /// byte order. Keys need no alignment.
    virtual uint32_t CopyToIndex(void* key, bool swap) const = 0;
    virtual void CopyFromIndex(void const* key, bool swap) = 0;

    /// Negative, zero or positive as this value sorts before, with or after `other`, a value of the same kind.
    /// Null sorts first. `SmartCompare` compares values of any two kinds.
    virtual int32_t Compare(I_Value const& other, COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare) const = 0;

    /// Orders `value` against a key; this value only supplies the kind. A `count` other than 0 limits the
    /// comparison to the leading characters of a text or the leading fields of a compound.
    virtual int32_t CompareToIndexValue(I_Value const* value, void const* key, uint32_t count, bool swap) const = 0;

    /// Orders two keys of this kind.
    virtual int32_t CompareIndexValues(void const* left, void const* right, bool swap) const = 0;

    /// Orders this value against the stored bytes of another of its kind, ignoring the null state.
    virtual int32_t CompareOnlyValueTo(char const* stored) const = 0;

    /// Writes at most `maxChars` characters and a terminator, so `buffer` holds `maxChars + 1` elements, and
    /// returns the end of the text. Without a buffer or with a limit below 1, nothing is written and the result,
    /// null or `buffer`, depends on the kind.
    virtual char16_t* get_String(char16_t* buffer, int32_t maxChars) const = 0;
    virtual char* get_String(char* buffer, int32_t maxChars) const = 0;

    /// The first `maxChars` characters of the text, or all for -1. A null value's text is empty.
    virtual String get_String(int32_t maxChars = -1) const = 0;

    /// Sets the value from text; a null `end` means up to the terminator.
    virtual void put_String(char const* begin, char const* end) = 0;
    virtual void put_String(char16_t const* begin, char16_t const* end) = 0;
    virtual void put_String(String const& text) = 0;

    /// The value as a native number. Nothing reports overflow: integers wrap, and fractions are cut toward zero.
    virtual void put_Boolean(bool value) = 0;
    virtual bool get_Boolean() const = 0;
    virtual void put_Byte(uint8_t value) = 0;
    virtual uint8_t get_Byte() const = 0;
    virtual void put_Short(int16_t value) = 0;
    virtual int16_t get_Short() const = 0;
    virtual void put_UShort(uint16_t value) = 0;
    virtual uint16_t get_UShort() const = 0;
    virtual void put_Medium(int32_t value) = 0;
    virtual int32_t get_Medium() const = 0;
    virtual void put_Long(int32_t value) = 0;
    virtual int32_t get_Long() const = 0;
    virtual void put_ULong(uint32_t value) = 0;
    virtual uint32_t get_ULong() const = 0;
    virtual void put_LLong(int64_t value) = 0;
    virtual int64_t get_LLong() const = 0;
    virtual void put_ULLong(uint64_t value) = 0;
    virtual uint64_t get_ULLong() const = 0;
    virtual void put_Float(float value) = 0;
    virtual float get_Float() const = 0;
    virtual void put_Double(double value) = 0;
    virtual double get_Double() const = 0;

    /// Reverses the bytes of one stored value of this kind: into `target`, in place, or this value's own.
    virtual void SwapBytes(void const* source, void* target) const = 0;
    virtual void SwapBytes(void* stored) const = 0;
    virtual void SwapBytes() = 0;

    /// The image that records, arrays and variants hold. It carries no null state.
    virtual uint32_t get_BinaryRepresentationByteLength() const = 0;
    virtual void FromBinaryRepresentation(char const* image) = 0;
    virtual void ToBinaryRepresentation(char* image) const = 0;

    /// The first value of a counter sequence, and the step to the next.
    virtual void Init() = 0;
    virtual void Increment() = 0;
};

using ArrayOfValues = ArrayOfSmartPtrs<smart_ptr<I_Value>>;

} // namespace xeb
