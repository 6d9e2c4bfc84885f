#pragma once

#include "XEB/publ/Values/ScalarText.h"
#include "XEB/publ/Values/Value_imp.h"

#include <string_view>

namespace xeb {

/// A value whose text is short and made on demand. The text operations of `I_Value` come down to one `Print` and
/// two `Read`s, and only the `String` forms allocate.
class WSHARED_API Value_Scalar : public Value_imp {
public:
    uint32_t get_Length() const override;

    /// Where nothing is written, an integer kind returns `buffer` and the others null. A null value of an integer
    /// kind leaves the buffer untouched; of the others, it writes a terminator.
    char16_t* get_String(char16_t* buffer, int32_t maxChars) const override;
    char* get_String(char* buffer, int32_t maxChars) const override;
    String get_String(int32_t maxChars = -1) const override;

    /// The pointer forms read the text up to its terminator and do not look at `end`, so a text that goes on past
    /// `end` is read whole. When the text is refused, the value and its null state stay.
    void put_String(char const* begin, char const* end) override;
    void put_String(char16_t const* begin, char16_t const* end) override;
    void put_String(String const& text) override;

protected:
    /// The text of a value that is not null.
    virtual ShortText Print() const = 0;

    /// Sets the value from `text`, whose `data()` is null when the caller gave no text at all.
    virtual void Read(std::string_view text) = 0;
    virtual void Read(std::u16string_view text) = 0;

private:
    ShortText Text() const;

    template <class Char>
    Char* WriteText(Char* buffer, int32_t maxChars) const;
};

} // namespace xeb
