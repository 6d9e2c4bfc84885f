#pragma once

#include "XEB/publ/Core/I_Localizable.h"
#include "XEB/publ/Values/ValueBuffer.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/Value_Nullable.h"

#include <string_view>

namespace xeb {

/// A STRING or VARCHAR value (both report STRING): text in a buffer of fixed capacity. Longer text is cut without an
/// error, and a terminator always follows.
///
/// The text is UTF-16, except that a value on its way between a client and a server may hold bytes in the peer's
/// encoding; it is then "single-byte". Every setter leaves that flag telling what it has stored.
///
/// The index key is a length byte and that many bytes of the text; the binary image is the same with a 32-bit length.
class WSHARED_API Value_string : public Value_imp {
public:
    /// A value without a buffer, which stays empty.
    Value_string();

    /// `localizable` supplies the collator and the converters, and must outlive the value; null means the system's.
    explicit Value_string(int32_t maxChars, smart_ptr<I_Localizable> const& localizable = nullptr,
                          COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare);

    Value_string(Value_string const& other);

    smart_ptr<I_Value> Clone(bool withValue = true) const override;

    /// A change of size discards the text.
    bool put_Allocated(uint32_t bytes) override;
    uint32_t get_Allocated() const override;

    /// The length is at most the buffer's size. STRING clears the rest of the buffer.
    void put_ByteLength(uint32_t bytes) override;
    uint32_t get_ByteLength() const override;

    uint32_t get_Length() const override;
    uint32_t get_MaxChars() const override;
    uint32_t get_StorageSize() const override;
    uint32_t get_Type() const override;
    COMPARE_TYPE get_CompareType() const override;
    void put_CompareType(COMPARE_TYPE compareType) override;
    char const* begin() const override;
    char const* end() const override;

    /// Never throws: after a failure the value keeps what it had reached.
    void Assign(I_Value const& source) override;

    /// Collates, unless the value is remote or either compare type is binary: then the shorter text comes first, and
    /// the bytes order texts of one length.
    int32_t Compare(I_Value const& other, COMPARE_TYPE compareType = COMPARE_TYPE::NatureCompare) const override;

    /// A text of 256 bytes or more is cut: to 255 bytes of UTF-16, or to 127 of single-byte text. Keys compare by this
    /// value's own compare type, and without allocating.
    uint32_t get_ByteLengthForIndex() const override;
    uint32_t CopyToIndex(void* key, bool swap) const override;
    void CopyFromIndex(void const* key, bool swap) override;
    int32_t CompareToIndexValue(I_Value const* value, void const* key, uint32_t count, bool swap) const override;
    int32_t CompareIndexValues(void const* left, void const* right, bool swap) const override;

    /// The 8-bit form is in the localizable's I/O encoding. A remote value converts nothing, so it answers null there
    /// unless it is single-byte.
    char16_t* get_String(char16_t* buffer, int32_t maxChars) const override;
    char* get_String(char* buffer, int32_t maxChars) const override;
    String get_String(int32_t maxChars = -1) const override;

    /// A null `begin` makes the value null. A remote value keeps 8-bit text as it is, and becomes single-byte.
    void put_String(char const* begin, char const* end) override;
    void put_String(char16_t const* begin, char16_t const* end) override;
    void put_String(String const& text) override;

    void put_Boolean(bool value) override;
    bool get_Boolean() const override;
    void put_Byte(uint8_t value) override;
    uint8_t get_Byte() const override;
    void put_Short(int16_t value) override;
    int16_t get_Short() const override;
    void put_UShort(uint16_t value) override;
    uint16_t get_UShort() const override;
    void put_Medium(int32_t value) override;
    int32_t get_Medium() const override;
    void put_Long(int32_t value) override;
    int32_t get_Long() const override;
    void put_ULong(uint32_t value) override;
    uint32_t get_ULong() const override;
    void put_LLong(int64_t value) override;
    int64_t get_LLong() const override;
    void put_ULLong(uint64_t value) override;
    uint64_t get_ULLong() const override;
    void put_Float(float value) override;
    float get_Float() const override;
    void put_Double(double value) override;
    double get_Double() const override;

    /// Reading an image, or a packet, enlarges a buffer that is too small for it.
    uint32_t get_BinaryRepresentationByteLength() const override;
    void FromBinaryRepresentation(char const* image) override;
    void ToBinaryRepresentation(char* image) const override;

    void Init() override;
    void Increment() override;

    /// A remote value travels as it is; the server's side converts from and to what the packet's peer speaks.
    void From(I_PacketRcv* packet, bool flag) override;
    void To(I_PacketSnd* packet, bool flag) const override;

    /// The 8-bit forms in the encoding of `converter`; null means the I/O encoding. Here `size` counts the terminator.
    virtual char* get_String(char* buffer, int32_t size, I_Converter* converter) const;
    virtual void put_String(char const* begin, char const* end, I_Converter* converter);

