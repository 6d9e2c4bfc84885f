#include "XEB/publ/Values/ValueAccess.h"

#include "XEB/publ/Values/Value_string.h"

namespace xeb {

void PutText(I_Value* value, std::u16string_view units)
{
    if (auto* const text = dynamic_cast<Value_string*>(value)) {
        text->StoreInPlace(units);
    } else {
        units = units.substr(0, value->get_MaxChars());
        value->put_String(units.data(), units.data() + units.size());
    }
}

} // namespace xeb
