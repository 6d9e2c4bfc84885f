#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Values/I_Value.h"

namespace xeb {

/// An interval of values of one kind, ordered by their `Compare`. A null bound leaves its side
/// open. Without any bound, the range is the whole domain, or, with both flags set, empty.
/// It holds its own copies of the bounds and takes no lock.
class WSHARED_API Range : public RefCounted<I_Unknown> {
public:
    using Value = smart_ptr<I_Value const>;

    explicit Range(bool leftIncluded = false, Value const& left = nullptr, Value const& right = nullptr,
                   bool rightIncluded = false);

    Value get_LeftValue() const { return m_left; }
    Value get_RightValue() const { return m_right; }
    void put_LeftValue(Value const& value);
    void put_RightValue(Value const& value);

    bool get_IsLeftIncluded() const { return m_leftIncluded; }
    bool get_IsRightIncluded() const { return m_rightIncluded; }
    void put_IsLeftIncluded(bool included) { m_leftIncluded = included; }
    void put_IsRightIncluded(bool included) { m_rightIncluded = included; }

    /// True only for the range without bounds that has both flags set.
    bool get_IsEmpty() const { return !m_left && !m_right && m_leftIncluded && m_rightIncluded; }
    /// The type code of the bounds; 0 without any.
    uint32_t get_Type() const;
    /// Such as "[1, 5)" or "(-inf, 10]".
    String get_String() const;

    /// A null pointer lies outside every side that has a bound. The empty range includes nothing.
    bool DoesInclude(Value const& value) const;
    /// Whether both bound values of `other` lie in this range, whatever its flags say.
    bool DoesInclude(smart_ptr<Range const> const& other) const;
    /// Whether the lower bound of `other` lies on the inner side of this range's.
    bool IsLessThan(smart_ptr<Range const> const& other) const { return CheckLeft(other->m_left); }
    /// The same bounds with the same flags; the flag of an open side doesn't count.
    bool IsEqual(smart_ptr<Range const> const& other) const;

    /// A new range with both bounds converted. Throws xValueError when there is no such type.
    smart_ptr<Range> ConvertToType(uint32_t type) const;

protected:
    ~Range() override;

private:
    bool CheckLeft(Value const& value) const;
    bool CheckRight(Value const& value) const;

    Value m_left;
    Value m_right;
    bool m_leftIncluded;
    bool m_rightIncluded;
};

using ArrayOfRanges = ArrayOfSmartPtrs<smart_ptr<Range>>;

/// A new range with a reference count of 0.
WSHARED_API Range* MakeNewRange(bool leftIncluded = false, Range::Value const& left = nullptr,
                                Range::Value const& right = nullptr, bool rightIncluded = false);

} // namespace xeb
