#include "zelk/brindor/Field.h"

#include "XEB/publ/Interfaces/I_Table.h"
#include "zelk/brindor/Table.h"
#include "zelk/brindor/VALUE_ACCESS.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

#include <algorithm>

namespace zelk::brindor {
namespace {

using xeb::I_Field;

void assign(Field const& self, Field const& source)
{
    auto const field = self.getFieldPtr();
    field->Assign(source.getFieldPtr().get());
}

Any value(Field const& self)
{
    return Value::toScriptValue(self.getFieldPtr()->get_Value());
}

zelk::String truncated_value(Field const& self, int64_t maxLength)
{
    auto const limit = static_cast<int32_t>(std::clamp<int64_t>(maxLength, 0, INT32_MAX));
    auto const value = self.getFieldPtr()->get_Value();
    return value ? String(value->get_String(limit)) : zelk::String();
}

constexpr auto VALUE_FOR =
    static_cast<xeb::smart_ptr<xeb::I_Value> (I_Field::*)(xeb::EValueAccess)>(&I_Field::get_Value);

} // namespace

Class<Field> const& Field::getClass()
{
    return describe_once<Field>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .doc("Interface that defines specific API to work with a field in a table.")
            .methods_abstract(abstract_method(Any::$__init__))
            .methods(method("assign", assign, "self, field").doc("Assign value of a field to this field."),
                     method("assignDefault", &I_Field::AssignDefault)
                         .doc("Set Value of Field to be equal to default value of Field."),
                     method("isNull", &I_Field::get_IsNull).doc("Returns TRUE if the field value is null."),
                     method("setBlank", &I_Field::SetBlank, "self, access_mode")
                         .defaults(VALUE_ACCESS(VALUE_ACCESS::ForUpdate))
                         .doc("Makes nullable field to be null, if a field have default value set field to default."),
                     method("setIsNull", &I_Field::put_IsNull, "self, value, access_mode")
                         .defaults(VALUE_ACCESS(VALUE_ACCESS::ForUpdate))
                         .doc("Clears the value of field."),
                     method("setValue", &I_Field::put_Value, "self, value").doc("Assigns a new value to a field."),
                     method("typeString", &I_Field::get_TypeString, "self, locale")
                         .defaults("en_US")
                         .doc("The type string of a field."),
                     method("truncatedValue", truncated_value, "self, max_length")
                         .defaults(128)
                         .doc("Returns a string preview of the field value, limited to max_length characters."),
                     method("value", value).doc("Value of field."),
                     method("value", VALUE_FOR, "self, access")
                         .doc("This method MUST be used when you want to assign a new value before Add/Update record."))
            .override_properties<I_HasName>(
                property(I_HasName::$$name).getter(&I_Field::get_Name).setter(&I_Field::put_Name))
            .properties(
                property<zelk::String>("defaultExpression")
                    .getter(&I_Field::get_DefaultExpression)
                    .setter(&I_Field::put_DefaultExpression)
                    .doc("Default expression of the field."),
                property<Value>("defaultValue")
                    .getter(&I_Field::get_DefaultValue)
                    .setter(&I_Field::put_DefaultValue)
                    .doc("Default value of the field."),
                property<UInt16>("id").getter(&I_Field::get_ID).doc("Unique ID of this field."),
                property<Boolean>("identity")
                    .getter(&I_Field::get_Identity)
                    .doc("TRUE if the field is auto-incremental"),
                property<Boolean>("indexHashed")
                    .getter(&I_Field::get_IndexHashed)
                    .setter(&I_Field::put_IndexHashed)
                    .doc("TRUE if index must be hashed."),
                property<Boolean>("isDefaultExpressionCorrect")
                    .getter(&I_Field::get_IsDefaultExpressionCorrect)
                    .doc("TRUE if default expression is correct."),
                property<Boolean>("isDirty")
                    .getter(&I_Field::get_IsDirty)
                    .setter(&I_Field::put_IsDirty)
                    .doc("TRUE if value is dirty"),
                property<Boolean>("isIndexed")
                    .getter(&I_Field::get_IsIndexed)
                    .setter(&I_Field::put_IsIndexed)
                    .doc("TRUE if the field have index."),
                property<Boolean>("isMethod")
                    .getter(&I_Field::get_IsMethod)
                    .doc("TRUE if this field is method (calculation field)."),
                property<Boolean>("isNullable")
                    .getter(&I_Field::get_IsNullable)
                    .setter(&I_Field::put_IsNullable)
                    .doc("TRUE if the field can contain a null value."),
                property<Boolean>("isTemporary")
                    .getter(&I_Field::get_IsTemporary)
                    .doc("TRUE if this field has flag temporary."),
                property<Boolean>("isUnique")
                    .getter(&I_Field::get_IsUnique)
                    .setter(&I_Field::put_IsUnique)
                    .doc("TRUE if the field must have unique values."),
                property<UInt32>("maxLength")
                    .getter(&I_Field::get_MaxLength)
                    .setter(&I_Field::put_MaxLength)
                    .doc("Number of bytes that this field takes in the table."),
                property<zelk::String>("methodText").getter(&I_Field::get_MethodText).setter(&I_Field::put_MethodText),
                property<UInt16>("originalFieldID")
                    .getter(&I_Field::get_OriginalFieldID)
                    .doc("Returns original table's field ID for cursor's field."),
                property<Int32>("originalTableID")
                    .getter(&I_Field::get_OriginalTableID)
                    .doc("Returns original table's ID for cursor's field."),
                property<UInt32>("recID").getter(&I_Field::get_RecID).doc("RecID of the current record in table."),
                property<UInt64>("size").getter(&I_Field::get_Size).doc("Size of field in bytes."),
                property<Table>("table").getter(&I_Field::get_Table).doc("Table to which belong this field."),
                property<UInt32>("type").getter(&I_Field::get_Type).doc("The type of a field."))
            .fields($_field);
    });
}

} // namespace zelk::brindor
