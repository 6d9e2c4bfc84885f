#pragma once

#include "XEB/publ/Values/Value_Raw_imp.h"

namespace xeb {

class I_Database;

/// What arrays and variants share: their bytes are the binary images of other values, so they are never cut, and those
/// values are made anew from a type code whenever they are read.
class WSHARED_API Value_Container_imp : public Value_Raw_imp {
public:
    /// Bytes that nest containers deeper than this are malformed: reading, printing and comparing all recurse.
    static constexpr uint8_t kMaxDepth = 128;

    /// Whether the texts inside are single-byte, as on a client. It tells how the bytes are read, so it is set while
    /// the container holds no text.
    bool get_IsSingleByte() const { return m_isSingleByte; }
    void put_IsSingleByte(bool isSingleByte) { m_isSingleByte = isSingleByte; }

protected:
    /// The dates and times inside follow the format of `database`, which may be null and must outlive the container.
    explicit Value_Container_imp(I_Database const* database) : m_database(database) {}

    /// STRING, VARCHAR, TEXT and JSON, which have one binary image.
    static bool IsTextType(uint32_t type);

    /// The texts that a server converts for its peer: all but JSON.
    static bool IsConvertedForPeer(uint32_t type);

    /// The `xValueError` for bytes that are not what they claim to be.
    [[noreturn]] static void ThrowMalformed();

    I_Database const* get_Database() const { return m_database; }

    /// An empty value that can read the image of a `type`, or null when there is no such kind. Every text is a STRING
    /// without room, and a picture is its bytes.
    smart_ptr<I_Value> CreateInnerValue(uint32_t type, bool nullable) const;

    /// `value` itself, unless it is a text in the other form than this container's: then a copy in this form.
    smart_ptr<I_Value const> InOwnTextForm(smart_ptr<I_Value const> value) const;

    /// Whether the bytes of `other`, a container of the same kind, mean the same here.
    bool HasSameTextForm(I_Value const& other) const;

    void Store(std::string_view bytes) override;

private:
    I_Database const* m_database;
    bool m_isSingleByte = false;
    uint8_t m_depth = 1; ///< One more than that of the container that this one was read from.
};

} // namespace xeb
