#include "XEB/publ/Values/Value_Array.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Sets/Bits.h"
#include "XEB/publ/Values/ContainerConverters.h"
#include "XEB/publ/Values/SmartCompare.h"
#include "XEB/publ/Values/TypeNames.h"
#include "XEB/publ/Values/ValueAccess.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/ValueConversion.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <optional>
#include <string>

namespace xeb {
namespace {

struct PayloadHeader {
    uint32_t itemsType;
    uint32_t size;
};

/// The byte that tells whether a map of the null items follows.
using MapFlag = uint8_t;

/// An array without an items type needs no bytes for its items, so only a map can vouch for a size above this.
constexpr uint32_t kLargestUnmappedSize = UINT16_MAX;

[[noreturn]] void Refuse(char const* what)
{
    throw xFeatureError(xFeatureError::kDefaultCode, what);
}

char const* RefusalOf(uint32_t type)
{
    using namespace TypeCode;
    switch (type) {
    case kEmpty: return "Empty-type values as Array items";
    case kEnum:
    case kEnum8:
    case kEnum16: return "Enum-type values as Array items";
    case kObjectPtr:
    case kObjectsPtr: return "ObjectPtr-type values as Array items";
    case kSerial32:
    case kSerial64: return "Serial-type values as Array items";
    case kArray: return "Array-type values as Array items";
    case kCompound: return "Compound-type values as Array items";
    case kUserDefined: return "UserDefined-type values as Array items";
    case kPseudoTypeSegmentNumber: return "PseudoTypeSegmentNumber-type values as Array items";
    default: return nullptr;
    }
}

/// Reads the image of a map of the null items; nothing when it is not one for `size` items.
std::optional<Bits> ReadNullMap(ByteReader& reader, uint32_t size)
{
    auto const* const image = reinterpret_cast<char const*>(reader.get_Rest().data());
    uint64_t const byteCount = reader.Read<uint32_t>();
    uint32_t const bitCount = reader.Read<uint32_t>();
    reader.Skip(byteCount);
    if (bitCount != size || byteCount * CHAR_BIT < size)
        return std::nullopt;

    Bits map;
    map.FromBinaryRepresentation(image);
    return map;
}

/// The order of two items of which at least one is null, and nothing when neither is.
std::optional<int32_t> CompareNullItems(I_Value const* left, I_Value const* right)
{
    bool const leftIsNull = !left || left->get_IsNull();
    bool const rightIsNull = !right || right->get_IsNull();
    if (!leftIsNull && !rightIsNull)
        return std::nullopt;
    return leftIsNull - rightIsNull;
}

} // namespace

void Value_Array::CheckSupportedArrayTypes(uint32_t type)
{
    if (char const* const refusal = RefusalOf(type))
        Refuse(refusal);
}

void Value_Array::CheckSupportedArraySize(uint32_t size)
{
    if (size == std::numeric_limits<uint32_t>::max())
        Refuse("Too big array size");
}

bool Value_Array::IsSameArrayBinaryRepresentationFor(uint32_t left, uint32_t right)
{
    return left == right || (IsTextType(left) && IsTextType(right));
}

Value_Array::Value_Array(I_Database const* database) : RefCounted(database) {}

Value_Array::Value_Array(uint32_t itemsType, uint32_t size, I_Database const* database) : Value_Array(database)
{
    if (itemsType != TypeCode::kEmpty)
        Value_Array::put_ItemsType(itemsType);
    Value_Array::put_DimSize(size);
}

smart_ptr<I_Value> Value_Array::Clone(bool withValue) const
{
    if (!withValue)
        return CompleteEmptyClone(new Value_Array(get_Database()));
    UnpackForCopy();
    return new Value_Array(*this);
}

smart_ptr<I_Value> Value_Array::CompleteEmptyClone(Value_Array* array) const
{
    smart_ptr<I_Value> clone = CompleteClone(array, false);
    array->put_IsSingleByte(get_IsSingleByte());
    array->Edit() = {get_ItemsType(), get_DimSize(), {}};
    return clone;
}

uint32_t Value_Array::get_Type() const
{
    return TypeCode::kArray;
}

void Value_Array::put_IsNull(bool isNull)
{
    // How the payload is read depends on the null state, so it is unpacked before that changes; it is unpacked
    // when the state stays too, so that a payload too short for its header is reported here.
    Edit();
    Value_Container_imp::put_IsNull(isNull);
}

void Value_Array::ClearContent()
{
    Edit().slots.clear();
}

Value_Array::Content const& Value_Array::Unpacked() const
{
    if (m_current == Current::kPayload) {
        if (std::string_view const payload = Bytes().bytes(); !payload.empty())
            m_content = FromBinary(payload);
        m_current = Current::kBoth;
    }
    return m_content;
}

Value_Array::Content& Value_Array::Edit()
{
    Unpacked();
    m_current = Current::kContent;
    return m_content;
}

void Value_Array::UpdateBytes(ValueBuffer& bytes) const
{
    if (m_current == Current::kContent) {
        bytes = ToBinary();
        m_current = Current::kBoth;
    }
}

void Value_Array::OnBytesChange()
{
    m_content.size = 0;
    m_content.slots.clear();
    m_current = Current::kPayload;
}

void Value_Array::ClearInternalState()
{
    Bytes();
    OnBytesChange();
}

Value_Array::Content Value_Array::FromBinary(std::string_view payload) const
{
    if (payload.size() < sizeof(PayloadHeader) + (get_IsNull() ? 0 : sizeof(MapFlag)))
        throw xValueError(ErrorCode::kMalformedArray, get_String(-1));

    ByteReader reader(payload.data(), payload.size(), ThrowMalformed);
    auto const [itemsType, size] = reader.Read<PayloadHeader>();
    Content content{itemsType, size, {}};
    if (itemsType != TypeCode::kEmpty && (RefusalOf(itemsType) || !CreateInnerValue(itemsType, true)))
        ThrowMalformed();
    if (get_IsNull())
        return content;

    bool const hasMap = reader.Read<MapFlag>() != 0;
    std::optional<Bits> const nullMap = hasMap ? ReadNullMap(reader, size) : std::nullopt;
    if (hasMap ? !nullMap : itemsType == TypeCode::kEmpty && size > kLargestUnmappedSize)
        ThrowMalformed();

    for (uint32_t index = 0; index < size && itemsType != TypeCode::kEmpty; ++index) {
        if (nullMap && nullMap->Include(index + 1))
            continue;
        smart_ptr<I_Value> const item = CreateInnerValue(itemsType, true);
        ReadImage(reader, *item);
        content.slots.resize(index);
        content.slots.push_back(item->get_IsNull() ? nullptr : item);
    }
    return content;
}

ValueBuffer Value_Array::ToBinary() const
{
    PayloadHeader const header{m_content.itemsType, m_content.size};
    std::string_view const headerBytes(reinterpret_cast<char const*>(&header), sizeof header);
    if (get_IsNull())
        return ValueBuffer(headerBytes);

    Slots const& slots = m_content.slots;
    Bits nullMap(header.size);
    nullMap.SetAll();
    for (uint32_t index = 0; index < slots.size(); ++index) {
        if (slots[index])
            nullMap.Remove(index + 1);
    }
    MapFlag const hasMap = !nullMap.get_IsEmpty();

    uint64_t total = sizeof header + sizeof hasMap + (hasMap ? nullMap.get_BinaryRepresentationByteLength() : 0);
    for (auto const& item : slots)
        total += item ? item->get_BinaryRepresentationByteLength() : 0;

    ValueBuffer payload(total, headerBytes);
    payload.SetLength(total);
    char* position = payload.data() + sizeof header;
    *position++ = static_cast<char>(hasMap);

    auto const append = [&](auto const& part) {
        part.ToBinaryRepresentation(position);
        position += part.get_BinaryRepresentationByteLength();
    };
    if (hasMap)
        append(nullMap);
    for (auto const& item : slots) {
        if (item)
            append(*item);
    }
    return payload;
}

void Value_Array::FromBinaryRepresentation(char const* image)
{
    Value_Container_imp::FromBinaryRepresentation(image);
    TakeNullStateFromPayload();
}

void Value_Array::TakeNullStateFromPayload()
{
    if (!get_IsNullable() || get_ByteLength() != sizeof(PayloadHeader))
        return;

    ValueBuffer const payload = Bytes();
    Clear();
    Edit() = FromBinary(payload.bytes());
}

uint32_t Value_Array::get_ItemsType() const
{
    return Unpacked().itemsType;
}

void Value_Array::put_ItemsType(uint32_t type)
{
    if (get_ItemsType() != TypeCode::kEmpty)
        Refuse("Changing array values type");
    CheckSupportedArrayTypes(type);
    if (!CreateInnerValue(type, true))
        throw xFeatureError(xFeatureError::kDefaultCode,
                            (TypeCode2String(type) + "-type values as Array items").c_str());
    Edit().itemsType = type;
}

uint32_t Value_Array::get_DimSize() const
{
    return Unpacked().size;
}

void Value_Array::put_DimSize(uint32_t size)
{
    CheckSupportedArraySize(size);
    Content& content = Edit();
    content.size = size;
    if (content.slots.size() > size)
        content.slots.resize(size);
}

void Value_Array::CheckPosition(uint32_t position) const
{
    uint32_t const size = get_DimSize();
    if (position == 0 || position > size)
        throw xValueError(ErrorCode::kArrayIndexOutOfRange, std::to_string(position), std::to_string(size));
}

smart_ptr<I_Value> Value_Array::Create_ArrayItem_Value() const
{
    return CreateInnerValue(get_ItemsType(), true);
}

smart_ptr<I_Value> Value_Array::get_ValueAt(uint32_t position) const
{
    CheckPosition(position);
    Slots const& slots = m_content.slots;
    return position <= slots.size() && slots[position - 1] ? slots[position - 1]->Clone(true)
                                                           : Create_ArrayItem_Value();
}

bool Value_Array::CheckType(I_Value const* value) const
{
    return !value || value->get_IsNull() || IsSameArrayBinaryRepresentationFor(value->get_Type(), get_ItemsType());
}

bool Value_Array::Invariant() const
{
    auto const& [itemsType, size, slots] = Unpacked();
    if (itemsType == TypeCode::kEmpty)
        return slots.empty();
    if (RefusalOf(itemsType) || slots.size() > size)
        return false;

    // Some codes are made as another kind, such as RECID as ULONG.
    uint32_t const madeType = Create_ArrayItem_Value()->get_Type();
    return std::ranges::all_of(slots, [&](auto const& item) {
        return !item || (!item->get_IsNull() && IsSameArrayBinaryRepresentationFor(item->get_Type(), madeType));
    });
}

smart_ptr<I_Value const> Value_Array::ToItem(smart_ptr<I_Value const> value) const
{
    if (!value || value->get_IsNull())
        return nullptr;
    if (CheckType(value.get()))
        return InOwnTextForm(value->Clone(true));

    smart_ptr<I_Value> const item = Create_ArrayItem_Value();
    if (!ConvertWhole(*value, *item))
        return nullptr;
    return InOwnTextForm(item);
}

void Value_Array::put_ValueAt(uint32_t position, smart_ptr<I_Value const> value)
{
    if (get_ItemsType() == TypeCode::kEmpty)
        Refuse("Undefined array values type");
    CheckPosition(position);
    smart_ptr<I_Value const> item = ToItem(std::move(value));

    Slots& slots = Edit().slots;
    if (item && slots.size() < position)
        slots.resize(position);
    if (position <= slots.size())
        slots[position - 1] = std::move(item);
    MarkNotNull();
}

void Value_Array::Assign(I_Value const& source)
{
    if (source.get_IsNull())
        return put_IsNull(true);

    auto const* const other = InterfaceOf<I_ValueArray>(&source);
    if (other && HasSameTextForm(source) && other->get_ItemsType() == get_ItemsType() &&
        other->get_DimSize() == get_DimSize())
        Store(BytesOf(source));
    else
        put_IsNull(!ConvertValue(&source, this));
}

int32_t Value_Array::Compare(I_Value const& other, COMPARE_TYPE) const
{
    if (auto const order = CompareNulls(*this, other))
        return *order;
    auto const* const array = InterfaceOf<I_ValueArray>(&other);
    if (!array)
        return get_Type() < other.get_Type() ? -1 : 1;

    uint32_t const size = get_DimSize();
    uint32_t const otherSize = array->get_DimSize();
    for (uint32_t position = 1; position <= std::min(size, otherSize); ++position) {
        smart_ptr<I_Value> const left = get_ValueAt(position);
        smart_ptr<I_Value> const right = array->get_ValueAt(position);
        auto const nullOrder = CompareNullItems(left.get(), right.get());
        if (int32_t const order = nullOrder ? *nullOrder : SmartCompare(*left, *right))
            return order;
    }
    return (size > otherSize) - (size < otherSize);
}

bool Value_Array::TravelsAsItems(I_PacketSnd const& packet) const
{
    if (get_IsNull() || !IsConvertedForPeer(get_ItemsType()))
        return false;
    return get_IsRemote() ? get_IsSingleByte() : packet.get_Converter() != nullptr;
}

void Value_Array::To(I_PacketSnd* packet, bool flag) const
{
    StPacketLevel const level(packet);
    bool const asItems = TravelsAsItems(*packet);
    packet->put_Boolean(!asItems);
    if (!asItems)
        return Value_Container_imp::To(packet, flag);

    packet->put_ULong(get_ItemsType());
    packet->put_ULong(get_DimSize());
    for (uint32_t index = 0; index < get_DimSize(); ++index) {
        smart_ptr<I_Value> const item = get_ValueAt(index + 1);
        item->put_IsRemote(get_IsRemote());
        packet->put_ULong(item->get_Length());
        packet->put_Boolean(item->get_IsNull());
        if (!item->get_IsNull())
            query_interface<I_Serializable>(item)->To(packet, flag);
    }
}

void Value_Array::From(I_PacketRcv* packet, bool flag)
{
    if (!packet->get_Boolean())
        return ReceiveItems(packet, flag);

    Receive(packet, ThrowMalformed);
    TakeNullStateFromPayload();
    Unpacked();
}

void Value_Array::ReceiveItems(I_PacketRcv* packet, bool flag)
{
    uint32_t const type = packet->get_ULong();
    uint32_t const size = packet->get_ULong();
    CheckRemaining(packet, size, ThrowMalformed);
    if (RefusalOf(type) || !CreateInnerValue(type, true))
        ThrowMalformed();

    Slots received(size);
    for (auto& slot : received) {
        // The item's length comes first; an item finds its own room as it reads itself.
        packet->get_ULong();
        if (packet->get_Boolean())
            continue;
        smart_ptr<I_Value> const item = CreateInnerValue(type, true);
        query_interface<I_Serializable>(item)->From(packet, flag);
        slot = item;
    }

    if (get_IsRemote())
        put_IsSingleByte(packet->get_SingleByteText());
    if (get_ItemsType() == TypeCode::kEmpty)
        Edit().itemsType = type;
    for (auto& slot : received)
        slot = ToItem(std::move(slot));
    Edit() = {get_ItemsType(), size, std::move(received)};
    MarkNotNull();
}

} // namespace xeb
