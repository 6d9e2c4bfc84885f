#pragma once

#include "zelk/objects/object_value_integer.h"

namespace zelk::internal {

/// An integer that belongs to an enum class: one of its constants, or a number without a name. It never changes.
/// A value of no class stands for an enumerated item that comes from outside, such as a database's; its class is
/// `Integer`, and it is still an `I_Enum`.
class WSHARED_API object_value_enum_value final : public object_value_integer {
public:
    /// Nothing is counted on `type`: an enum class that has been defined is never destroyed.
    object_value_enum_value(object_value_class& type, int64_t value, String const& name, String const& label);

    /// A value of no enum class.
    object_value_enum_value(int64_t value, String const& name, String const& label);

    /// The object of `value` if it is an enum value, else null.
    static object_value_enum_value const* of(Any const& value) noexcept;

    // Both are empty for a number that is no constant.
    String name() const;
    String label() const;

    object_value_class* own_class() const noexcept override { return m_class; }

private:
    void release_contents() noexcept override;

    object_value_class* const m_class;
    Any m_name;
    Any m_label;
};

} // namespace zelk::internal
