#pragma once

#include "XEB/publ/Values/Value_string.h"

namespace xeb {

/// A TEXT value: always nullable, and never cut, since its buffer follows the text.
///
/// The buffer stays as long as it is at least the size that the text needs and at most twice that; otherwise it is
/// replaced by one of exactly that size.
class WSHARED_API Value_text_null : public Value_string_null {
public:
    static constexpr int32_t kInitialChars = 128;

    /// A null value without a buffer.
    Value_text_null() = default;

    /// A null value with room for `kInitialChars`.
    explicit Value_text_null(smart_ptr<I_Localizable> const& localizable);

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    uint32_t get_Type() const override;

    /// Prepare for a text of that size; replacing the buffer discards the present one.
    void Resize(uint32_t bytes);
    void ResizeChars(uint32_t chars);

    /// Makes room for the text of `source`, since a converter writes only where there is room. For a number, date,
    /// time or amount that is its longest text: the longer of its own most characters and its kind's longest text,
    /// which for an enumerated value is its item's number. For a text, or a variant holding one, it is its length; for
    /// bytes taken as UTF-16, their units, where bytes that the I/O encoding decodes size this value themselves. An
    /// array has no text. Keeps what fits of the present text.
    void MakeRoomForTextOf(I_Value const& source);

protected:
    uint32_t AllocationFor(uint64_t need) const override;

    /// Makes room for the text of `source` first.
    void DoAssign(I_Value const& source) override;
};

} // namespace xeb
