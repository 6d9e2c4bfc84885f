#pragma once

#include "XEB/publ/Values/Value_imp.h"

namespace xeb {

/// The nullable form of the kind `Plain`, a subclass of `Value_imp`, with the same constructors. A new value is
/// null unless its constructor gives it content.
template <class Plain>
class WSHARED_API Value_Nullable : public Plain {
public:
    using Plain::Plain;

    Value_Nullable() = default;

    /// Takes the content, the parameters and the null state of `other`.
    explicit Value_Nullable(Plain const& other) : Plain(other) { this->put_IsNull(other.get_IsNull()); }
    Value_Nullable(Value_Nullable const& other) : Value_Nullable(static_cast<Plain const&>(other)) {}

    smart_ptr<I_Value> Clone(bool withValue = true) const override
    {
        return this->CompleteClone(new Value_Nullable(*this), withValue);
    }

    bool get_IsNullable() const override { return true; }
    bool get_IsNull() const override { return this->IsMarkedNull(); }
};

} // namespace xeb
