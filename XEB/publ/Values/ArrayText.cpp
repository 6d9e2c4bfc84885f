/*
 * Writes arrays as text through one shared call in which only the text form differs, and reads an
 * array back from JSON.
 */
#include "XEB/publ/Values/ArrayText.h"

#include "XEB/publ/Documents/Json.h"
#include "XEB/publ/Values/ValueAccess.h"
#include "XEB/publ/Values/ValueText.h"
#include "XEB/publ/Values/Value_Array_null.h"

namespace xeb {
namespace {

String ArrayIn(uint16_t form, I_Value const* array)
{
    String text;
    Value2StringAlg(TypeCode::kArray, array, form, text);
    return text;
}

} // namespace

String Array2String(I_Value const* array)
{
    return ArrayIn(TextForm::kPlain, array);
}

String Array2SQL(I_Value const* array)
{
    return ArrayIn(TextForm::kSQL, array);
}

String Array2JSON(I_Value const* array)
{
    return ArrayIn(TextForm::kJSON, array);
}

String Array2String_Bare(I_ValueArray const* array)
{
    auto const* const value = InterfaceOf<I_Value>(array);
    String const text = Array2String(value);
    // A null has no brackets, so its text is kept whole. Otherwise the first and last characters
    // go: [1,2] has 5 characters, and mid(1, 3) leaves 1,2.
    return value->get_IsNull() ? text : text.mid(1, text.length() - 2);
}

smart_ptr<I_Value> JSON2Array(String const& text, bool variantItems)
{
    Json const document(text.getBufferA(nullptr));
    return document.isValid() ? document.get_Value(variantItems) : new Value_Array_null;
}

} // namespace xeb
