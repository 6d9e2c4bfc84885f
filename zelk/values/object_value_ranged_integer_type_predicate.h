#pragma once

#include "zelk/objects/object_value_callable.h"
#include "zelk/values/integer_range.h"

namespace zelk {

/// The predicate of an integer kind or a ranged integer: a function that tests one value against a range.
class WSHARED_API object_value_ranged_integer_type_predicate final : public internal::object_value_callable {
public:
    explicit object_value_ranged_integer_type_predicate(internal::integer_range range) noexcept : m_range(range) {}

    internal::integer_range range() const noexcept { return m_range; }

    Any call(internal::Arguments arguments) const override;
    int32_t parameter_count() const override { return 1; }
    Type result_type() const override;
    internal::any_vector generate_signature(internal::any_vector* names) const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override;

private:
    internal::integer_range const m_range;
};

} // namespace zelk
