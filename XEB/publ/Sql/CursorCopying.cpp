/*
 * Copies a cursor's fields, and on request its records, into a new table, working through the
 * cursor's own table and the engine behind the SQL database. The fields have to be in place before
 * the records, because the record loop takes its field count from the target.
 */
#include "XEB/publ/Sql/CursorCopying.h"

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Services/FieldCopying.h"

namespace xeb::wsql {

namespace {

void CopyRecords(smart_ptr<I_Table> const& source, smart_ptr<I_Table> const& target)
{
    uint16_t const fieldCount = target->get_FieldCount();
    // Forced reading covers the whole walk and is switched off on both ways out, so an exception
    // does not leave the source in that mode.
    source->put_ForceRead(true);
    try {
        for (bool found = source->FirstRecord(); found; found = source->NextRecord()) {
            target->SetBlank(EValueAccess::kForUpdate);
            CopyCurrentRecord(fieldCount, source, target);
            target->AddRecord();
        }
    } catch (...) {
        source->put_ForceRead(false);
        throw;
    }
    source->put_ForceRead(false);
}

} // namespace

smart_ptr<I_Table> CopyCursorToNewTable(smart_ptr<I_Cursor> cursor, smart_ptr<I_SqlDatabase> database,
                                        String const& name, EStorageType storage, bool copyRecords)
{
    if (!cursor || !database)
        return nullptr;

    auto const engine = database->get_Database();
    auto const source = cursor->get_Table();
    auto table = engine->CreateTable(name, ETableKind::kTblPermanent, storage, kDefaultTableStructure);
    try {
        CopyFieldStructure(source, table);
    } catch (...) {
        engine->DropTable(table);
        throw;
    }

    if (copyRecords)
        CopyRecords(source, table);
    return table;
}

} // namespace xeb::wsql
