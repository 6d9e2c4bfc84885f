/*
 * Describes the abstract class behind boxed native values and forwards assignment, swap, size and
 * address to the box object in the handle. Scripts reach these four through the independent
 * functions, which take the box as first argument and call the handle's methods. Conversion asks
 * the box for a Boolean, Integer, Float or String, and createBoxedType makes the test that tells
 * boxes of one native type from others.
 */
#include "zelk/types/Boxed_Generic.h"

#include "zelk/classes/describe.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/objects/object_value_boxed_base.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/RawPointer.h"
#include "zelk/types/type_masks.h"

#include <cstring>

namespace zelk {

using namespace internal;

namespace {

constexpr int32_t INTERNAL_IMPORTANCE = 10;

template <class T>
Any converted_or_refused(std::optional<T> const& value)
{
    // Both arms are made an Any because the conditional operator needs one common type; an empty
    // optional means that the box has no such conversion.
    return value ? Any(*value) : Any(UnsupportedConversion());
}

// Here `self` must hold a box; unlike the handle's methods, this function does not test for one.
Any try_convert_to(Boxed_Generic const& self, Class_Generic const& target)
{
    auto const& box = object_as<object_value_boxed_base>(self);
    // Classes are compared by the address of their object, so only these four themselves match; a
    // class derived from one of them ends at UnsupportedConversion.
    auto const* wanted = object_of(target);
    if (wanted == class_object_of(Boolean::descriptor))
        return converted_or_refused(box.convert_to_bool());
    if (wanted == class_object_of(Integer::descriptor))
        return converted_or_refused(box.convert_to_integer());
    if (wanted == class_object_of(Float::descriptor))
        return converted_or_refused(box.convert_to_float());
    if (wanted == class_object_of(String::descriptor))
        return converted_or_refused(box.convert_to_string());
    return UnsupportedConversion();
}

// Independent methods that take the box as their first argument.
Result<None> independent_assignFrom(Boxed_Generic const& self, Boxed_Generic const& other)
{
    return self.assignFrom(other);
}

uint64_t independent_sizeOfValue(Boxed_Generic const& self)
{
    return self.sizeOfValue();
}

Result<None> independent_swap(Boxed_Generic const& self, Boxed_Generic const& other)
{
    return self.swap(other);
}

void* independent_toRawPointerUnsafe(Boxed_Generic const& self)
{
    return self.toRawPointerUnsafe();
}

} // namespace

bool internal::is_boxed(Any const& value)
{
    return is_kind(value, ObjectType::BOXED);
}

Generic<Boxed_Generic> const& Boxed_Generic::getClass()
{
    return describe_once<Boxed_Generic>([](class_builder& type) {
        type.name("Boxed<T>")
            .extends<I_RuntimeOnly>()
            .abstract()
            .importance(INTERNAL_IMPORTANCE)
            .doc("Wrapper around of a C/C++ raw value.")
            .methods_abstract(abstract_method(Any::$__init__, "()").independent())
            .methods(
                method(Any::$__tryConvertTo__, try_convert_to),
                method($assignFrom, independent_assignFrom, "self, other")
                    .independent()
                    .doc("Copies value from another boxed value."),
                method($sizeOfValue, independent_sizeOfValue, "self")
                    .independent()
                    .doc("Returns the size in bytes of the boxed value."),
                method($swap, independent_swap, "self, other")
                    .independent()
                    .doc("Swaps value with another boxed value."),
                method($toRawPointerUnsafe, independent_toRawPointerUnsafe, "self")
                    .independent()
                    .doc("Returns a direct mutable pointer to stored value without locking or frozen-state checks."));
    });
}

Result<None> Boxed_Generic::assignFrom(Boxed_Generic const& other) const
{
    // A handle without a box gives null here and is answered like a value of another native type.
    auto* box = object_if<object_value_boxed_base>(*this);
    return box ? box->assign_value(other) : object_value_boxed_base::types_mismatch();
}

Result<None> Boxed_Generic::swap(Boxed_Generic const& other) const
{
    auto* box = object_if<object_value_boxed_base>(*this);
    return box ? box->swap_value(other) : object_value_boxed_base::types_mismatch();
}

uint64_t Boxed_Generic::sizeOfValue() const noexcept
{
    auto const* box = object_if<object_value_boxed_base>(*this);
    // Size 0 stands for a handle without a box, as a null address does in toRawPointerUnsafe.
    return box ? box->value_size() : 0;
}

void* Boxed_Generic::toRawPointerUnsafe() const noexcept
{
    auto* box = object_if<object_value_boxed_base>(*this);
    return box ? box->raw_value_pointer() : nullptr;
}

Type Boxed_Generic::createBoxedType(char const* nativeName, Class_Generic const& type, bool isConst)
{
    // The lambda keeps the pointer, not a copy of the characters, and reads the name again at each
    // match.
    return make_class_type(type, [nativeName, isConst](Any const& value) {
        Any const plain = unwrap(value);
        auto const* box = object_if<object_value_boxed_base>(plain);
        // The names are compared by their characters, since equal names may lie at different
        // addresses. Constness must agree as well: with `isConst` false, a box of a const value
        // fails even when its name is equal. It is tested first, which spares the string
        // comparison.
        return box && box->is_const_value() == isConst && std::strcmp(box->native_type_name(), nativeName) == 0;
    });
}

} // namespace zelk