    /// Becomes the single-byte form of `source` in the encoding of `converter`, with its null state.
    virtual void DoAssignFromUTF16(Value_string const& source, I_Converter* converter);

    bool get_IsSingleByte() const { return m_isSingleByte; }

    /// Changes how the bytes are read, not the bytes.
    void put_IsSingleByte(bool isSingleByte) { m_isSingleByte = isSingleByte; }

    I_Localizable* get_Localizable() const { return m_localizable; }

    /// Takes no reference; null means the system's.
    void put_Localizable(smart_ptr<I_Localizable> const& localizable);

    /// Ends the text at the first terminator, after a caller has written into the buffer.
    void LocateEnd();

    /// Stores as much of `units` as the present buffer holds, as UTF-16, and never replaces the buffer: how a
    /// converter writes, where the value's own setters make a TEXT value room for the whole text. The null state stays.
    void StoreInPlace(std::u16string_view units);

    /// Notes whether index keys are in a storage encoding other than UTF-16, and so are converted to be compared.
    void SetupConversionFlag();
    bool get_NeedsConversion() const { return m_needsConversion; }

protected:
    /// The buffer for `chars` UTF-16 units and their terminator.
    static constexpr uint64_t BytesFor(uint64_t chars) { return (chars + 1) * sizeof(char16_t); }

    /// The size that the buffer is to have for a text that needs `need` bytes. Here it stays as it is.
    virtual uint32_t AllocationFor(uint64_t need) const;

    /// Takes an empty buffer of `bytes`.
    void Allocate(uint32_t bytes);

    /// Takes the buffer that `AllocationFor` chooses for `chars` characters, and keeps the part of the text that fits.
    void MakeRoomFor(uint32_t chars);

    /// Store the text as it is, in the buffer that `AllocationFor` chooses. It may be this value's own.
    void DoAssign(std::u16string_view text);
    void DoAssign(std::string_view singleByteText);

    /// `Assign`, letting exceptions pass.
    virtual void DoAssign(I_Value const& source);

    void From_OnClientSide(I_PacketRcv* packet);
    void From_OnServerSide(I_PacketRcv* packet);
    void From_OnServerSide_U(I_PacketRcv* packet, std::string_view received);
    void To_OnClientSide(I_PacketSnd* packet) const;
    void To_OnServerSide(I_PacketSnd* packet) const;
    void To_OnServerSide_U(I_PacketSnd* packet) const;

    /// Order the first `prefix` bytes or characters of two texts; 0 means all.
    static int32_t BinaryCompareToIndexValue_(std::string_view left, std::string_view right, uint64_t prefix);
    int32_t NaturalCompareToIndexValue_(std::u16string_view left, std::u16string_view right, uint32_t prefix) const;

    void ClearContent() override;

private:
    /// The bytes of one character.
    uint32_t UnitSize() const { return m_isSingleByte ? sizeof(char) : sizeof(char16_t); }

    /// The whole characters of the text.
    std::string_view Bytes() const { return {m_text.data(), Value_string::get_ByteLength()}; }

    /// Calls `use` with the text as UTF-16, and returns its answer.
    template <class Use>
    auto WithUnits(Use use) const
    {
        return m_isSingleByte ? use(Value_string::get_String(-1).view()) : use(AsUnits(Bytes()));
    }

    /// Stores the characters that fit, with a terminator, into a buffer of `allocation` bytes.
    void Store(std::string_view bytes, bool isSingleByte, uint32_t allocation);

    /// `Store` without a change of the null state or of the single-byte flag.
    void Place(std::string_view bytes, uint32_t unitSize, uint32_t allocation);

    /// Stores all of a text that comes from an image or a packet.
    void Load(std::string_view bytes, bool isSingleByte);

    template <class Number>
    Number GetNumber() const;

    /// `reservedChars` is what a value that follows its text makes room for.
    template <class Number>
    void PutNumber(Number number, uint32_t reservedChars);

    /// The most bytes that `units` UTF-16 units take in the encoding of `converter`.
    uint64_t EncodedSizeLimit(size_t units, I_Converter* converter) const;

    /// Writes at most `maxBytes` of the encoded text and a terminator, and returns the position of the latter.
    char* Encode(char* buffer, int32_t maxBytes, I_Converter* converter) const;

    int32_t CompareKeyTexts(std::string_view left, std::string_view right, uint32_t prefix) const;

    ValueBuffer m_text;
    I_Localizable* m_localizable = nullptr;
    COMPARE_TYPE m_compareType = COMPARE_TYPE::NatureCompare;
    bool m_isSingleByte = false;
    bool m_needsConversion = false;
};

using Value_string_null = Value_Nullable<Value_string>;
extern template class Value_Nullable<Value_string>;

} // namespace xeb
