#pragma once

#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/type_descriptor.h"
#include "zelk/types/type_masks.h"

namespace zelk::internal {

/// The predicate of a mask that native code has made. Scripts call it as any function; the mask asks `accepts`.
class object_value_type_test final : public object_value_callable {
public:
    object_value_type_test(value_test test, enum_set<ObjectType> kinds) noexcept
        : m_kinds(kinds), m_test(std::move(test))
    {}

    /// The test of what a handle class holds, asked directly.
    explicit object_value_type_test(type_descriptor const& handle) noexcept
        : m_kinds(handle.rule.kinds), m_handle(&handle)
    {}

    bool accepts(Any const& value) const
    {
        auto const* object = object_of(value);
        if (object && m_kinds.contains(object->type()))
            return true;
        return m_handle ? handle_accepts(*m_handle, value) : m_test(value);
    }

    /// The handle class whose test this is, or null for another test.
    type_descriptor const* handle() const noexcept { return m_handle; }
    /// Whether the test takes every value of that kind.
    bool takes_kind(ObjectType kind) const noexcept { return m_kinds.contains(kind); }

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;
    Any clone() const override;

private:
    void release_contents() noexcept override;

    enum_set<ObjectType> const m_kinds;
    value_test m_test;
    type_descriptor const* m_handle = nullptr;
};

/// What the test says; a test that throws says no.
[[gnu::always_inline]] inline bool native_accepts(object_value_type_test const& test, Any const& value) noexcept
{
    try {
        return test.accepts(value);
    } catch (...) {
        return false;
    }
}

/// The native test of a mask, while its predicate is that test; a raw write of the predicate leaves it none.
inline object_value_type_test const* native_test_of(object_value_instance const& mask) noexcept
{
    // The attachment keeps the native test alive. The field is only compared with it.
    auto const* native = static_cast<object_value_type_test const*>(object_of(mask.attachment()));
    return native && native == object_of(mask.slot_unsafe(Type::$_predicate.index)) ? native : nullptr;
}

/// What `Type::matches` answers for `value` and the mask `type`, a Type. Its common yes, from a native test that takes
/// every value of the value's kind, is answered here.
inline bool matches_mask(Any const& type, Any const& value)
{
    auto const* mask = object_if<object_value_instance>(type);
    auto const* native = mask ? native_test_of(*mask) : nullptr;
    auto const* object = object_of(value);
    if (native && object && native->takes_kind(object->type())) [[likely]]
        return true;
    return borrow<Type>(type)->matches(value);
}

} // namespace zelk::internal
