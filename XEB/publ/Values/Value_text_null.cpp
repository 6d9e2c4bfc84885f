#include "XEB/publ/Values/Value_text_null.h"

#include "XEB/publ/Values/TypeTable.h"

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
    return need <= allocated && allocated <= 2 * need ? allocated : ValueBuffer::CheckedSize(need);
}

void Value_text_null::MakeRoomForTextOf(I_Value const& source)
{
    if (!HasFixedWidth(source.get_Category()))
        return;
    TypeRow const* const row = FindTypeRow(source.get_Type());
    MakeRoomFor(std::max(source.get_MaxChars(), row ? row->maxChars : 0));
}

void Value_text_null::DoAssign(I_Value const& source)
{
    if (!source.get_IsNull())
        MakeRoomForTextOf(source);
    Value_string_null::DoAssign(source);
}

void Value_text_null::Resize(uint32_t bytes)
{
    put_Allocated(AllocationFor(bytes));
}

void Value_text_null::ResizeChars(uint32_t chars)
{
    put_Allocated(AllocationFor(BytesFor(chars)));
}

} // namespace xeb
