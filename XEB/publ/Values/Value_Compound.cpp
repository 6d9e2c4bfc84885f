#include "XEB/publ/Values/Value_Compound.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Util_classes/VarInt.h"
#include "XEB/publ/Values/StoredNumber.h"
#include "XEB/publ/Values/ValueAccess.h"

#include <algorithm>
#include <limits>

namespace xeb {
namespace {

using KeyPrefix = uint16_t;

/// Steps over the key of `part` that comes next, by the length stored in it, and returns where it starts.
void const* TakeKey(ByteReader& keys, I_Value const& part)
{
    void const* const key = keys.get_Rest().data();
    switch (part.get_Category()) {
    case VALUE_CATEGORY::String: keys.Skip(keys.Read<uint8_t>()); break;
    case VALUE_CATEGORY::Binary:
    case VALUE_CATEGORY::Variant:
    case VALUE_CATEGORY::Array: keys.Skip(ReadVarInt32(keys)); break;
    default:
        auto const* const nested = InterfaceOf<I_ValueCompound>(&part);
        keys.Skip(nested && nested->get_IsVariableLength() ? keys.Read<KeyPrefix>() : part.get_ByteLengthForIndex());
    }
    return key;
}

/// The compound interface of `value`, once it is known to have `count` sub-values.
I_ValueCompound const& PartsOf(I_Value const& value, uint32_t count)
{
    auto const* const parts = InterfaceOf<I_ValueCompound>(&value);
    if (!parts || parts->get_SubValueCount() < count)
        throw xFeatureError(xFeatureError::kDefaultCode, "Compound-type values of different structure");
    return *parts;
}

I_Value const& PartAt(I_ValueCompound const& parts, uint32_t index)
{
    return *parts.get_SubValue(static_cast<uint16_t>(index + 1));
}

} // namespace

Value_Compound::Value_Compound(smart_ptr<ArrayOfValues> const& values)
{
    InitWithArray(values, false);
}

Value_Compound::Value_Compound(Value_Compound const& other) : Value_Compound(other.m_values) {}

void Value_Compound::InitWithArray(smart_ptr<ArrayOfValues> const& values, bool withValues)
{
    if (!values)
        return;
    for (auto const& value : *values) {
        m_values->AddItem(value->Clone(withValues));
        m_isVariableLength |= !HasFixedWidth(value->get_Category());
    }
    m_effectiveCount = m_values->get_Count();
}

smart_ptr<I_Value> Value_Compound::Clone(bool withValue) const
{
    auto clone = make_smart<Value_Compound>(nullptr);
    clone->InitWithArray(m_values, withValue);
    return clone;
}

uint32_t Value_Compound::Sum(uint32_t (I_Value::*size)() const) const
{
    uint32_t sum = 0;
    for (auto const& value : *m_values)
        sum += (*value.*size)();
    return sum;
}

uint32_t Value_Compound::get_Allocated() const
{
    return Sum(&I_Value::get_Allocated);
}

uint32_t Value_Compound::get_ByteLength() const
{
    return Sum(&I_Value::get_ByteLength);
}

uint32_t Value_Compound::get_ByteLengthForIndex() const
{
    return PrefixSize() + Sum(&I_Value::get_ByteLengthForIndex);
}

bool Value_Compound::get_IsNullable() const
{
    return std::ranges::all_of(*m_values, [](auto const& value) { return value->get_IsNullable(); });
}

bool Value_Compound::get_IsNull() const
{
    return std::ranges::any_of(*m_values, [](auto const& value) { return value->get_IsNull(); });
}

void Value_Compound::put_IsNull(bool isNull)
{
    for (auto const& value : *m_values)
        value->put_IsNull(isNull);
}

void Value_Compound::ClearContent()
{
    put_IsNull(true);
}

bool Value_Compound::get_IsRemote() const
{
    return !m_values->get_IsEmpty() && (*m_values)[0]->get_IsRemote();
}

void Value_Compound::put_IsRemote(bool) {}

uint32_t Value_Compound::get_Length() const
{
    return 0;
}

uint32_t Value_Compound::get_MaxChars() const
{
    return 0;
}

uint32_t Value_Compound::get_StorageSize() const
{
    return 0;
}

uint32_t Value_Compound::get_Type() const
{
    return TypeCode::kCompound;
}

char const* Value_Compound::begin() const
{
    return nullptr;
}

char const* Value_Compound::end() const
{
    return nullptr;
}

void Value_Compound::Assign(I_Value const& source)
{
    I_ValueCompound const& parts = PartsOf(source, get_SubValueCount());
    for (uint32_t i = 0; i < get_SubValueCount(); ++i)
        (*m_values)[i]->Assign(PartAt(parts, i));
}

int32_t Value_Compound::Compare(I_Value const& other, COMPARE_TYPE compareType) const
{
    I_ValueCompound const& parts = PartsOf(other, get_SubValueCount());
    for (uint32_t i = 0; i < get_SubValueCount(); ++i) {
        if (int32_t const order = (*m_values)[i]->Compare(PartAt(parts, i), compareType))
            return order;
    }
    return 0;
}

uint32_t Value_Compound::PrefixSize() const
{
    return m_isVariableLength ? sizeof(KeyPrefix) : 0;
}

ByteReader Value_Compound::SubKeysOf(void const* key) const
{
    if (!m_isVariableLength)
        return {key, get_ByteLengthForIndex()};
    return {static_cast<char const*>(key) + sizeof(KeyPrefix), LoadNumber<KeyPrefix>(key)};
}

uint32_t Value_Compound::CopyToIndex(void* key, bool swap) const
{
    uint32_t const prefixSize = PrefixSize();
    uint32_t length = 0;
    for (auto const& value : *m_values)
        length += value->CopyToIndex(static_cast<char*>(key) + prefixSize + length, swap);

    if (m_isVariableLength) {
        if (length > std::numeric_limits<KeyPrefix>::max())
            throw xFeatureError(xFeatureError::kDefaultCode, "Too long index key of Compound-type value");
        StoreNumber(key, static_cast<KeyPrefix>(length));
    }
    return prefixSize + length;
}

void Value_Compound::CopyFromIndex(void const* key, bool swap)
{
    // A damaged key is refused before any sub-value changes.
    ByteReader keys = SubKeysOf(key);
    for (auto const& value : *m_values)
        TakeKey(keys, *value);

    keys = SubKeysOf(key);
    for (auto const& value : *m_values)
        value->CopyFromIndex(TakeKey(keys, *value), swap);
}

int32_t Value_Compound::CompareToIndexValue(I_Value const* value, void const* key, uint32_t count, bool swap) const
{
    if (count == 0)
        count = PartsOf(*value, 0).get_EffectiveSubValueCount();
    count = std::min(count, get_SubValueCount());
    I_ValueCompound const& parts = PartsOf(*value, count);

    ByteReader keys = SubKeysOf(key);
    for (uint32_t i = 0; i < count; ++i) {
        I_Value const& part = *(*m_values)[i];
        if (int32_t const order = part.CompareToIndexValue(&PartAt(parts, i), TakeKey(keys, part), 0, swap))
            return order;
    }
    return 0;
}

int32_t Value_Compound::CompareIndexValues(void const* left, void const* right, bool swap) const
{
    ByteReader leftKeys = SubKeysOf(left);
    ByteReader rightKeys = SubKeysOf(right);
    for (auto const& part : *m_values) {
        if (int32_t const order = part->CompareIndexValues(TakeKey(leftKeys, *part), TakeKey(rightKeys, *part), swap))
            return order;
    }
    return 0;
}

char16_t* Value_Compound::get_String(char16_t*, int32_t) const
{
    return nullptr;
}

char* Value_Compound::get_String(char*, int32_t) const
{
    return nullptr;
}

String Value_Compound::get_String(int32_t) const
{
    return {};
}

void Value_Compound::put_String(char const*, char const*) {}

void Value_Compound::put_String(char16_t const*, char16_t const*) {}

void Value_Compound::put_String(String const&) {}

uint32_t Value_Compound::get_BinaryRepresentationByteLength() const
{
    return 0;
}

void Value_Compound::FromBinaryRepresentation(char const*)
{
    throw xFeatureError(xFeatureError::kDefaultCode, "FromBinaryRepresentation() for Compound-type value");
}

void Value_Compound::ToBinaryRepresentation(char*) const
{
    throw xFeatureError(xFeatureError::kDefaultCode, "ToBinaryRepresentation() for Compound-type value");
}

bool Value_Compound::get_IsVariableLength() const
{
    return m_isVariableLength;
}

I_Value* Value_Compound::get_SubValue(uint16_t index)
{
    return std::as_const(*this).get_SubValue(index);
}

I_Value* Value_Compound::get_SubValue(uint16_t index) const
{
    return index >= 1 && index <= get_SubValueCount() ? (*m_values)[index - 1].get() : nullptr;
}

uint32_t Value_Compound::get_SubValueCount() const
{
    return m_values->get_Count();
}

uint32_t Value_Compound::get_EffectiveSubValueCount() const
{
    return m_effectiveCount;
}

void Value_Compound::put_EffectiveValueCount(uint32_t count)
{
    m_effectiveCount = count;
}

smart_ptr<ArrayOfValues> Value_Compound::get_SubValues() const
{
    return m_values;
}

void Value_Compound::From(I_PacketRcv* packet, bool flag)
{
    for (auto const& value : *m_values)
        query_interface<I_Serializable>(value)->From(packet, flag);
}

void Value_Compound::To(I_PacketSnd* packet, bool flag) const
{
    for (auto const& value : *m_values)
        query_interface<I_Serializable>(value)->To(packet, flag);
}

I_Value* CreateValueCompound(smart_ptr<ArrayOfValues> const& values)
{
    return new Value_Compound(values);
}

} // namespace xeb
