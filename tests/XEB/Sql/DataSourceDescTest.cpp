#include "XEB/publ/Sql/DataSourceDesc.h"

#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/I_RemoteProxy.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/XEB/support/TestDatabase.h"

namespace xeb::wsql {
namespace {

/// Reads one parameter, which should be `name` with `expected`.
void expect_parameter(I_PacketRcv& packet, String const& name, I_Value const& expected)
{
    String sentName;
    packet.get_String(sentName);
    EXPECT_EQ(sentName, name);
    EXPECT_EQ(packet.get_ULong(), expected.get_Type());
    EXPECT_EQ(packet.get_ULong(), expected.get_Length());
    EXPECT_EQ(packet.get_Boolean(), expected.get_IsNullable());
    ASSERT_EQ(packet.get_Boolean(), expected.get_IsNull());
    if (expected.get_IsNull())
        return;

    auto const sent = expected.Clone(false);
    sent->put_IsNull(false);
    query_interface<I_Serializable>(sent)->From(&packet, true);
    EXPECT_EQ(sent->get_String(), expected.get_String());
}

TEST(DataSourceDesc, FindsParametersByPositionAndByExactName)
{
    DataSourceDesc description;
    description.put_Param("size", toValue_long(1));
    description.put_Param("size", toValue_long(2));

    EXPECT_EQ(description.get_ParamCount(), 2u);
    EXPECT_EQ(description.get_ParamName(2), "size");
    EXPECT_EQ(description.get_ParamValue(2)->get_Long(), 2);
    EXPECT_EQ(description.get_ParamValue("size")->get_Long(), 1);
    EXPECT_FALSE(description.get_ParamValue("Size"));
    for (uint32_t index : {0, 3}) {
        EXPECT_EQ(description.get_ParamName(index), "");
        EXPECT_FALSE(description.get_ParamValue(index));
    }
}

TEST(DataSourceDesc, TravelsAsOneObjectWithNoPayloadForANull)
{
    DataSourceDesc description;
    description.put_Param("nothing", CreateValueLong(true));
    description.put_Param("title", toValue_string("Sales"));
    auto const packet = CreatePacket();
    packet->put_Level(4);
    description.To(packet.get(), false);

    EXPECT_EQ(packet->get_Level(), 5);
    EXPECT_EQ(packet->get_UShort(), 0);
    EXPECT_EQ(packet->get_ULong(), 2u);
    expect_parameter(*packet, "nothing", *description.get_ParamValue(1));
    expect_parameter(*packet, "title", *description.get_ParamValue(2));
    EXPECT_EQ(packet->get_RemainingBytes(), 0u);
}

TEST(DataSourceDesc, ADatabaseSourceSendsItsReferenceAndCursorSettings)
{
    test::TestDatabase const database = test::TestDatabase::inMemory();
    auto const description = CreateDataSource_Brindor(database.sql, ECursorLocation::kServerBulk, ELockType::kNoLocks,
                                                      ECursorDirection::kRandom);
    auto const packet = CreatePacket();
    description->To(packet.get(), false);

    EXPECT_EQ(packet->get_UShort(), 1);
    EXPECT_EQ(packet->get_DatabaseReference(), query_interface<I_RemoteProxy>(database.sql)->get_RemoteReference());
    EXPECT_EQ(packet->get_ULong(), 3u);
    smart_ptr<I_Value> const expected = CreateValueUShort(true);
    for (auto [name, setting] : {std::pair{"ECursorLocation", 3}, {"ELockType", 1}, {"ECursorDirection", 2}}) {
        expected->put_UShort(setting);
        expect_parameter(*packet, name, *expected);
    }

    description->put_BrindorDb(nullptr);
    EXPECT_EQ(test::thrown_code<xFeatureError>([&] { description->To(packet.get(), false); }), 40960u);
    EXPECT_EQ(packet->get_RemainingBytes(), 0u);
    EXPECT_EQ(packet->get_Level(), 1);
}

} // namespace
} // namespace xeb::wsql
