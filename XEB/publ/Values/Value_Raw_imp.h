#pragma once

#include "XEB/publ/Core/ByteReader.h"
#include "XEB/publ/Values/I_ValueBinary.h"
#include "XEB/publ/Values/ValueBuffer.h"
#include "XEB/publ/Values/Value_imp.h"

#include <string_view>

namespace xeb {

/// A run of bytes that the library does not interpret, in a buffer that the setters fill but never grow.
///
/// The index key is the length as a varint followed by the bytes, and the binary image is the same with a 32-bit
/// length. Bytes order as unsigned numbers, and a run sorts before the longer ones that start with it.
class WSHARED_API Value_Raw_imp : public RefCounted<Value_imp, I_ValueBinary> {
public:
    Value_Raw_imp() = default;

    /// An empty value that takes `extraStorage` bytes more than its capacity in a record.
    explicit Value_Raw_imp(uint32_t capacity, uint32_t extraStorage = 0);

    /// A copy of the bytes, with no room to spare.
    Value_Raw_imp(char const* begin, char const* end);

    Value_Raw_imp(Value_Raw_imp const& other);

    /// Keeps the bytes that fit. False when memory runs out, and also when the buffer shrinks to a size that its
    /// content does not fill.
    bool put_Allocated(uint32_t bytes) override;
    uint32_t get_Allocated() const override;

    /// The length is at most the capacity. FIXEDBINARY clears the bytes that follow.
    void put_ByteLength(uint32_t bytes) override;
    uint32_t get_ByteLength() const override;

    uint32_t get_ByteLengthForIndex() const override;
    uint32_t get_Length() const override;
    uint32_t get_MaxChars() const override;
    uint32_t get_StorageSize() const override;
    char const* begin() const override;
    char const* end() const override;

    void Assign(I_Value const& source) override;
    /// Over the shorter length, so that "ab" and "abc" are equal; the index keys order the shorter first.
    int32_t Compare(I_Value const& other, COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare) const override;

    uint32_t CopyToIndex(void* key, bool swap) const override;
    void CopyFromIndex(void const* key, bool swap) override;
    int32_t CompareToIndexValue(I_Value const* value, void const* key, uint32_t count, bool swap) const override;
    int32_t CompareIndexValues(void const* left, void const* right, bool swap) const override;

    /// Text goes in and out as the bytes that it consists of. The buffer forms count bytes and write no terminator.
    char16_t* get_String(char16_t* buffer, int32_t maxBytes) const override;
    char* get_String(char* buffer, int32_t maxBytes) const override;
    String get_String(int32_t maxBytes = -1) const override;
    void put_String(char const* begin, char const* end) override;
    void put_String(char16_t const* begin, char16_t const* end) override;
    void put_String(String const& text) override;

    /// Reading an image, or a packet, makes a buffer of exactly its size. An empty image reads as null.
    uint32_t get_BinaryRepresentationByteLength() const override;
    void FromBinaryRepresentation(char const* image) override;
    void ToBinaryRepresentation(char* image) const override;

    void Init() override;
    void Increment() override;

    /// Sets the length, at most to the capacity, and returns it.
    virtual uint32_t put_Length(uint32_t length);

    uint32_t get_Data(unsigned char* buffer, uint32_t size) const override;
    void put_Data(unsigned char const* bytes, uint32_t size) override;

    /// A value without a buffer arrives null.
    void From(I_PacketRcv* packet, bool flag) override;
    void To(I_PacketSnd* packet, bool flag) const override;

protected:
    /// A subclass that also keeps its content in another form hears of every access: `UpdateBytes` comes before the
    /// bytes are used, and `OnBytesChange` before they are changed.
    virtual void UpdateBytes(ValueBuffer& bytes) const;
    virtual void OnBytesChange();

    /// Takes as many of the bytes as this kind keeps, and makes the value not null.
    virtual void Store(std::string_view bytes);

    ValueBuffer const& Bytes() const;

    /// Takes the buffer and makes the value not null.
    void ReplaceBytes(ValueBuffer bytes);

    /// Frees the buffer and makes the value null.
    void Clear();

    /// `From`, with the error for a length that the packet does not hold.
    void Receive(I_PacketRcv* packet, ByteReader::UnderrunHandler onUnderrun);

    void ClearContent() override;

private:
    ValueBuffer& EditBytes();

    /// Like `Store`, but no bytes at all make the value null.
    void StoreOrMakeNull(std::string_view bytes);

    mutable ValueBuffer m_bytes;
    uint8_t m_extraStorage = 0;
};

} // namespace xeb
