/*
 * Copies the fields of a table and the values of its current record to another table, and collects
 * a record's values for reading. Values are matched by field position and not by name, so
 * CopyCurrentRecord needs a target whose fields stand in the order of the source, as
 * CopyFieldStructure creates them in an empty table. BLOB types travel as bytes through a buffer,
 * other types as an I_Value.
 */
#include "XEB/publ/Services/FieldCopying.h"

#include "XEB/publ/Properties/NamedProperties.h"
#include "XEB/publ/Properties/PropertyContainer.h"
#include "XEB/publ/Services/BlobData.h"

namespace xeb {

namespace {

smart_ptr<I_PropertyContainer> PropertiesOfStoredCopy(I_Field const& field)
{
    // A new container is filled, so the removals below leave the field's own container as it is.
    auto properties = make_smart<PropertyContainer>();
    if (auto const original = field.get_Properties()) {
        for (uint32_t position = 1; position <= original->get_Count(); ++position)
            properties->Add(original->get_Property(position));
    }
    if (field.get_IsMethod()) {
        properties->Remove(u"METHOD_TEXT");
        properties->Remove(u"METHOD_TREE");
    }
    properties->Add(make_smart<Prop_MaxLen>(field.get_MaxLength()));
    return properties;
}

void CopyBlob(I_Field& source, I_Field& target)
{
    // This object owns the buffer that the span points into, so it has to live until the write is
    // done.
    internal::BlobData data;
    std::span<char const> bytes;
    try {
        if (!source.get_IsNull())
            bytes = data.Read(source);
    } catch (...) {
        // One damaged BLOB does not stop the rest of a table from being rescued.
        return;
    }
    // For a null source the span is still empty, and this writes 0 bytes. The call stands outside
    // the try block, so only failures to read are swallowed.
    internal::BlobOf(target)->WriteData(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

} // namespace

void CopyFieldStructure(smart_ptr<I_Table> source, smart_ptr<I_Table> target)
{
    uint16_t const fieldCount = source->get_FieldCount();
    for (uint16_t index = 0; index < fieldCount; ++index) {
        // The loop counts from 0 and get_Field from 1, so index 0 stands for field 1.
        auto const field = source->get_Field(index + 1);
        uint16_t const flags = field->get_IsNullable() ? FieldFlags::kNullable : FieldFlags::kNone;
        target->CreateField(field->get_Name(), field->get_Type(), flags, PropertiesOfStoredCopy(*field));
    }
}

void CopyCurrentRecord(uint16_t fieldCount, smart_ptr<I_Table> source, smart_ptr<I_Table> target)
{
    for (uint16_t index = 0; index < fieldCount; ++index) {
        // Both the identity test and the type come from the target's field, so the target decides
        // what is skipped and how a value is copied.
        if (auto const field = target->get_Field(index + 1); !field->get_Identity())
            Clone_Current_Value(field->get_Type(), source->get_Field(index + 1), field);
    }
}

void Clone_Current_Value(uint32_t type, smart_ptr<I_Field> source, smart_ptr<I_Field> target)
{
    if (internal::IsBlobType(type))
        CopyBlob(*source, *target);
    else
        target->put_Value(source->get_Value());
}

smart_ptr<ArrayOfValues> GetNotBLOBValues(smart_ptr<I_Table> table)
{
    uint16_t const fieldCount = table->get_FieldCount();
    if (fieldCount == 0)
        return nullptr;

    auto values = make_smart<ArrayOfValues>();
    for (uint16_t index = 0; index < fieldCount; ++index) {
        // A field that is left out still adds a null, so items keep the positions of their fields:
        // with a BLOB as the second of three fields, the array holds a value, null and a value.
        auto const field = table->get_Field(index + 1);
        bool const isLeftOut = field->get_Type() == TypeCode::kBLOB || field->get_Type() == TypeCode::kPicture;
        // Asking for the writable value would make the field dirty, and a computed field has none.
        values->AddItem(isLeftOut ? nullptr : const_cast<I_Value*>(field->get_Value().get()));
    }
    return values;
}

smart_ptr<ArrayOfSerializables> GetSerializables(smart_ptr<ArrayOfValues> values)
{
    if (!values || values->get_IsEmpty())
        return nullptr;

    auto serializables = make_smart<ArrayOfSerializables>();
    // Each value adds one item, even if null, so both arrays have the same positions.
    for (smart_ptr<I_Value> const& value : *values)
        serializables->AddItem(query_interface<I_Serializable>(value));
    return serializables;
}

} // namespace xeb
