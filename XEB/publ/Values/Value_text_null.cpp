/*
 * Fits the buffer of a nullable text value to the text it is to hold, instead of keeping one
 * capacity. `AllocationFor` is the rule that the base class's setters and the resizing methods
 * here share. An assignment from another type first estimates the room from the source's category,
 * then leaves the copying to the base class.
 */
#include "XEB/publ/Values/Value_text_null.h"

#include "XEB/publ/Values/TypeTable.h"
#include "XEB/publ/Values/ValueConversion.h"

#include <algorithm>

namespace xeb {

Value_text_null::Value_text_null(smart_ptr<I_Localizable> const& localizable)
    : Value_string_null(kInitialChars, localizable)
{}

smart_ptr<I_Value> Value_text_null::Clone(bool withValue) const
{
    return CompleteClone(new Value_text_null(*this), withValue);
}

uint32_t Value_text_null::get_Type() const
{
    return TypeCode::kText;
}

uint32_t Value_text_null::AllocationFor(uint64_t need) const
{
    uint32_t const allocated = get_Allocated();
    // For a need of 100 bytes, a buffer of 100 to 200 is kept, while one of 99 or 201 is replaced.
    return need <= allocated && allocated <= 2 * need ? allocated : ValueBuffer::CheckedSize(need);
}

void Value_text_null::MakeRoomForTextOf(I_Value const& source)
{
    VALUE_CATEGORY const category = source.get_Category();
    if (HasFixedWidth(category)) {
        TypeRow const* const row = FindTypeRow(source.get_Type());
        // A type without a row counts as 0, which leaves the source's own width to decide.
        MakeRoomFor(std::max(source.get_MaxChars(), row ? row->maxChars : 0));
    } else if (category == VALUE_CATEGORY::Binary) {
        // Bytes that the I/O encoding decodes go through the 8-bit setter, which makes its own room.
        if (!get_Localizable()->get_IOConverter())
            MakeRoomFor(source.get_Length() / sizeof(char16_t));
    } else if (std::optional<uint32_t> const room = RoomFor(source)) {
        MakeRoomFor(*room);
    }
}

void Value_text_null::DoAssign(I_Value const& source)
{
    // A text of this kind is copied whole, without a converter.
    if (!source.get_IsNull() && source.get_Type() != get_Type())
        MakeRoomForTextOf(source);
    Value_string_null::DoAssign(source);
}

void Value_text_null::Resize(uint32_t bytes)
{
    // The text survives if the present buffer suits `bytes`, and is discarded otherwise.
    put_Allocated(AllocationFor(bytes));
}

void Value_text_null::ResizeChars(uint32_t chars)
{
    put_Allocated(AllocationFor(BytesFor(chars)));
}

} // namespace xeb
