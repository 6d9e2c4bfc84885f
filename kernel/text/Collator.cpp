/*
 * Compares text by the rules of an ICU collator and reads or changes its settings. Each object
 * owns its ICU collator, opened from a locale name or cloned, so changing a copy leaves its source
 * alone. The calls that report a status pass it to ThrowIfRefused.
 */
#include "kernel/text/Collator.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/TextView.h"
#include "kernel/text/IcuStatus.h"

namespace kernel {
namespace {

// The foundation numbers the attributes and their values as ICU does.
static_assert(static_cast<int>(xeb::EColAttribute::kStrength) == UCOL_STRENGTH);
static_assert(static_cast<int>(xeb::EColAttribute::kNumericCollation) == UCOL_NUMERIC_COLLATION);
static_assert(static_cast<int>(xeb::UColAttributeValue::kUpperFirst) == UCOL_UPPER_FIRST);

// An illegal argument is the caller's mistake and becomes a value error. Warnings pass, such as
// the one ICU gives when a locale falls back to the default rules.
void ThrowIfRefused(UErrorCode status)
{
    if (status == U_ILLEGAL_ARGUMENT_ERROR)
        throw xeb::xValueError(xeb::xValueError::kDefaultCode, "The collator has no such setting.");
    ThrowUnlessDoneOrCut(status);
}

} // namespace

Collator::Collator(char const* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator.adoptInstead(ucol_open(locale, &status));
    ThrowIfRefused(status);
}

Collator::Collator(Collator const& other) : RefCounted(other)
{
    UErrorCode status = U_ZERO_ERROR;
    m_collator.adoptInstead(ucol_clone(other.m_collator.getAlias(), &status));
    ThrowIfRefused(status);
}

int32_t Collator::Compare(char16_t const* left, int32_t leftLength, char16_t const* right, int32_t rightLength) const
{
    auto const first = xeb::ViewOf(left, leftLength);
    auto const second = xeb::ViewOf(right, rightLength);
    // ICU answers -1, 0 or 1, which is passed on unchanged.
    return ucol_strcoll(m_collator.getAlias(), first.data(), xeb::LengthOf(first), second.data(),
                        xeb::LengthOf(second));
}

xeb::UColAttributeValue Collator::get_Attribute(xeb::EColAttribute attribute) const
{
    UErrorCode status = U_ZERO_ERROR;
    auto const value = ucol_getAttribute(m_collator.getAlias(), static_cast<UColAttribute>(attribute), &status);
    ThrowIfRefused(status);
    return static_cast<xeb::UColAttributeValue>(value);
}

void Collator::put_Attribute(xeb::EColAttribute attribute, xeb::UColAttributeValue value)
{
    UErrorCode status = U_ZERO_ERROR;
    // The casts need no table because the assertions above tie the two numberings together. ICU
    // refuses a value that does not suit the attribute.
    ucol_setAttribute(m_collator.getAlias(), static_cast<UColAttribute>(attribute),
                      static_cast<UColAttributeValue>(value), &status);
    ThrowIfRefused(status);
}

} // namespace kernel
