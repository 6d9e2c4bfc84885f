#pragma once

#include "XEB/publ/Interfaces/I_Table.h"

namespace xeb::wsql {

/// The records that a query selected, seen as a table whose schema cannot be changed. A new cursor stands on its
/// first record. It keeps its database alive.
class WSHARED_API I_Cursor : public I_Table {
public:
    virtual bool get_IsReadOnly() const = 0;
    /// Whether `UpdateRecord` and `AddRecord` reach the table that was queried.
    virtual bool get_CanUpdate() const = 0;
    virtual bool get_CanDelete() const = 0;

    /// The tables that the fields come from. The name is empty for an index out of range.
    virtual uint32_t get_OriginalTablesCount() const = 0;
    virtual String const& get_OriginalTableName(uint32_t index) const = 0;
    /// The code of the last change that failed; 0 after one that succeeded.
    virtual int32_t get_ErrorNumber() const = 0;
    /// The table that has exactly the cursor's fields and records.
    virtual smart_ptr<I_Table> get_Table() const = 0;
    virtual String const& get_Query() const = 0;

    /// The moves as an ODBC driver asks for them.
    virtual bool FirstRecordODBC() = 0;
    virtual bool LastRecordODBC() = 0;
    virtual bool NextRecordODBC() = 0;
    virtual bool PrevRecordODBC() = 0;

    /// 1 is the first record, 0 none. Setting it answers false, and moves nothing, for a position out of range.
    virtual uint32_t get_Position() const = 0;
    virtual bool put_Position(uint32_t position) = 0;
    /// Deletes the current record from the cursor and from its table.
    virtual void DropRecord() = 0;

    ~I_Cursor() override;
};

} // namespace xeb::wsql
