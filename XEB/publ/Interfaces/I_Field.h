#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Interfaces/KernelEnums.h"

namespace xeb {

class I_PropertyContainer;
class I_Table;
class I_Value;

/// One column of a table or cursor, with its value in the record buffer. The rules of `I_Database` hold.
class WSHARED_API I_Field : public I_Unknown {
public:
    /// A hint at how the field's index should be organised.
    virtual bool get_IndexHashed() const = 0;
    virtual void put_IndexHashed(bool hashed) = 0;
    /// What a blank field holds; null when there is no default. Setting null, or a null value, removes it.
    virtual smart_ptr<I_Value const> get_DefaultValue() const = 0;
    virtual void put_DefaultValue(smart_ptr<I_Value const> value) = 0;
    /// The default as an SQL expression; empty when there is none.
    virtual String const& get_DefaultExpression() const = 0;
    virtual void put_DefaultExpression(String const& expression) = 0;

    /// Unique in the table, and kept when other fields come and go.
    virtual uint16_t get_ID() const = 0;
    /// Whether the value is computed from `get_MethodText`.
    virtual bool get_IsMethod() const = 0;
    virtual bool get_IsTemporary() const = 0;
    /// The most characters or bytes that a value may have; 0 for no limit, and the width for a type of fixed size.
    virtual uint32_t get_MaxLength() const = 0;
    /// Answers false for a type without such a limit; throws when a stored value is longer.
    virtual bool put_MaxLength(uint32_t length) = 0;
    virtual String const& get_MethodText() const = 0;
    virtual void put_MethodText(String const& expression) = 0;
    virtual String const& get_Name() const = 0;
    virtual void put_Name(String const& name) = 0;
    /// The current record of the table.
    virtual uint32_t get_RecID() const = 0;
    /// The bytes that the field's values take in all records.
    virtual uint64_t get_Size() const = 0;
    virtual smart_ptr<I_Table> get_Table() const = 0;
    /// The type code.
    virtual uint32_t get_Type() const = 0;
    virtual String get_TypeString(char const* locale = nullptr) const = 0;
    /// The parameters with which `I_Table::CreateField` makes a field like this one; may be null.
    virtual smart_ptr<I_PropertyContainer> get_Properties() const = 0;

    virtual bool get_IsNullable() const = 0;
    virtual void put_IsNullable(bool nullable) = 0;
    virtual bool get_IsIndexed() const = 0;
    virtual void put_IsIndexed(bool indexed) = 0;
    virtual bool get_IsUnique() const = 0;
    virtual void put_IsUnique(bool unique) = 0;
    /// Whether the kernel numbers the records in this field.
    virtual bool get_Identity() const = 0;

    virtual bool get_IsNull() const = 0;
    virtual void put_IsNull(bool null, EValueAccess access = EValueAccess::kForUpdate) = 0;
    /// The buffer itself, for writing: what is put into it reaches the next `AddRecord` or `UpdateRecord`.
    virtual smart_ptr<I_Value> get_Value(EValueAccess access) = 0;
    /// The buffer itself, for reading. It changes when the table moves to another record.
    virtual smart_ptr<I_Value const> get_Value() const = 0;
    /// Converts `value` into the buffer; null makes the field null.
    virtual void put_Value(smart_ptr<I_Value const> value) = 0;
    /// Whether the next update writes this field.
    virtual bool get_IsDirty() const = 0;
    virtual void put_IsDirty(bool dirty) = 0;

    /// For the field of a cursor, the field and table that it shows; 0 for an expression.
    virtual uint16_t get_OriginalFieldID() const = 0;
    virtual int32_t get_OriginalTableID() const = 0;
    virtual bool get_IsDefaultExpressionCorrect() const = 0;

    /// Takes the current value of `source`.
    virtual void Assign(I_Field* source) = 0;
    virtual void AssignDefault() = 0;
    /// Gives the buffer the default; without one, null, or zero when the field is not nullable.
    virtual void SetBlank(EValueAccess access = EValueAccess::kForUpdate) = 0;

    ~I_Field() override;
};

} // namespace xeb
