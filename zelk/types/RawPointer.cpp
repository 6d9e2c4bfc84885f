/*
 * Keeps a native address in an integer object of a class of its own. That dynamic type, not the
 * number, tells a raw pointer from an ordinary integer, while the address is read through the
 * integer base.
 */
#include "zelk/types/RawPointer.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/object_value_integer.h"

namespace zelk {

using namespace internal;

namespace {

class object_value_raw_pointer final : public object_value_integer {
public:
    explicit object_value_raw_pointer(void* address) noexcept
        : object_value_integer(reinterpret_cast<intptr_t>(address), true)
    {}
};

RawPointer pointer_to(Integer const& address)
{
    // A raw pointer is handed back as the same object; the value of any other integer is taken as
    // an address.
    return is_raw_pointer(address) ? unchecked_cast<RawPointer>(address)
                                   : RawPointer(reinterpret_cast<void*>(address.value()));
}

} // namespace

Class<RawPointer> const& RawPointer::getClass()
{
    return describe_once<RawPointer>([](class_builder& type) {
        type.extends<Integer>()
            .finalized()
            .doc("Opaque non-owning native pointer.")
            .annotation("@cppNativeName", "void*")
            .override_methods<Integer>(method(Any::$__init__, [] { return RawPointer(); }).independent(),
                                       method(Any::$__init__, pointer_to, "address").independent());
    });
}

RawPointer::RawPointer() : Any(instance_ptr{new object_value_raw_pointer(nullptr)}) {}

RawPointer::RawPointer(void* address) : Any(instance_ptr{new object_value_raw_pointer(address)}) {}

void* RawPointer::toVoidPtr() const noexcept
{
    auto const* address = object_if<object_value_integer>(*this);
    // Without an integer object the answer is nullptr, just as for the null address.
    return address ? reinterpret_cast<void*>(address->value()) : nullptr;
}

bool internal::is_raw_pointer(Any const& value)
{
    // dynamic_cast passes a null pointer on, so a value that is no integer gives false.
    return dynamic_cast<object_value_raw_pointer const*>(object_if<object_value_integer>(value)) != nullptr;
}

} // namespace zelk
