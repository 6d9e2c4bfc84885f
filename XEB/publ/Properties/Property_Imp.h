#pragma once

#include "XEB/publ/Core/noncopyable.h"
#include "XEB/publ/Properties/I_PropertyContainer.h"

#include <utility>

namespace xeb {

class I_PacketSnd;

/// The base of the properties: it holds the name, and refuses every accessor that a subclass doesn't override.
class WSHARED_API Property_Imp : public I_Property, public noncopyable {
public:
    explicit Property_Imp(String name) : m_name(std::move(name)) {}

    String const& get_Name() const override { return m_name; }

    bool get_Boolean() const override;
    void put_Boolean(bool) override;
    int32_t get_Long() const override;
    void put_Long(int32_t) override;
    String const& get_String() const override;
    void put_String(String const&) override;
    void put_String(char16_t const*) override;
    smart_ptr<I_Unknown> get_I_Unknown() const override;
    void put_I_Unknown(smart_ptr<I_Unknown>) override;
    smart_ptr<I_PropertyContainer> get_Collection() const override;
    void put_Collection(smart_ptr<I_PropertyContainer>) override;

    /// Writes the type. A serializable property writes its value instead, and never its name.
    virtual void To(I_PacketSnd* packet, bool) const;

private:
    String const m_name;
};

} // namespace xeb
