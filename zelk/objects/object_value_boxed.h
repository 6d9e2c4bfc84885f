/*
 * Wraps a native value of type `T` in an object. The kind of `T` picks a storage layer, that
 * layer's constants fill the static `TRAITS`, and each box refers to this record, so that code
 * which knows only the base can still compare, name and describe types. `create` makes boxes
 * without asking for their class, which `getClass` builds from the same traits on its first call.
 */
#pragma once

#include "zelk/classes/Class.h"
#include "zelk/objects/boxed_containers.h"
#include "zelk/types/Boxed_Generic.h"
#include "zelk/types/boxed_classes.h"

namespace zelk::internal {

// Used only inside `decltype`, so the body serves to name a type. A type that meets several of the
// concepts gets the first match. For `T = X const` the tests look at `X`, while the layer receives
// `X const`.
template <class T, class Value = std::remove_const_t<T>>
auto choose_boxed_layer()
{
    if constexpr (native_map<Value>)
        return std::type_identity<boxed_map<T>>();
    else if constexpr (native_set<Value>)
        return std::type_identity<boxed_set<T>>();
    else if constexpr (native_sequence<Value>)
        return std::type_identity<boxed_sequence<T>>();
    else
        return std::type_identity<boxed_storage<T>>();
}

/// The class that gives a box of `T` its operations.
template <class T>
using boxed_layer = typename decltype(choose_boxed_layer<T>())::type;

/// The object that holds a `T`.
template <class T>
class object_value_boxed final : public boxed_layer<T> {
    using Layer = boxed_layer<T>;

public:
    // The base keeps a reference to this record, so it must outlive every box.
    static constexpr boxed_traits TRAITS{.type = typeid(T),
                                         .size = sizeof(T),
                                         .is_const = std::is_const_v<T>,
                                         .is_cloneable = Layer::IS_COPYABLE,
                                         .is_sequence = native_sequence<std::remove_const_t<T>>,
                                         .elements_type = Layer::elements_type,
                                         .keys_type = Layer::keys_type,
                                         .values_type = Layer::values_type};

    /// A new box whose value is constructed in place.
    template <class... Arguments>
    static Any create(Arguments&&... arguments)
    {
        return adopt(new object_value_boxed(std::forward<Arguments>(arguments)...));
    }

    // Constness counts: a box of `int const` is no box of `int`.
    static bool is_box(Any const& value) noexcept
    {
        auto const* box = object_if<object_value_boxed_base>(value);
        return box && box->is_of(TRAITS);
    }

    static Class_Generic const& getClass()
    {
        static constinit once<Class_Generic> made;
        return made.get("Boxed", [] {
            boxed_description description = describe_boxed_type(TRAITS);
            // Without a default constructor `create<>` would not compile, so the description's
            // factory is left as it was.
            if constexpr (std::is_default_constructible_v<T>)
                description.factory = create<>;
            boxed_members<std::remove_const_t<T>>::describe(description);
            return Boxed_Generic::instantiateBoxedClass(description);
        });
    }

    static Type make_type()
    {
        return type_of_boxed(TRAITS, [] { getClass(); });
    }

    static String key() { return key_of_boxed(TRAITS); }

    Class_Generic const& boxed_class() const override { return getClass(); }

    Any clone_value() const override
    {
        // Must be `if constexpr`: this virtual function is compiled for every `T`, also for those
        // that cannot be copied.
        if constexpr (Layer::IS_COPYABLE)
            return create(this->value());
        else
            return {};
    }

private:
    template <class... Arguments>
    explicit object_value_boxed(Arguments&&... arguments) : Layer(TRAITS, std::forward<Arguments>(arguments)...)
    {}
};

} // namespace zelk::internal
