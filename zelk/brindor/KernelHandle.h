#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "zelk/core/handle.h"
#include "zelk/types/Boxed.h"

#include <atomic>
#include <cstring>
#include <typeinfo>

// What every handle over a kernel object shares. The instance keeps the kernel object's interface pointer in one hidden
// field, whose value is a box of `xeb::smart_ptr<Interface>`; the handle makes such an instance and takes the pointer
// back out.
//
//     class WSHARED_API Table : public virtual I_HasName, public virtual I_RuntimeOnly,
//                               public KernelHandle<Table, xeb::I_Table> {
//         ZELK_HANDLE(Table)
//         static inline constinit meta_field<Box> const $_table{"_table", 0};
//         static constexpr auto const& $_kernel = $_table;
//         ...
//     };
//
// A closure reaches the kernel object through `zelk::conversion` (see kernel_conversions.h), which maps each interface
// to its handle class with `kernel_handle_of`.

namespace zelk::brindor {

/// The handle class of a kernel interface. Each handle class specialises it.
template <class Interface>
struct kernel_handle_of;

template <class Interface>
using kernel_handle_t = typename kernel_handle_of<std::remove_const_t<Interface>>::type;

namespace binding {

/// Where a handle class keeps its box, and how a box of its native type is recognised.
struct kernel_field {
    meta_field_untyped key;
    uint32_t index;
    bool (*is_box)(Any const& value) noexcept;
    std::type_info const& native_type;
};

/// The box of `field` in `instance`: the fixed slot when it holds one, else the field's value with computed values
/// evaluated, weak references resolved and prototypes followed. Throws the Error that stands in the way.
WSHARED_API Any kernel_box(Any const& instance, kernel_field const& field);

/// The same without throwing: an empty handle where there is no box.
WSHARED_API Any kernel_box_or_none(Any const& instance, kernel_field const& field) noexcept;

/// `value`, or the first of its prototypes, that `is_box` accepts; an empty handle where there is none.
WSHARED_API Any box_along_prototypes(Any const& value, bool (*is_box)(Any const& value) noexcept);

/// A new instance of the class of `handle`, made without `__init__`, whose field holds `box`.
WSHARED_API Any make_kernel_instance(zelk::internal::type_descriptor const& handle, uint32_t index, Any box);

/// `held` as a `Wanted`, as `dynamic_cast` answers: null where it is null or its object is no `Wanted`. The answer
/// depends only on the object's dynamic type and on where `held` lies in it, which its vtable pointer names, so the
/// last vtable for which the cast needed no adjustment is remembered and answers the next such object at once. A box
/// that is assigned or swapped holds another object, and its vtable decides afresh.
template <class Wanted, class Held>
Wanted* narrow(Held* held) noexcept
{
    if (!held)
        return nullptr;
#if defined(__GXX_ABI_VERSION)
    // The vtable pointer starts every polymorphic object in this ABI.
    static std::atomic<void const*> known{nullptr};
    void const* vtable = nullptr;
    std::memcpy(&vtable, static_cast<void const*>(held), sizeof vtable);
    if (vtable == known.load(std::memory_order_relaxed))
        return static_cast<Wanted*>(held);
    Wanted* const found = dynamic_cast<Wanted*>(held);
    if (found && found == static_cast<Wanted*>(held))
        known.store(vtable, std::memory_order_relaxed);
    return found;
#else
    return dynamic_cast<Wanted*>(held);
#endif
}

/// Throws the Error "Empty pointer.".
[[noreturn]] WSHARED_API void throw_empty_pointer();

/// Throws the cast Error that names `wanted` and `box`, a box whose kernel object lacks that interface.
[[noreturn]] WSHARED_API void throw_not_of(std::type_info const& wanted, Any const& box);

} // namespace binding

/// The members that `Derived`, the handle class of the kernel interface `Interface`, has over its instances.
/// `Derived` declares its field as a `meta_field<Box>` with a fixed index, names it `$_kernel`, and has no data of its
/// own. A handle whose interface extends another may keep its pointer in the box of that other one, `Stored`, and so
/// share its parent handle's field: the box then serves both, and its pointer is taken as an `Interface` only after a
/// checked conversion, so that a box of a kernel object without it is refused.
template <class Derived, class Interface, class Stored = Interface>
class KernelHandle {
    static_assert(std::is_base_of_v<Stored, Interface>);

public:
    using interface_type = Interface;
    using Box = Boxed<xeb::smart_ptr<Stored>>;
    using BoxObject = zelk::internal::object_value_boxed<xeb::smart_ptr<Stored>>;

    /// The boxed pointer, with a reference of its own. An empty box throws the Error "Empty pointer.".
    xeb::smart_ptr<Interface> pointer() const
    {
        auto pointer = boxed_pointer();
        if (!pointer)
            binding::throw_empty_pointer();
        return pointer;
    }

    /// The boxed pointer, which may be null. Throws when the instance holds no box, or one whose kernel object is no
    /// `Interface`.
    xeb::smart_ptr<Interface> boxed_pointer() const
    {
        Any const box = binding::kernel_box(self(), kernelField());
        xeb::smart_ptr<Stored> held = open(box);
        xeb::smart_ptr<Interface> pointer = narrowed(held);
        if (held && !pointer)
            binding::throw_not_of(typeid(xeb::smart_ptr<Interface>), box);
        return pointer;
    }

    /// The same without throwing: null where there is no box, it is empty or its kernel object is no `Interface`.
    xeb::smart_ptr<Interface> pointer_or_null() const noexcept
    {
        Any const box = binding::kernel_box_or_none(self(), kernelField());
        return zelk::internal::object_of(box) ? narrowed(open(box)) : nullptr;
    }

    operator xeb::smart_ptr<Interface>() const { return pointer(); }
    operator xeb::smart_ptr<Interface const>() const { return pointer(); }
    /// Borrowed: valid while the instance holds the kernel object.
    operator Interface*() const { return pointer().get(); }
    operator Interface const*() const { return pointer().get(); }

protected:
    /// The initialiser of `Any` for a new instance that boxes `pointer`: one of `Derived`, or of `Instance`, a class
    /// derived from it that keeps its box in the same field. A handle whose kernel object decides its class picks it
    /// here.
    template <class Instance = Derived>
    static Any boxing(xeb::smart_ptr<Interface> pointer)
    {
        Instance::getClass();
        return binding::make_kernel_instance(Instance::descriptor, Derived::$_kernel.index,
                                             Box(xeb::smart_ptr<Stored>(std::move(pointer))));
    }

private:
    static binding::kernel_field const& kernelField() noexcept
    {
        static binding::kernel_field const made{Derived::$_kernel, Derived::$_kernel.index, BoxObject::is_box,
                                                typeid(xeb::smart_ptr<Stored>)};
        return made;
    }

    static xeb::smart_ptr<Stored> open(Any const& box) { return zelk::internal::object_as<BoxObject>(box).value(); }

    /// `held` as an `Interface`: null where it is null or its kernel object has no such interface.
    static xeb::smart_ptr<Interface> narrowed(xeb::smart_ptr<Stored> held) noexcept
    {
        if constexpr (std::is_same_v<Stored, Interface>)
            return held;
        else
            return xeb::smart_ptr<Interface>(binding::narrow<Interface>(held.get()));
    }

    Any const& self() const noexcept { return static_cast<Derived const&>(*this); }
};

} // namespace zelk::brindor
