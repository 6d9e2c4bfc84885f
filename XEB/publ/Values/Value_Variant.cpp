/*
 * Stores a value of another kind as an envelope of type code and image, and makes the object anew
 * when it is asked for. Open splits the envelope, Rebuild turns the two parts into a value, and
 * Hold or put_StringData writes a new envelope. Packets carry the code and the image separately;
 * there Rebuild also checks what arrives before anything is replaced, and text is converted
 * between the peer's encoding and UTF-16 where needed.
 */
#include "XEB/publ/Values/Value_Variant.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Util_classes/ScratchBuffer.h"
#include "XEB/publ/Util_classes/StringConversion.h"
#include "XEB/publ/Util_classes/VarInt.h"
#include "XEB/publ/Values/ValueAccess.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/ValueText.h"

#include <algorithm>

namespace xeb {
namespace {

/// An envelope for the code `type`, whose image of `imageSize` bytes is written by `writeImage`.
template <class Write>
ValueBuffer MakeEnvelope(uint32_t type, uint64_t imageSize, Write writeImage)
{
    unsigned char code[kMaxVarIntLength];
    int const codeSize = PutVarInt64(code, type);

    ValueBuffer envelope(codeSize + imageSize);
    // The buffer starts with room but no content, so the length is set before the bytes are
    // written; a one-byte code with a 10-byte image makes 11.
    envelope.SetLength(envelope.capacity());
    writeImage(std::copy_n(code, codeSize, envelope.data()));
    return envelope;
}

char const* RefusalOf(uint32_t type)
{
    using namespace TypeCode;
    switch (type) {
    case kEnum:
    case kEnum8:
    case kEnum16: return "Enum-type value as Variant";
    case kObjectPtr:
    case kObjectsPtr: return "ObjectPtr-type value as Variant";
    case kVariant: return "Variant-type value as Variant";
    case kCompound: return "Compound-type value as Variant";
    case kUserDefined: return "UserDefined-type value as Variant";
    // A code that is not listed passes, even an unknown one; Rebuild stops that when
    // CreateInnerValue makes no value.
    default: return nullptr;
    }
}

} // namespace

void Value_Variant::CheckSupportedTypes(uint32_t type)
{
    if (char const* const refusal = RefusalOf(type))
        throw xFeatureError(xFeatureError::kDefaultCode, refusal);
}

Value_Variant::Value_Variant(I_Database const* database) : RefCounted(database) {}

smart_ptr<I_Value> Value_Variant::Clone(bool withValue) const
{
    return withValue ? new Value_Variant(*this) : CompleteEmptyClone(new Value_Variant(get_Database()));
}

smart_ptr<I_Value> Value_Variant::CompleteEmptyClone(Value_Variant* variant) const
{
    variant->put_IsSingleByte(get_IsSingleByte());
    return CompleteClone(variant, false);
}

uint32_t Value_Variant::get_Type() const
{
    return TypeCode::kVariant;
}

Value_Variant::Content Value_Variant::Open() const
{
    std::string_view const envelope = Bytes().bytes();
    if (get_IsNull() || envelope.empty())
        return {};

    // The reader stops after the code, so its position is where the image starts. The image stays
    // a view into the buffer and lasts only until that changes.
    ByteReader reader(envelope.data(), envelope.size(), ThrowMalformed);
    uint32_t const type = ReadVarInt32(reader);
    return {type, envelope.substr(reader.get_Position())};
}

smart_ptr<I_Value> Value_Variant::Rebuild(Content const& content) const
{
    if (content.type == TypeCode::kEmpty)
        return nullptr;
    CheckSupportedTypes(content.type);

    smart_ptr<I_Value> value = CreateInnerValue(content.type, false);
    if (!value)
        ThrowMalformed();
    ByteReader reader(content.image.data(), content.image.size(), ThrowMalformed);
    ReadImage(reader, *value);
    return value;
}

void Value_Variant::Hold(uint32_t type, I_Value const& value)
{
    ReplaceBytes(MakeEnvelope(type, value.get_BinaryRepresentationByteLength(),
                              [&](char* image) { value.ToBinaryRepresentation(image); }));
}

void Value_Variant::put_StringData(uint32_t type, std::string_view text)
{
    ReplaceBytes(MakeEnvelope(type, kImagePrefixSize + text.size(), [&](char* image) { WriteImage(text, image); }));
}

uint32_t Value_Variant::get_VariantValueType() const
{
    return Open().type;
}

smart_ptr<I_Value> Value_Variant::get_VariantValue() const
{
    return Rebuild(Open());
}

void Value_Variant::put_VariantValue(smart_ptr<I_Value const> value)
{
    if (!value || value->get_IsNull())
        return put_IsNull(true);
    CheckSupportedTypes(value->get_Type());
    // The code is that of the given value, while the image comes from what InOwnTextForm returns
    // for it.
    Hold(value->get_Type(), *InOwnTextForm(value));
}

void Value_Variant::ClearContent()
{
    Content const content = Open();
    smart_ptr<I_Value> const held = Rebuild(content);
    if (!held)
        return;

    // A held value that does not become null is kept under its code as put_IsNull left it;
    // otherwise the envelope is dropped.
    held->put_IsNull(true);
    if (held->get_IsNull())
        ReplaceBytes({});
    else
        Hold(content.type, *held);
}

void Value_Variant::Assign(I_Value const& source)
{
    auto const* const other = InterfaceOf<I_ValueVariant>(&source);
    // A variant with a different text form is opened, so that its held value passes through
    // put_VariantValue and InOwnTextForm.
    if (other && !HasSameTextForm(source) && other->get_VariantValueType() != TypeCode::kEmpty)
        put_VariantValue(other->get_VariantValue());
    else
        Value_Container_imp::Assign(source);
}

int32_t Value_Variant::Compare(I_Value const& other, COMPARE_TYPE) const
{
    if (auto const order = CompareNulls(*this, other))
        return *order;
    return CompareLengthsThenBytes(Bytes().bytes(), BytesOf(other));
}

void Value_Variant::To(I_PacketSnd* packet, bool) const
{
    StPacketLevel const level(packet);
    Content const content = Open();
    packet->put_Boolean(content.type == TypeCode::kEmpty);
    if (content.type == TypeCode::kEmpty)
        return;

    packet->put_ULong(content.type);
    // The image goes out unchanged unless this is the server's side, the packet has a converter
    // and the kind needs conversion.
    if (get_IsRemote() || !packet->get_Converter() || !IsConvertedForPeer(content.type))
        return SendBlock(packet, content.image);

    StFromUTF16 const encoded(Rebuild(content)->get_String(-1), packet->get_Converter());
    std::string_view const text = encoded.view();
    // Conversion can change the byte count, so the image gets a new length prefix.
    ScratchBuffer<char> image(kImagePrefixSize + text.size());
    WriteImage(text, image.data());
    SendBlock(packet, {image.data(), kImagePrefixSize + text.size()});
}

void Value_Variant::From(I_PacketRcv* packet, bool)
{
    if (packet->get_Boolean())
        return Clear();

    uint32_t const type = packet->get_ULong();
    // The image below is a view into this block, which therefore has to live until the envelope is
    // built.
    ValueBuffer const block = ReceiveBlock(packet, ThrowMalformed);
    std::string_view const image = block.bytes();
    bool const isPeerText = packet->get_Converter() && IsConvertedForPeer(type);

    // Only a whole value of a known kind gets further.
    Rebuild({type, image});

    if (isPeerText && !get_IsRemote()) {
        // The old length counts bytes in the peer's encoding, so only the text after it is taken,
        // and put_StringData writes a new one.
        std::string_view const text = image.substr(kImagePrefixSize);
        StToUTF16 const units(text.data(), LengthOf(text), packet->get_Converter());
        put_StringData(type, AsBytes(units.view()));
    } else {
        ReplaceBytes(MakeEnvelope(type, image.size(), [&](char* target) { image.copy(target, image.size()); }));
    }
    // The flag matches the bytes just stored: single-byte as received on the remote side, UTF-16
    // on the server's.
    if (isPeerText)
        put_IsSingleByte(get_IsRemote());
}

String Variant2String(I_Value const* variant)
{
    String text;
    Value2StringAlg(TypeCode::kVariant, variant, TextForm::kTyped, text);
    return text;
}

} // namespace xeb
