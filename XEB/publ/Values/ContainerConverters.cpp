/*
 * Copies values between the text, binary, JSON and array kinds. Text ends at its first zero unit
 * and bytes are cut to the room of the target, so a caller that needs the whole result goes
 * through ConvertWhole, which makes that room before it fills the target.
 */
#include "XEB/publ/Values/ContainerConverters.h"

#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/ValueAccess.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/ValueText.h"
#include "XEB/publ/Values/Value_JSON_null.h"

#include <algorithm>

namespace xeb {
namespace {

void PutUnits(std::u16string_view units, I_Value& target)
{
    // An empty view may carry a null pointer, so a literal takes its place. Without a zero unit,
    // find gives npos and substr keeps the whole text.
    PutText(&target, units.empty() ? u"" : units.substr(0, units.find(u'\0')));
}

} // namespace

void Convert_str_str(I_Value const* source, I_Value* target)
{
    auto const* const text = dynamic_cast<Value_string const*>(source);
    // Single-byte text has to pass through get_String to become UTF-16; the bytes of other sources
    // are viewed as UTF-16 units directly.
    if (text && text->get_IsSingleByte())
        PutUnits(text->get_String(-1).view(), *target);
    else
        PutUnits(AsUnits(BytesOf(*source)), *target);
}

void ConvertBinaryToText(I_Value const* source, I_Value* target)
{
    auto const* const text = dynamic_cast<Value_string const*>(target);
    std::string_view const bytes = BytesOf(*source);
    if (bytes.empty() || (text && !text->get_Localizable()->get_IOConverter()))
        Convert_str_str(source, target);
    else
        target->put_String(bytes.data(), bytes.data() + bytes.size());
}

void ConvertBinaryToBinary(I_Value const* source, I_Value* target)
{
    if (source == target)
        return;
    // copy stops at the smaller of the two sizes and returns what it copied: 10 bytes into room
    // for 4 give a length of 4.
    size_t const count = BytesOf(*source).copy(const_cast<char*>(target->begin()), target->get_Allocated());
    target->put_ByteLength(static_cast<uint32_t>(count));
}

void ConvertTextToJSON(I_Value const* source, I_Value* target)
{
    String text = source->get_String(-1);
    // A JSON source is taken over without a check. Text that fails the check is dropped and
    // written anew from the source, so abc becomes "abc".
    if (source->get_Type() != TypeCode::kJSON && !Value_JSON_null::CheckIsValid(text))
        Value2StringAlg(source->get_Type(), source, TextForm::kJSON, text.clear());
    target->put_String(text);
}

void ConvertArrayToArray(I_Value const* source, I_Value* target)
{
    auto const* const from = InterfaceOf<I_ValueArray>(source);
    auto* const to = InterfaceOf<I_ValueArray>(target);

    if (to->get_ItemsType() == TypeCode::kEmpty) {
        // A size that the target already has is kept, even while its item type is still open.
        if (to->get_DimSize() == 0)
            to->put_DimSize(from->get_DimSize());
        if (from->get_ItemsType() == TypeCode::kEmpty)
            return;
        to->put_ItemsType(from->get_ItemsType());
    }

    // The items are converted aside, so that one that is refused leaves the target as it was.
    smart_ptr<I_Value> const converted = target->Clone(false);
    auto const items = query_interface<I_ValueArray>(converted);
    converted->put_IsNull(false);
    // Positions count from 1. With 5 source items and a target of 3, the first 3 are converted;
    // the other way round, the last 2 of the target are not written here.
    for (uint32_t index = 0; index < std::min(from->get_DimSize(), to->get_DimSize()); ++index)
        items->put_ValueAt(index + 1, from->get_ValueAt(index + 1));
    target->Assign(*converted);
}

bool ConvertWhole(I_Value const& source, I_Value& target)
{
    if (target.get_Category() == VALUE_CATEGORY::String) {
        // The length is known only after the conversion, so a separate text takes the result
        // first. If that fails, the target has not been touched.
        Value_text_null text;
        text.MakeRoomForTextOf(source);
        if (!ConvertValue(&source, &text))
            return false;
        // The extra unit is room for the closing zero: abc takes 6 bytes and gets 8.
        target.put_Allocated(text.get_ByteLength() + sizeof(char16_t));
        Convert_str_str(&text, &target);
        target.put_IsNull(false);
        return true;
    }

    if (target.get_Category() == VALUE_CATEGORY::Binary)
        target.put_Allocated(source.get_ByteLength());
    if (!ConvertValue(&source, &target))
        return false;
    target.put_IsNull(false);
    return true;
}

} // namespace xeb
