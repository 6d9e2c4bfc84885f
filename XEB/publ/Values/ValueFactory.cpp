#include "XEB/publ/Values/ValueFactory.h"

#include "XEB/publ/Values/TypeTable.h"

#include <array>
#include <unordered_map>

namespace xeb {
namespace {

/// The creators of the standard codes, which are found without hashing, and those of the others.
constinit std::array<ValueCreator, TypeCode::kStandardCount> gStandardCreators{};

std::unordered_map<uint32_t, ValueCreator>& OtherCreators()
{
    static auto& creators = *new std::unordered_map<uint32_t, ValueCreator>;
    return creators;
}

ValueCreator FindCreator(uint32_t code)
{
    if (code < TypeCode::kStandardCount)
        return gStandardCreators[code];
    auto const found = OtherCreators().find(code);
    return found == OtherCreators().end() ? nullptr : found->second;
}

} // namespace

bool RegisterValue(uint32_t code, ValueCreator creator)
{
    if (!creator || FindCreator(code))
        return false;
    (code < TypeCode::kStandardCount ? gStandardCreators[code] : OtherCreators()[code]) = creator;
    return true;
}

namespace internal {

void RegisterStandardValues()
{
    for (TypeRow const& row : kTypeTable)
        RegisterValue(row.code, row.creator);
}

I_Value* CreateValue(uint32_t code, uint16_t flags, void* parameter1, void* parameter2, bool remote)
{
    ValueCreator const creator = FindCreator(code);
    I_Value* const value = creator ? creator((flags & kValueNullable) != 0, parameter1, parameter2) : nullptr;
    if (value && remote)
        value->put_IsRemote(true);
    return value;
}

I_Value* CreateValue_String(uint16_t flags, int32_t maxChars, smart_ptr<I_Localizable> const& localizable, bool remote)
{
    return CreateValue(TypeCode::kString, flags, &maxChars, localizable.get(), remote);
}

I_Value* CreateValue_VarChar(uint16_t flags, int32_t maxChars, smart_ptr<I_Localizable> const& localizable, bool remote)
{
    return CreateValue(TypeCode::kVarChar, flags, &maxChars, localizable.get(), remote);
}

I_Value* CreateValue_Text(uint16_t flags, smart_ptr<I_Localizable> const& localizable, bool remote)
{
    return CreateValue(TypeCode::kText, flags, nullptr, localizable.get(), remote);
}

I_Value* CreateValue_JSON(uint16_t flags, smart_ptr<I_Localizable> const& localizable, bool remote)
{
    return CreateValue(TypeCode::kJSON, flags, nullptr, localizable.get(), remote);
}

} // namespace internal
} // namespace xeb
