#include "zelk/values/IntegerKinds.h"

#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_integer.h"
#include "zelk/values/RangedInteger.h"

namespace zelk {

using namespace internal;

namespace {

template <class Native>
constexpr integer_range RANGE_OF{std::numeric_limits<Native>::min(), std::numeric_limits<Native>::max()};

Type make_kind_type(type_descriptor const& kind, integer_range range, bool isSigned, int bits)
{
    Type mask = make_integer_range_type(share(class_object_of(kind)), kind.name, kind.name, range);
    set_slot_value(mask, Type::$_doc.index,
                   String("{} {}-bit integer type.").arg(isSigned ? "Signed" : "Unsigned", bits));
    auto& object = object_as<object_value_instance>(mask);
    annotation_table(object, object.slot_unsafe(Type::$_annotations.index))
        .set("@cppNativeName", String("{}int{}_t").arg(isSigned ? "" : "u", bits));
    return mask;
}

} // namespace

bool internal::is_integer_between(Any const& value, int64_t lowest, int64_t highest) noexcept
{
    auto const* integer = object_if<object_value_integer>(value);
    return integer && integer->value() >= lowest && integer->value() <= highest;
}

#define ZELK_DEFINE_INTEGER_KIND(Kind, Native)                                                                         \
    Type Kind::makeType()                                                                                              \
    {                                                                                                                  \
        return make_kind_type(descriptor, RANGE_OF<Native>, std::is_signed_v<Native>, 8 * sizeof(Native));             \
    }                                                                                                                  \
                                                                                                                       \
    Class<Kind> const& Kind::getClass()                                                                                \
    {                                                                                                                  \
        return describe_once<Kind>(                                                                                    \
            [](class_builder& type) { describe_integer_range(type, #Kind, RANGE_OF<Native>); });                       \
    }

ZELK_DEFINE_INTEGER_KIND(Int8, int8_t)
ZELK_DEFINE_INTEGER_KIND(Int16, int16_t)
ZELK_DEFINE_INTEGER_KIND(Int32, int32_t)
ZELK_DEFINE_INTEGER_KIND(Int64, int64_t)
ZELK_DEFINE_INTEGER_KIND(UInt8, uint8_t)
ZELK_DEFINE_INTEGER_KIND(UInt16, uint16_t)
ZELK_DEFINE_INTEGER_KIND(UInt32, uint32_t)
ZELK_DEFINE_INTEGER_KIND(UInt64, uint64_t)

} // namespace zelk
