#pragma once

#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

/// The settings of a collator.
enum class EColAttribute : int32_t {
    kFrenchCollation,
    kAlternateHandling,
    kCaseFirst,
    kCaseLevel,
    kNormalizationMode,
    kStrength,
    kNumericCollation = 7,
};

/// Orders texts by the rules of a language. Threads may compare at once, but not while a setting changes.
class WSHARED_API I_Collator : public I_Unknown {
public:
    /// Negative, 0 or positive as `left` sorts before, with or after `right`. A length of -1 means: up to the NUL.
    virtual int32_t Compare(char16_t const* left, int32_t leftLength, char16_t const* right,
                            int32_t rightLength) const = 0;

    virtual UColAttributeValue get_Attribute(EColAttribute attribute) const = 0;

    /// A value that the attribute cannot take throws `xValueError`.
    virtual void put_Attribute(EColAttribute attribute, UColAttributeValue value) = 0;
};

} // namespace xeb
