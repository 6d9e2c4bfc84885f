/*
 * Gives each native integer type a class and a Type whose values are ordinary integer objects. The
 * macro writes two functions per kind: getClass() describes the class from the native range, and
 * makeType() builds the Type that matches the same range. The class reaches its Type through a
 * factory that calls the kind's getType(). The bounds test at the top serves the casts of the
 * kinds narrower than 64 bits.
 */
#include "zelk/values/IntegerKinds.h"

#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/values/RangedInteger.h"

namespace zelk {

using namespace internal;

namespace {

template <class Native>
constexpr integer_range RANGE_OF{std::numeric_limits<Native>::min(), std::numeric_limits<Native>::max()};

Type make_kind_type(type_descriptor const& kind, integer_range range, char const* doc, char const* nativeName)
{
    // The kind's name serves as the name of both the Type and its predicate, so the predicate is
    // called "UInt8" and not "[0:255]".
    Type mask = make_integer_range_type(share(class_object_of(kind)), kind.name, kind.name, range);
    set_slot_value(mask, Type::$_doc.index, String(doc));
    auto& object = object_as<object_value_instance>(mask);
    annotation_table(object, object.slot_unsafe(Type::$_annotations.index)).set("@cppNativeName", String(nativeName));
    return mask;
}

/// The type factory of a kind's class.
template <class Kind>
Type type_of_kind(Class_Generic const&)
{
    // The class argument is ignored, since the template parameter already fixes the kind.
    return Kind::getType();
}

} // namespace

// Both bounds are included: for UInt8, 0 and 255 pass while -1 and 256 fail. A value that is no
// integer object gives false. Signed comparison also serves UInt8, UInt16 and UInt32, because
// their bounds fit in int64_t.
bool internal::is_integer_between(Any const& value, int64_t lowest, int64_t highest) noexcept
{
    auto const* integer = object_if<object_value_integer>(value);
    return integer && integer->value() >= lowest && integer->value() <= highest;
}

#define ZELK_DEFINE_INTEGER_KIND(Kind, Native, doc)                                                                    \
    Type Kind::makeType()                                                                                              \
    {                                                                                                                  \
        return make_kind_type(descriptor, RANGE_OF<Native>, doc, #Native);                                             \
    }                                                                                                                  \
                                                                                                                       \
    Class<Kind> const& Kind::getClass()                                                                                \
    {                                                                                                                  \
        return describe_once<Kind>([](class_builder& type) {                                                           \
            describe_integer_range(type, #Kind, RANGE_OF<Native>).type_factory(type_of_kind<Kind>);                    \
        });                                                                                                            \
    }

// Each pair must repeat the one given to ZELK_INTEGER_KIND in the header. The cast test takes its
// bounds from there, the class and the Type from here, so a mismatch would let a cast accept
// values that the Type refuses.
ZELK_DEFINE_INTEGER_KIND(Int8, int8_t, "Signed 8-bit integer type.")
ZELK_DEFINE_INTEGER_KIND(Int16, int16_t, "Signed 16-bit integer type.")
ZELK_DEFINE_INTEGER_KIND(Int32, int32_t, "Signed 32-bit integer type.")
ZELK_DEFINE_INTEGER_KIND(Int64, int64_t, "Signed 64-bit integer type.")
ZELK_DEFINE_INTEGER_KIND(UInt8, uint8_t, "Unsigned 8-bit integer type.")
ZELK_DEFINE_INTEGER_KIND(UInt16, uint16_t, "Unsigned 16-bit integer type.")
ZELK_DEFINE_INTEGER_KIND(UInt32, uint32_t, "Unsigned 32-bit integer type.")
ZELK_DEFINE_INTEGER_KIND(UInt64, uint64_t, "Unsigned 64-bit integer type.")

} // namespace zelk
