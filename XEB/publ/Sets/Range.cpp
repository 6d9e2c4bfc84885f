#include "XEB/publ/Sets/Range.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Values/ValueConversion.h"

namespace xeb {
namespace {

Range::Value CopyOf(Range::Value const& value)
{
    return value ? value->Clone(true) : nullptr;
}

Range::Value Converted(Range::Value const& value, uint32_t type)
{
    if (!value)
        return nullptr;
    // A bound that vanished would silently open its side.
    Range::Value converted = ConvertValue(*value, type);
    if (!converted)
        throw xValueError();
    return converted;
}

bool IsSideEqual(Range::Value const& a, bool aIncluded, Range::Value const& b, bool bIncluded)
{
    if (!a || !b)
        return !a && !b;
    return aIncluded == bIncluded && a->Compare(*b) == 0;
}

} // namespace

Range::Range(bool leftIncluded, Value const& left, Value const& right, bool rightIncluded)
    : mLeft(CopyOf(left)), mRight(CopyOf(right)), mLeftIncluded(leftIncluded), mRightIncluded(rightIncluded)
{}

Range::~Range() = default;

void Range::put_LeftValue(Value const& value)
{
    mLeft = CopyOf(value);
}

void Range::put_RightValue(Value const& value)
{
    mRight = CopyOf(value);
}

uint32_t Range::get_Type() const
{
    Value const& bound = mLeft ? mLeft : mRight;
    return bound ? bound->get_Type() : 0;
}

String Range::get_String() const
{
    String text(mLeftIncluded ? "[" : "(");
    text << (mLeft ? mLeft->get_String() : "-inf") << ", " << (mRight ? mRight->get_String() : "+inf");
    text << (mRightIncluded ? "]" : ")");
    return text;
}

bool Range::CheckLeft(Value const& value) const
{
    if (!mLeft || !value)
        return !mLeft;
    int32_t const order = mLeft->Compare(*value);
    return order == 0 ? mLeftIncluded : order < 0;
}

bool Range::CheckRight(Value const& value) const
{
    if (!mRight || !value)
        return !mRight;
    int32_t const order = mRight->Compare(*value);
    return order == 0 ? mRightIncluded : order > 0;
}

bool Range::DoesInclude(Value const& value) const
{
    return !get_IsEmpty() && CheckLeft(value) && CheckRight(value);
}

bool Range::DoesInclude(smart_ptr<Range const> const& other) const
{
    return !get_IsEmpty() && CheckLeft(other->mLeft) && CheckRight(other->mRight);
}

bool Range::IsEqual(smart_ptr<Range const> const& other) const
{
    return get_IsEmpty() == other->get_IsEmpty() &&
           IsSideEqual(mLeft, mLeftIncluded, other->mLeft, other->mLeftIncluded) &&
           IsSideEqual(mRight, mRightIncluded, other->mRight, other->mRightIncluded);
}

smart_ptr<Range> Range::ConvertToType(uint32_t type) const
{
    return MakeNewRange(mLeftIncluded, Converted(mLeft, type), Converted(mRight, type), mRightIncluded);
}

Range* MakeNewRange(bool leftIncluded, Range::Value const& left, Range::Value const& right, bool rightIncluded)
{
    return new Range(leftIncluded, left, right, rightIncluded);
}

} // namespace xeb
