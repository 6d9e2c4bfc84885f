#include "zelk/classes/I_Table.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"

namespace zelk {

Class<I_Table> const& I_Table::getClass()
{
    return describe_once<I_Table>(
        [](class_builder& type) { type.abstract().extends<I_Iterable<I_Sequence_Generic>>(); });
}

int64_t I_Table::columnCount() const
{
    return internal::property_value_cast(*this, $$columnCount).unwrap_or(Integer(0)).value();
}

Option<Integer> I_Table::columnIndex(String const& name) const
{
    auto const index = call_method(*this, $columnIndex, name);
    if (index.is_error())
        return {};
    return Integer::cast(index.unwrap());
}

Result<String> I_Table::columnName(int64_t index) const
{
    return internal::call_interface_method($columnName, *this, Integer(index));
}

Result<Type> I_Table::columnType(int64_t index) const
{
    return internal::call_interface_method($columnType, *this, Integer(index));
}

Result<Type> I_Table::columnType(String const& name) const
{
    return internal::call_interface_method($columnType, *this, name);
}

} // namespace zelk
