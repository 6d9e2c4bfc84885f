/*
 * Keeps a data source's type, database and parameters, and writes them to a packet in a fixed
 * order: type, database reference where the type calls for one, parameter count, then each name
 * with its value. `CreateDataSource_Brindor` fills such a description with a database and three
 * cursor settings. A reader has to follow the same order, because the fields carry no labels.
 */
#include "XEB/publ/Sql/DataSourceDesc.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/I_RemoteProxy.h"
#include "XEB/publ/Values/ValueCreators.h"

namespace xeb::wsql {

namespace {

/// A missing value travels as a null one of the empty type.
void WriteValue(I_PacketSnd* packet, smart_ptr<I_Value> const& value)
{
    // The type, length and both flags are written even for a null, and the null flag tells the
    // reader that no content follows.
    bool const isNull = !value || value->get_IsNull();
    packet->put_ULong(value ? value->get_Type() : TypeCode::kEmpty);
    packet->put_ULong(value ? value->get_Length() : 0);
    packet->put_Boolean(!value || value->get_IsNullable());
    packet->put_Boolean(isNull);
    if (isNull)
        return;

    auto const serializable = query_interface<I_Serializable>(value);
    if (!serializable)
        throw xFeatureError(xFeatureError::kDefaultCode, "A parameter of the data source cannot be sent");
    serializable->To(packet, true);
}

// The enumerator travels as its number in 16 bits: `ELockType::kReadWrite` becomes 3.
smart_ptr<I_Value> SettingValue(auto setting)
{
    smart_ptr<I_Value> value = CreateValueUShort(true);
    value->put_UShort(static_cast<uint16_t>(setting));
    return value;
}

} // namespace

void DataSourceDesc::put_Param(String name, smart_ptr<I_Value> value)
{
    m_parameters.push_back({std::move(name), std::move(value)});
}

String const& DataSourceDesc::get_ParamName(uint32_t index) const
{
    // Index 1 is the first element of the vector. `HasParam` turns 0 away, so the subtraction
    // cannot wrap around.
    return HasParam(index) ? m_parameters[index - 1].name : String::sEmpty();
}

smart_ptr<I_Value> DataSourceDesc::get_ParamValue(uint32_t index) const
{
    return HasParam(index) ? m_parameters[index - 1].value : nullptr;
}

smart_ptr<I_Value> DataSourceDesc::get_ParamValue(String const& name) const
{
    auto const found = std::ranges::find(m_parameters, name, &Parameter::name);
    return found == m_parameters.end() ? nullptr : found->value;
}

void DataSourceDesc::To(I_PacketSnd* packet, bool) const
{
    bool const namesDatabase = m_type == EDataSourceType::kBrindor;
    auto const proxy = query_interface<I_RemoteProxy>(m_database);
    // Tested before the packet level is opened, so that a refusal leaves no half-written
    // description.
    if (namesDatabase && !proxy)
        throw xFeatureError(xFeatureError::kDefaultCode, "The data source has no database");

    StPacketLevel const level(packet);
    packet->put_UShort(static_cast<uint16_t>(m_type));
    // Present for this type alone, so the reader must look at the type to know whether a reference
    // comes next.
    if (namesDatabase)
        packet->put_DatabaseReference(proxy->get_RemoteReference());

    packet->put_ULong(get_ParamCount());
    for (auto const& [name, value] : m_parameters) {
        packet->put_String(name);
        WriteValue(packet, value);
    }
}

smart_ptr<DataSourceDesc> CreateDataSource_Brindor(smart_ptr<I_SqlDatabase> database, ECursorLocation location,
                                                   ELockType lock, ECursorDirection direction)
{
    auto description = make_smart<DataSourceDesc>(EDataSourceType::kBrindor);
    description->put_BrindorDb(std::move(database));
    description->put_Param("ECursorLocation", SettingValue(location));
    description->put_Param("ELockType", SettingValue(lock));
    description->put_Param("ECursorDirection", SettingValue(direction));
    return description;
}

} // namespace xeb::wsql
