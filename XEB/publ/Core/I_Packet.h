#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {

class I_Converter;

/// What both sides of a packet know of the peer. A packet is a sequence of typed items, which are read in the order
/// and with the types in which they were written. One thread uses it at a time.
class WSHARED_API I_Packet : public I_Unknown {
public:
    /// The converter for the peer's wide text, owned by the packet. Null when the peer speaks UTF-16.
    virtual I_Converter* get_Converter() const = 0;

    /// Whether the peer wants its text in bytes.
    virtual bool get_SingleByteText() const = 0;
};

/// The sending side. Each write appends one item.
class WSHARED_API I_PacketSnd : public virtual I_Packet {
public:
    /// The number of objects written at the current depth; see `StPacketLevel`.
    virtual void put_Level(uint16_t level) = 0;
    virtual uint16_t get_Level() const = 0;

    virtual void put_Data(void const* bytes, uint32_t count) = 0;
    virtual void put_Boolean(bool value) = 0;
    virtual void put_Byte(uint8_t value) = 0;
    virtual void put_Short(int16_t value) = 0;
    virtual void put_UShort(uint16_t value) = 0;
    virtual void put_Long(int32_t value) = 0;
    virtual void put_ULong(uint32_t value) = 0;
    virtual void put_Float(float value) = 0;
    virtual void put_Double(double value) = 0;
    virtual void put_LLong(int64_t value) = 0;
    virtual void put_ULLong(uint64_t value) = 0;
    virtual void put_String(String const& value) = 0;

    /// Writes what `I_RemoteProxy::get_RemoteReference` gives for a database.
    virtual void put_DatabaseReference(uint64_t reference) = 0;
};

/// The receiving side. A read past the end, or of the wrong type, throws `xStreamError`.
class WSHARED_API I_PacketRcv : public virtual I_Packet {
public:
    /// The size of the items not read yet. A count that the peer sent is checked against it before room is made.
    virtual uint64_t get_RemainingBytes() const = 0;

    virtual void get_Data(void* buffer, uint32_t count) = 0;
    virtual bool get_Boolean() = 0;
    virtual uint8_t get_Byte() = 0;
    virtual int16_t get_Short() = 0;
    virtual uint16_t get_UShort() = 0;
    virtual int32_t get_Long() = 0;
    virtual uint32_t get_ULong() = 0;
    virtual float get_Float() = 0;
    virtual double get_Double() = 0;
    virtual int64_t get_LLong() = 0;
    virtual uint64_t get_ULLong() = 0;
    virtual void get_String(String& value) = 0;
    virtual uint64_t get_DatabaseReference() = 0;
};

/// A packet in memory, from which what was written can be read back.
class WSHARED_API I_PacketQueue : public I_PacketSnd, public I_PacketRcv {};

/// An empty packet, made by the sibling library, for a peer whose wide text is in `encoding` (null: UTF-16).
WSHARED_API smart_ptr<I_PacketQueue> CreatePacket(char const* encoding = nullptr, bool singleByteText = false);

/// Makes everything written in its scope count as one object: at the end, also when an exception passes, the packet's
/// level is one above what it was.
class StPacketLevel {
public:
    explicit StPacketLevel(I_PacketSnd* packet)
        : m_packet(packet), m_level(static_cast<uint16_t>(packet->get_Level() + 1))
    {}
    StPacketLevel(StPacketLevel const&) = delete;
    StPacketLevel& operator=(StPacketLevel const&) = delete;
    ~StPacketLevel() { m_packet->put_Level(m_level); }

private:
    I_PacketSnd* m_packet;
    uint16_t m_level;
};

} // namespace xeb
