// Boxed native pointers, lazy values and weak references.

#include "zelk/capi/capi_support.h"
#include "zelk/capi/pointer_with_deleter.h"
#include "zelk/core/Computed.h"
#include "zelk/objects/object_value_boxed.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/WeakRef.h"

using namespace zelk;
using namespace zelk::internal;

_zelk_object* Zelk_Boxed_New(void* pointer, Zelk_Deleter deleter) noexcept
{
    try {
        if (deleter)
            return capi_give(object_value_boxed<pointer_with_deleter>::create(pointer, deleter));
        return capi_give(object_value_boxed<void*>::create(pointer));
    } catch (...) {
        // Without a box, nobody else will free the pointer.
        if (deleter)
            deleter(&pointer);
        return nullptr;
    }
}

bool Zelk_Boxed_Check(_zelk_object* h) noexcept
{
    return capi_holds<Boxed_Generic>(h);
}

void* Zelk_Boxed_Value(_zelk_object* h) noexcept
{
    return capi_guard<void*>(nullptr, [&]() -> void* {
        auto const box = capi_cast<Boxed_Generic>(h, "Not a 'Boxed': {}.");
        if (!box)
            return nullptr;
        return object_as<object_value_boxed_base>(box.unwrap()).raw_value_pointer();
    });
}

bool Zelk_Lazy_Check(_zelk_object* h) noexcept
{
    return capi_holds<Computed_Generic>(h);
}

_zelk_object* Zelk_Lazy_Evaluate(_zelk_object* h) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&]() -> _zelk_object* {
        auto const lazy = capi_cast<Computed_Generic>(h, "Not a 'Lazy': {}.");
        if (!lazy)
            return nullptr;
        return capi_give(lazy.unwrap().evaluate());
    });
}

bool Zelk_Lazy_IsEvaluated(_zelk_object* h) noexcept
{
    return capi_guard(false, [&] {
        // Only what is no lazy value is tested for an Error: asking the state must not evaluate the value.
        auto const valueView = capi_value(h);
        Any const& value = *valueView;
        if (auto const lazy = Computed_Generic::cast(value); lazy)
            return lazy.unwrap().isEvaluated();
        if (!capi_takes_error(value))
            capi_store_message("Not a 'Lazy': {}.", value);
        return false;
    });
}

_zelk_object* Zelk_WeakRef_New(_zelk_object* target) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&] { return capi_give(make_weak_ref(*capi_value(target))); });
}

bool Zelk_WeakRef_Check(_zelk_object* h) noexcept
{
    return capi_holds<WeakRef_Generic>(h);
}

_zelk_object* Zelk_WeakRef_Resolve(_zelk_object* h) noexcept
{
    return capi_guard<_zelk_object*>(nullptr, [&]() -> _zelk_object* {
        auto const valueView = capi_value(h);
        Any const& value = *valueView;
        if (capi_takes_error(value))
            return capi_give(value);
        auto const reference = WeakRef_Generic::cast(value);
        if (!reference) {
            capi_store_message("Not a 'WeakRef': {}.", value);
            return nullptr;
        }
        return capi_give(object_as<object_value_weak_ref>(reference.unwrap()).resolve());
    });
}
