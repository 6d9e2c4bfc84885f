#pragma once

#include "XEB/publ/Core/I_Collator.h"
#include "XEB/publ/Core/RefCounted.h"

#include <unicode/ucol.h>

namespace kernel {

/// ICU's collation for one locale.
class Collator final : public xeb::RefCounted<xeb::I_Collator> {
public:
    /// A locale without rules of its own takes the language-neutral ones.
    explicit Collator(char const* locale);

    /// Copies the locale and the settings.
    Collator(Collator const& other);

    int32_t Compare(char16_t const* left, int32_t leftLength, char16_t const* right,
                    int32_t rightLength) const override;
    xeb::UColAttributeValue get_Attribute(xeb::EColAttribute attribute) const override;
    void put_Attribute(xeb::EColAttribute attribute, xeb::UColAttributeValue value) override;

private:
    icu::LocalUCollatorPointer m_collator;
};

} // namespace kernel
