/*
 * Declares a first-in, first-out packet whose typed methods are thin wrappers: each put goes
 * through Append and each get through Take, with a type tag that has to match. Values must be read
 * in the order and with the types in which they were written, as nothing is converted on the way.
 * Writing may go on while earlier items are still unread.
 */
#pragma once

#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/RefCounted.h"

#include <memory>
#include <span>
#include <vector>

namespace kernel {

/// A queue of typed items in memory. Adjacent blocks of bytes form one run, which may be read in other portions than
/// it was written in. A read that fails consumes nothing.
class MemoryPacket final : public xeb::RefCounted<xeb::I_PacketQueue> {
public:
    /// `encoding` is that of the peer's wide text; null means UTF-16.
    MemoryPacket(char const* encoding, bool singleByteText);

    // Null when the packet was made without an encoding.
    xeb::I_Converter* get_Converter() const override { return m_converter.get(); }
    bool get_SingleByteText() const override { return m_singleByteText; }

    void put_Level(uint16_t level) override { m_level = level; }
    uint16_t get_Level() const override { return m_level; }

    void put_Data(void const* bytes, uint32_t count) override { Append(Type::Data, bytes, count); }
    void put_Boolean(bool value) override { Put(Type::Boolean, value); }
    void put_Byte(uint8_t value) override { Put(Type::Byte, value); }
    void put_Short(int16_t value) override { Put(Type::Short, value); }
    void put_UShort(uint16_t value) override { Put(Type::UShort, value); }
    void put_Long(int32_t value) override { Put(Type::Long, value); }
    void put_ULong(uint32_t value) override { Put(Type::ULong, value); }
    void put_Float(float value) override { Put(Type::Float, value); }
    void put_Double(double value) override { Put(Type::Double, value); }
    void put_LLong(int64_t value) override { Put(Type::LLong, value); }
    void put_ULLong(uint64_t value) override { Put(Type::ULLong, value); }
    // Stored like an unsigned 64-bit number but tagged differently, so get_ULLong refuses it.
    void put_DatabaseReference(uint64_t value) override { Put(Type::DatabaseReference, value); }
    void put_String(xeb::String const& value) override;

    // Counts stored bytes without the type tags. A text counts two bytes for each unit and two for
    // its terminator, so an empty one counts 2.
    uint64_t get_RemainingBytes() const override { return m_bytes.size() - m_nextByte; }

    // May take part of a run or span several blocks put one after another, but does not reach past
    // an item of another type. A count of zero does nothing, whatever comes next.
    void get_Data(void* buffer, uint32_t count) override { Take(Type::Data, buffer, count); }
    bool get_Boolean() override { return Get<bool>(Type::Boolean); }
    uint8_t get_Byte() override { return Get<uint8_t>(Type::Byte); }
    int16_t get_Short() override { return Get<int16_t>(Type::Short); }
    uint16_t get_UShort() override { return Get<uint16_t>(Type::UShort); }
    int32_t get_Long() override { return Get<int32_t>(Type::Long); }
    uint32_t get_ULong() override { return Get<uint32_t>(Type::ULong); }
    float get_Float() override { return Get<float>(Type::Float); }
    double get_Double() override { return Get<double>(Type::Double); }
    int64_t get_LLong() override { return Get<int64_t>(Type::LLong); }
    uint64_t get_ULLong() override { return Get<uint64_t>(Type::ULLong); }
    uint64_t get_DatabaseReference() override { return Get<uint64_t>(Type::DatabaseReference); }
    void get_String(xeb::String& value) override;

private:
    enum class Type : uint8_t {
        Data,
        Boolean,
        Byte,
        Short,
        UShort,
        Long,
        ULong,
        Float,
        Double,
        LLong,
        ULLong,
        DatabaseReference,
        String
    };

    struct Item {
        Type type;
        size_t size; ///< Of the bytes not read yet.
    };

    // Copies the value as it lies in memory, in the byte order of this machine, so `T` has to be a
    // plain type without pointers to follow.
    template <class T>
    void Put(Type type, T value)
    {
        Append(type, &value, sizeof value);
    }

    // `T` must have the size that was put under this tag. A larger one would ask for more than the
    // item holds, and a smaller one would leave a rest that blocks the items behind it.
    template <class T>
    T Get(Type type)
    {
        T value;
        Take(type, &value, sizeof value);
        return value;
    }

    void Append(Type type, void const* bytes, size_t size);
    void Take(Type type, void* buffer, size_t size);

    /// The next item, which must be of `type`.
    Item& Next(Type type);

    // The sizes of the unread items add up to the bytes from m_nextByte to the end of m_bytes;
    // Append and Take must change both sides together.
    std::vector<Item> m_items;
    std::vector<uint8_t> m_bytes;
    // Items before this index are used up and have size zero. It equals the number of items just
    // when the queue is empty.
    size_t m_nextItem = 0;
    size_t m_nextByte = 0;
    std::unique_ptr<xeb::I_Converter> m_converter;
    bool m_singleByteText;
    // Set by put_Level and raised by one with each put; as a 16-bit number it goes from 65535 back
    // to 0.
    uint16_t m_level = 0;
};

} // namespace kernel
