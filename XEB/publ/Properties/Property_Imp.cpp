/*
 * Gives the typed accessors of a property defaults that throw, so a subclass overrides only those
 * for the kind of value it holds. Reaching a default means that the caller used an accessor that
 * does not fit the property's type. Each one hands its name and a fixed line number to
 * ThrowWrongType, which raises an internal error.
 */
#include "XEB/publ/Properties/Property_Imp.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"

#include <string>

namespace xeb {
namespace {

/// The source position is part of the error's published text, so it is fixed.
[[noreturn]] void ThrowWrongType(char const* accessor, uint32_t line)
{
    // For get_Long this gives "xeb::Property_Imp::get_Long". The local string keeps the characters
    // behind c_str() alive during the call.
    std::string const function = std::string("xeb::") + accessor;
    ThrowInternalError(ErrorCode::kWrongCall, "XEB/publ/Properties/XEB_Property", function.c_str(), line, accessor);
}

} // namespace

bool Property_Imp::get_Boolean() const
{
    ThrowWrongType("Property_Imp::get_Boolean", 92);
}

void Property_Imp::put_Boolean(bool)
{
    ThrowWrongType("Property_Imp::put_Boolean", 104);
}

int32_t Property_Imp::get_Long() const
{
    ThrowWrongType("Property_Imp::get_Long", 69);
}

void Property_Imp::put_Long(int32_t)
{
    ThrowWrongType("Property_Imp::put_Long", 81);
}

String const& Property_Imp::get_String() const
{
    ThrowWrongType("Property_Imp::get_String", 115);
}

void Property_Imp::put_String(String const&)
{
    ThrowWrongType("Property_Imp::put_String", 135);
}

void Property_Imp::put_String(char16_t const*)
{
    ThrowWrongType("Property_Imp::put_String", 127);
}

smart_ptr<I_Unknown> Property_Imp::get_I_Unknown() const
{
    ThrowWrongType("Property_Imp::get_I_Unknown", 146);
}

void Property_Imp::put_I_Unknown(smart_ptr<I_Unknown>)
{
    ThrowWrongType("Property_Imp::put_I_Unknown", 158);
}

smart_ptr<I_PropertyContainer> Property_Imp::get_Collection() const
{
    ThrowWrongType("Property_Imp::get_Collection", 169);
}

void Property_Imp::put_Collection(smart_ptr<I_PropertyContainer>)
{
    ThrowWrongType("Property_Imp::put_Collection", 181);
}

void Property_Imp::To(I_PacketSnd* packet, bool) const
{
    // get_Type is virtual, so the number written is that of the subclass, cast to 16 bits.
    packet->put_Short(static_cast<int16_t>(get_Type()));
}

} // namespace xeb
