#pragma once

#include "kernel/sqlite/Field.h"
#include "kernel/sqlite/SchemaObject.h"

namespace kernel::sqlite {

class Table;

/// A field of a table: one column, which can be changed.
class TableField final : public Field, public SchemaObject<xFieldError> {
public:
    TableField(Schema& schema, Table& table, Catalogue::Id entry);

    /// Adds a column to `table` and gives its entry. To be called within a change of the schema.
    static Catalogue::Id Create(Schema& schema, Table& table, std::string const& name, uint32_t typeCode,
                                uint16_t flags, I_PropertyContainer const* properties);
    /// Removes the column with its indexes and links. To be called within a change of the schema.
    void Drop();
    /// Follows the table's shape.
    void Refresh();

    uint64_t get_Size() const override;
    void put_IndexHashed(bool hashed) override;
    void put_DefaultValue(smart_ptr<I_Value const> value) override;
    void put_DefaultExpression(String const& expression) override;
    bool put_MaxLength(uint32_t length) override;
    void put_MethodText(String const& expression) override;
    void put_Name(String const& name) override;
    void put_IsNullable(bool nullable) override;
    void put_IsIndexed(bool indexed) override;
    void put_IsUnique(bool unique) override;

private:
    Schema::Lock Access() const override { return Enter(); }
    /// Makes the buffer blank and clean, as it is until the table has a current record.
    void StartBlank();
    /// Rebuilds the table with the column as `edit` leaves it.
    void Redefine(std::function<void(ColumnDefinition&)> const& edit);
    void RequireNoLongerThan(uint32_t length) const;

    Table& m_table;
};

} // namespace kernel::sqlite
