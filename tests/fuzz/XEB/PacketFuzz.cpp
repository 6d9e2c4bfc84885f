// Everything that reads itself from a peer's packet. The first two bytes select the peer and the reader.

#include "XEB/publ/Core/ByteReader.h"
#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Properties/I_Property.h"
#include "XEB/publ/Sets/I_SetIterator.h"
#include "XEB/publ/Sets/RowSet.h"
#include "XEB/publ/Threads/Notification.h"
#include "tests/fuzz/XEB/support/Input.h"
#include "tests/fuzz/XEB/support/Values.h"

#include <algorithm>

using namespace xeb;

namespace {

/// Gives its bytes as whatever items are asked for, so that every input is a packet of the right types.
class UntypedPacket final : public RefCounted<I_PacketRcv> {
public:
    UntypedPacket(std::string_view bytes, uint8_t peer) : m_reader(bytes.data(), bytes.size()), m_peer(peer) {}

    // The two bits are independent: a peer of 3 has the UTF-8 converter and single-byte text, and
    // a peer of 0 has neither. The other bits have no effect.
    I_Converter* get_Converter() const override { return m_peer & kUtf8Bit ? GetConverter_UTF8() : nullptr; }
    bool get_SingleByteText() const override { return m_peer & kSingleByteBit; }
    uint64_t get_RemainingBytes() const override { return m_reader.get_Remaining(); }

    // The size of `buffer` is not known here; the caller must have room for the `count` bytes it
    // asks for.
    void get_Data(void* buffer, uint32_t count) override
    {
        std::ranges::copy(m_reader.ReadBytes(count), static_cast<uint8_t*>(buffer));
    }

    bool get_Boolean() override { return m_reader.Read<bool>(); }
    uint8_t get_Byte() override { return m_reader.Read<uint8_t>(); }
    int16_t get_Short() override { return m_reader.Read<int16_t>(); }
    uint16_t get_UShort() override { return m_reader.Read<uint16_t>(); }
    int32_t get_Long() override { return m_reader.Read<int32_t>(); }
    uint32_t get_ULong() override { return m_reader.Read<uint32_t>(); }
    float get_Float() override { return m_reader.Read<float>(); }
    double get_Double() override { return m_reader.Read<double>(); }
    int64_t get_LLong() override { return m_reader.Read<int64_t>(); }
    uint64_t get_ULLong() override { return m_reader.Read<uint64_t>(); }
    uint64_t get_DatabaseReference() override { return m_reader.Read<uint64_t>(); }

    // One byte gives the length, so a string has at most 255 units, one for each byte that
    // follows. The bytes 2, 'h', 'i' give "hi".
    void get_String(String& value) override
    {
        auto const bytes = m_reader.ReadBytes(get_Byte());
        value = String(std::u16string(bytes.begin(), bytes.end()));
    }

private:
    static constexpr uint8_t kUtf8Bit = 1;
    static constexpr uint8_t kSingleByteBit = 2;

    ByteReader m_reader;
    uint8_t m_peer;
};

// False means either that the target has no `I_Serializable` or that `From` refused the packet.
// The target may then be partly read.
bool receive(smart_ptr<I_Unknown> const& target, std::string_view bytes, uint8_t peer)
{
    auto const packet = make_smart<UntypedPacket>(bytes, peer);
    auto const serializable = query_interface<I_Serializable>(target);
    return serializable && fuzz::accepts([&] { serializable->From(packet.get(), false); });
}

/// A value stays usable when its packet is refused.
void receive_value(std::string_view input, uint8_t peer)
{
    // `take_value` shortens `input` by its two bytes, so the packet starts behind them. The result
    // of `receive` is ignored on purpose of the rule above: the value is exercised either way.
    if (fuzz::Value const value = fuzz::take_value(input)) {
        receive(value, input, peer);
        fuzz::exercise(*value);
    }
}

void receive_set(std::string_view input, uint8_t peer)
{
    smart_ptr<I_RowSet> const rows = new RowSet;
    // The checks below hold for a set that was read to its end, so a refused packet stops here, as
    // does one that leaves no set.
    if (!receive(rows, input, peer) || !rows->get_Set())
        return;

    smart_ptr<I_Set> const set = rows->get_Set();
    uint32_t count = 0;
    auto const iterator = set->MakeNewIterator();
    // `count` goes up once for each item visited, so a set of 5 and 9 ends with 2, which
    // `get_Count` must confirm. Each item must also be found by `Include`, except 0, which is
    // exempt.
    for (bool found = iterator->First(); found; found = iterator->Next(), ++count)
        fuzz::require(**iterator == 0 || set->Include(**iterator));
    fuzz::require(count == set->get_Count());
    fuzz::accepts([&] { rows->Union(rows->Clone()); });
}

void receive_property(std::string_view input, uint8_t peer)
{
    using enum PROPERTY_TYPE;
    constexpr PROPERTY_TYPE kTypes[] = {kBoolean, kLong, kString, kCollection, kInterface, kMethod};
    // Choosing the type uses up one more byte, and the packet is what remains.
    smart_ptr<I_Property> const property = CreateProperty(fuzz::take_choice(input, kTypes), "name");
    receive(property, input, peer);
    // Runs whether or not the packet was accepted, and outside `accepts`, so a property that was
    // partly read must still clone without an exception.
    property->Clone();
}

void receive_notification(std::string_view input, uint8_t peer)
{
    receive(smart_ptr<I_Serializable>(new Notification), input, peer);
}

// The readers share one signature, so that a byte can select among them; a new one joins by being
// listed here, which shifts what existing inputs select.
constexpr void (*kReaders[])(std::string_view, uint8_t) = {receive_value, receive_set, receive_property,
                                                           receive_notification};

} // namespace

void fuzz::run(std::string_view input)
{
    // The order of the two takes fixes the meaning of the bytes. An input that starts with 1 and 6
    // has a UTF-8 peer and, as 6 % 4 is 2, goes to `receive_property`.
    uint8_t const peer = take_byte(input);
    auto const read = take_choice(input, kReaders);
    read(input, peer);
}
