#pragma once

#include "XEB/publ/Interfaces/I_Field.h"
#include "XEB/publ/Interfaces/I_FldBlob.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/FieldBuffer.h"
#include "kernel/sqlite/Part.h"
#include "kernel/sqlite/Schema.h"

namespace kernel::sqlite {

/// What a field tells of itself.
struct FieldInfo {
    bool operator==(FieldInfo const&) const = default;

    std::string name;
    FieldType type = {};
    bool isNullable = true;
    bool isSerial = false;
    bool isIndexed = false;
    bool isUnique = false;
    bool isHashed = false;
    std::string defaultExpression = {};
    std::string method = {};
    uint16_t id = 0;

    /// The table's field that this is or shows; all 0 for an expression.
    Catalogue::Id originTable = 0;
    Catalogue::Id originEntry = 0;
    uint16_t originId = 0;
};

/// A column with the value that is to be written to it.
struct Assignment {
    std::string column;
    Datum value;
};

/// What the fields of tables and cursors share: everything but changes to the schema, which are refused here.
class Field : public Part<I_Field, I_FldBlob> {
public:
    Field(Schema& schema, I_Table& table, FieldInfo info);

    FieldInfo const& info() const { return m_info; }
    FieldBuffer& buffer() const { return m_buffer; }
    /// Null when the field has no default.
    Datum EvaluateDefault() const;
    /// Whether a new record or, with `onlyDirty`, an update takes the buffer's content.
    bool IsToBeWritten(bool onlyDirty) const;
    /// The buffer's content, for writing to a record. Throws `xFieldError` when it is longer than the field allows.
    Datum CheckedContent() const;

    /// Only a BLOB or picture field has `I_FldBlob`.
    void* QueryInterface(uint32_t id) const override;

    bool get_IndexHashed() const override { return Ask(&FieldInfo::isHashed); }
    smart_ptr<I_Value const> get_DefaultValue() const override;
    String const& get_DefaultExpression() const override;
    uint16_t get_ID() const override { return Ask(&FieldInfo::id); }
    bool get_IsMethod() const override { return !Ask(&FieldInfo::method).empty(); }
    bool get_IsTemporary() const override { return get_Table()->get_IsTemporary(); }
    uint32_t get_MaxLength() const override;
    String const& get_MethodText() const override;
    String const& get_Name() const override;
    uint32_t get_RecID() const override { return get_Table()->get_RecID(); }
    smart_ptr<I_Table> get_Table() const override;
    uint32_t get_Type() const override { return Ask(&FieldInfo::type).code; }
    String get_TypeString(char const* locale) const override;
    smart_ptr<I_PropertyContainer> get_Properties() const override;
    bool get_IsNullable() const override { return Ask(&FieldInfo::isNullable); }
    bool get_IsIndexed() const override { return Ask(&FieldInfo::isIndexed); }
    bool get_IsUnique() const override { return Ask(&FieldInfo::isUnique); }
    bool get_Identity() const override { return Ask(&FieldInfo::isSerial); }
    uint16_t get_OriginalFieldID() const override { return Ask(&FieldInfo::originId); }
    int32_t get_OriginalTableID() const override { return Ask(&FieldInfo::originTable); }
    bool get_IsDefaultExpressionCorrect() const override;

    void put_IndexHashed(bool) override { RefuseSchemaChange(); }
    void put_DefaultValue(smart_ptr<I_Value const>) override { RefuseSchemaChange(); }
    void put_DefaultExpression(String const&) override { RefuseSchemaChange(); }
    bool put_MaxLength(uint32_t) override { RefuseSchemaChange(); }
    void put_MethodText(String const&) override { RefuseSchemaChange(); }
    void put_Name(String const&) override { RefuseSchemaChange(); }
    void put_IsNullable(bool) override { RefuseSchemaChange(); }
    void put_IsIndexed(bool) override { RefuseSchemaChange(); }
    void put_IsUnique(bool) override { RefuseSchemaChange(); }

    bool get_IsNull() const override;
    void put_IsNull(bool null, EValueAccess access) override;
    smart_ptr<I_Value> get_Value(EValueAccess access) override;
    smart_ptr<I_Value const> get_Value() const override;
    void put_Value(smart_ptr<I_Value const> value) override;
    bool get_IsDirty() const override;
    void put_IsDirty(bool dirty) override;
    void Assign(I_Field* source) override;
    void AssignDefault() override;
    void SetBlank(EValueAccess access) override;

    uint32_t get_DataSize() const override;
    uint32_t ReadData(void* buffer, uint32_t size) const override;
    void WriteData(void const* data, uint32_t size) override;

    [[noreturn]] static void RefuseSchemaChange() { Refuse("changes to the schema through a cursor"); }

protected:
    /// Locks the database, and makes sure that the field can be used.
    virtual Schema::Lock Access() const = 0;
    /// The name, read under no lock: for a field that is described only once.
    String const& FixedName() const { return m_name; }
    void Describe(FieldInfo info);
    /// Puts what `SetBlank` does into the buffer. The database is locked.
    void Blank();

private:
    template <class T>
    T Ask(T FieldInfo::* fact) const
    {
        Schema::Lock const lock = Access();
        return m_info.*fact;
    }

    void RequireWritable() const;

    Schema& m_owner;
    I_Table& m_table;
    FieldInfo m_info;
    String m_name;
    String m_defaultExpression;
    String m_method;
    mutable FieldBuffer m_buffer;
};

} // namespace kernel::sqlite
