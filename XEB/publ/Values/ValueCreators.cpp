#include "XEB/publ/Values/ValueCreators.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "XEB/publ/Values/Value_Approximate_Imp.h"
#include "XEB/publ/Values/Value_Array_null.h"
#include "XEB/publ/Values/Value_JSON_null.h"
#include "XEB/publ/Values/Value_Raw.h"
#include "XEB/publ/Values/Value_Variant_null.h"
#include "XEB/publ/Values/Value_date.h"
#include "XEB/publ/Values/Value_datetime.h"
#include "XEB/publ/Values/Value_enum.h"
#include "XEB/publ/Values/Value_money.h"
#include "XEB/publ/Values/Value_time.h"

namespace xeb {
namespace {

constexpr int32_t kDefaultStringChars = 20;
constexpr int32_t kDefaultVarCharChars = 2044;
constexpr uint32_t kDefaultBinaryCapacity = 20;

/// What a record holds of a FIXEDBINARY value beside its bytes.
constexpr uint32_t kFixedBinaryExtraStorage = 2;

template <class Plain, class... Arguments>
I_Value* Create(bool nullable, Arguments const&... arguments)
{
    if (nullable)
        return new Value_Nullable<Plain>(arguments...);
    return new Plain(arguments...);
}

/// The number that `parameter` points to, or `fallback` when it is null.
template <class Number>
Number ParameterOr(void const* parameter, Number fallback)
{
    return parameter ? LoadNumber<Number>(parameter) : fallback;
}

template <class Plain>
I_Value* CreateApproximate(bool nullable, void const* precision, void const* scale)
{
    return Create<Plain>(nullable, ParameterOr(precision, Plain::kDefaultPrecision),
                         ParameterOr(scale, Plain::kDefaultScale));
}

} // namespace

I_Value* CreateValueBoolean(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kBoolean>>(nullable);
}

I_Value* CreateValueByte(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kByte>>(nullable);
}

I_Value* CreateValueShort(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kShort>>(nullable);
}

I_Value* CreateValueUShort(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kUShort>>(nullable);
}

I_Value* CreateValueMedium(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kMedium>>(nullable);
}

I_Value* CreateValueUMedium(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kUMedium>>(nullable);
}

I_Value* CreateValueLong(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kLong>>(nullable);
}

I_Value* CreateValueULong(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kULong>>(nullable);
}

I_Value* CreateValueLLong(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kLLong>>(nullable);
}

I_Value* CreateValueULLong(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kULLong>>(nullable);
}

I_Value* CreateValueObjectPtr(bool nullable, void*, void*)
{
    return Create<Value_Numeric<TypeCode::kObjectPtr>>(nullable);
}

I_Value* CreateValueMoney(bool nullable, void*, void*)
{
    return Create<Value_money>(nullable);
}

I_Value* CreateValueBLOB(bool, void*, void*)
{
    return CreateValueULong(true);
}

I_Value* CreateValueFloat(bool nullable, void* precision, void* scale)
{
    return CreateApproximate<Value_float>(nullable, precision, scale);
}

I_Value* CreateValueDouble(bool nullable, void* precision, void* scale)
{
    return CreateApproximate<Value_double>(nullable, precision, scale);
}

I_Value* CreateValueDate(bool nullable, void* database, void*)
{
    return Create<Value_date>(nullable, static_cast<I_Database const*>(database));
}

I_Value* CreateValueTime(bool nullable, void* database, void*)
{
    return Create<Value_time>(nullable, static_cast<I_Database const*>(database));
}

I_Value* CreateValueDateTime(bool nullable, void* database, void*)
{
    return Create<Value_datetime>(nullable, static_cast<I_Database const*>(database));
}

I_Value* CreateValueVariant(bool nullable, void* database, void*)
{
    auto const* const owner = static_cast<I_Database const*>(database);
    return nullable ? new Value_Variant_null(owner) : new Value_Variant(owner);
}

I_Value* CreateValueArray(bool nullable, void* database, void*)
{
    auto const* const owner = static_cast<I_Database const*>(database);
    return nullable ? new Value_Array_null(owner) : new Value_Array(owner);
}

I_Value* CreateValueString(bool nullable, void* maxChars, void* localizable)
{
    return Create<Value_string>(nullable, ParameterOr(maxChars, kDefaultStringChars),
                                static_cast<I_Localizable*>(localizable));
}

I_Value* CreateValueVarChar(bool nullable, void* maxChars, void* localizable)
{
    return Create<Value_string>(nullable, ParameterOr(maxChars, kDefaultVarCharChars),
                                static_cast<I_Localizable*>(localizable));
}

I_Value* CreateValueText(bool, void* chars, void* localizable)
{
    auto text = std::make_unique<Value_text_null>(static_cast<I_Localizable*>(localizable));
    if (chars)
        text->ResizeChars(LoadNumber<uint32_t>(chars));
    return text.release();
}

I_Value* CreateValueJSON(bool, void*, void* localizable)
{
    return new Value_JSON_null(static_cast<I_Localizable*>(localizable));
}

I_Value* CreateValueFixedBinary(bool nullable, void* capacity, void*)
{
    return Create<Value_Raw_T<TypeCode::kFixedBinary>>(nullable, ParameterOr(capacity, kDefaultBinaryCapacity),
                                                       kFixedBinaryExtraStorage);
}

I_Value* CreateValueVarBinary(bool nullable, void* capacity, void*)
{
    return Create<Value_Raw_T<TypeCode::kVarBinary>>(nullable, ParameterOr(capacity, kDefaultBinaryCapacity));
}

I_Value* CreateValueJSONB(bool, void*, void*)
{
    return new Value_Raw_Null_T<TypeCode::kJSONB>;
}

I_Value* internal::CreateValue_Enum(smart_ptr<I_Type_Enumerated> const& type, uint16_t flags, bool remote)
{
    uint16_t const maxItem = type ? type->get_MaxItemValue() : 0;
    if (maxItem != UINT8_MAX && maxItem != UINT16_MAX)
        throw xFeatureError(xFeatureError::kDefaultCode, "Not enum8 or enum16");

    bool const nullable = (flags & kValueNullable) != 0;
    I_Value* const value = maxItem == UINT8_MAX ? Create<Value_enum<TypeCode::kEnum8>>(nullable, type)
                                                : Create<Value_enum<TypeCode::kEnum16>>(nullable, type);
    value->put_IsRemote(remote);
    return value;
}

} // namespace xeb
