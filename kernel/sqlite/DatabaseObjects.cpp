/*
 * Counts, lists, finds, makes and drops the key-values, links, tables and types of a database.
 * Readers take the schema's lock through Survey, which also has an open schema brought up to date,
 * and then ask a roster or KeyValue. The makers hold that lock over both the change and the lookup
 * of what was made. Drops of links, tables and types go through DropFrom, which turns the caller's
 * interface pointer back into the schema's own object. The list getters refill a member and return
 * its address, so a later call works on the same list.
 */
#include "kernel/sqlite/Database.h"

#include "kernel/sqlite/Indexes.h"
#include "kernel/sqlite/KeyValue.h"
#include "kernel/sqlite/Link.h"
#include "kernel/sqlite/Table.h"
#include "kernel/sqlite/Type.h"

namespace kernel::sqlite {
namespace {

/// Drops an object that a caller passed.
template <class Error, class T, class Interface>
void DropFrom(Schema& schema, Roster<T> const& roster, smart_ptr<Interface> const& object)
{
    // The roster is asked inside the change, so the object is looked up in the same step that
    // drops it. A null answer ends in the caller's error type before Drop is reached.
    schema.Change([&] {
        T* const own = roster.Behind(object.get());
        if (!own)
            Fail<Error>("What is to be dropped is not of this database.");
        own->Drop();
    });
}

} // namespace

// The lock is returned rather than released, so what EnterFresh brought in still holds while the
// caller reads. A schema that is not open is not refreshed, and the caller then reads the rosters
// as they stand.
Schema::Lock Database::Survey() const
{
    Schema::Lock lock = m_schema.Hold();
    if (m_schema.get_IsOpen())
        m_schema.EnterFresh();
    return lock;
}

// Suspended indexes do not count: two tables with 3 and 2 indexes, one of them suspended, give 4.
// The sum is kept in 64 bits and narrowed once at the end.
uint32_t Database::get_IndexCount() const
{
    Schema::Lock const lock = Survey();
    int64_t count = 0;
    for (auto const& table : m_schema.tables().get())
        count += std::ranges::count_if(table->shape().indexes, std::not_fn(IsSuspended));
    return Saturated(count);
}

uint32_t Database::get_KeyValueCount() const
{
    // Hold is enough here because get_KeyValues does its own Survey. The outer lock keeps the
    // shared list from being refilled between that call and get_Count. It is taken twice on one
    // thread, so it has to be re-entrant.
    Schema::Lock const lock = m_schema.Hold();
    return get_KeyValues()->get_Count();
}

uint32_t Database::get_LinkCount() const
{
    Schema::Lock const lock = Survey();
    return m_schema.links().get_Count();
}

uint32_t Database::get_TableCount() const
{
    Schema::Lock const lock = Survey();
    return m_schema.tables().get_Count();
}

uint32_t Database::get_TypeCount() const
{
    Schema::Lock const lock = Survey();
    return m_schema.types().get_Count();
}

smart_ptr<I_KeyValue> Database::get_KeyValue(String const& name) const
{
    Schema::Lock const lock = Survey();
    return KeyValue::Find(m_schema, Catalogue::kDatabase, name);
}

// The result points to a member of this database, not to a copy: it must not be deleted, and it
// lives no longer than the database. The lock ends with the call.
ArrayOfPtrs<I_KeyValue*> const* Database::get_KeyValues() const
{
    Schema::Lock const lock = Survey();
    KeepListed(m_keyValueList, KeyValue::OwnedBy(m_schema, Catalogue::kDatabase));
    return &m_keyValueList;
}

smart_ptr<I_Link> Database::get_Link(String const& name) const
{
    Schema::Lock const lock = Survey();
    // The rosters are searched by UTF-8 names, so the name is converted first.
    return m_schema.links().Named(ToUtf8(name));
}

ArrayOfPtrs<I_Link*> const* Database::get_Links() const
{
    Schema::Lock const lock = Survey();
    KeepListed(m_linkList, m_schema.links().get());
    return &m_linkList;
}

smart_ptr<I_Table> Database::get_Table(String const& name) const
{
    Schema::Lock const lock = Survey();
    return m_schema.tables().Named(ToUtf8(name));
}

ArrayOfPtrs<I_Table*> const* Database::get_Tables() const
{
    Schema::Lock const lock = Survey();
    KeepListed(m_tableList, m_schema.tables().get());
    return &m_tableList;
}

smart_ptr<I_Type> Database::get_Type(uint32_t index) const
{
    Schema::Lock const lock = Survey();
    return m_schema.types().At(index);
}

smart_ptr<I_Type> Database::get_Type(String const& name) const
{
    Schema::Lock const lock = Survey();
    return m_schema.types().Named(ToUtf8(name));
}

ArrayOfPtrs<I_Type*> const* Database::get_Types() const
{
    Schema::Lock const lock = Survey();
    KeepListed(m_typeList, m_schema.types().get());
    return &m_typeList;
}

// Without a key structure the kind is kDefault and the structure passed on is empty. The other two
// overloads lead to kWithKey.
smart_ptr<I_KeyValue> Database::CreateKeyValue(String const& name, uint64_t options)
{
    Schema::Lock const lock = m_schema.Hold();
    return KeyValue::Create(m_schema, Catalogue::kDatabase, EKeyValueKind::kDefault, name, {}, options);
}

// The text is parsed before the lock is taken, so a failure there leaves the schema untouched.
smart_ptr<I_KeyValue> Database::CreateKeyValue(String const& name, String const& keyStructure, uint64_t options)
{
    return CreateStructuredKeyValue(name, KeyValue::ParseStructure(ToUtf8(keyStructure)), options);
}

smart_ptr<I_KeyValue> Database::CreateKeyValue(String const& name, smart_ptr<ArrayOfSimples<uint32_t>> keyStructure,
                                               uint64_t options)
{
    // A null array becomes an empty structure, so null and empty input end in the same error.
    return CreateStructuredKeyValue(
        name, keyStructure ? KeyValue::Structure(keyStructure->begin(), keyStructure->end()) : KeyValue::Structure(),
        options);
}

smart_ptr<I_KeyValue> Database::CreateStructuredKeyValue(String const& name, KeyValue::Structure const& structure,
                                                         uint64_t options)
{
    // Both structured overloads arrive here, which makes this the one place where an empty
    // structure is refused.
    if (structure.empty())
        Fail<xKeyValueError>("A key structure needs at least one type.");
    Schema::Lock const lock = m_schema.Hold();
    return KeyValue::Create(m_schema, Catalogue::kDatabase, EKeyValueKind::kWithKey, name, structure, options);
}

// The pointer is taken by value, so the object stays alive until the drop is over, even if the
// schema lets go of it meanwhile. The same holds for the other drops.
void Database::DropKeyValue(smart_ptr<I_KeyValue> keyValue)
{
    KeyValue::Drop(m_schema, Catalogue::kDatabase, keyValue.get());
}

void Database::DropLink(smart_ptr<I_Link> link)
{
    DropFrom<xLinkError>(m_schema, m_schema.links(), link);
}

smart_ptr<I_Table> Database::CreateTable(String const& name, ETableKind kind, EStorageType storage,
                                         uint32_t tableStructure)
{
    // The arguments are checked before the lock and the change, so a refused call has altered
    // nothing.
    if (kind != ETableKind::kTblPermanent && kind != ETableKind::kTblTemporary)
        Refuse("the making of system and result tables");
    if (tableStructure != kDefaultTableStructure)
        Refuse("the table structure " + std::to_string(tableStructure));
    // Nothing of a table that is not in the file outlasts the connection.
    bool const isTemporary =
        kind == ETableKind::kTblTemporary || (storage == EStorageType::kStorage_RAM && !m_isInMemory);
    // A RAM table in a database file has become temporary by now, while in a database in memory it
    // counts as an ordinary table. Disk storage there is refused unless the table is temporary by
    // its kind.
    if (storage == EStorageType::kStorage_Disk && m_isInMemory && !isTemporary)
        Refuse("tables on disk in a database in memory");

    // Held until the return, so that no other holder of the lock can rename or drop the table
    // between its making and its lookup.
    Schema::Lock const lock = m_schema.Hold();
    std::string fresh;
    m_schema.Change([&] {
        // The name is settled within the change that uses it. It is kept outside the lambda
        // because the final name, which may not be the one passed in, is needed to find the table
        // afterwards.
        fresh = NewName<xTableError>(name, [&](std::string const& text) { return m_schema.tables().Named(text); });
        Table::Create(m_schema, fresh, isTemporary);
    });
    return m_schema.tables().Named(fresh);
}

void Database::DropTable(smart_ptr<I_Table> table)
{
    DropFrom<xTableError>(m_schema, m_schema.tables(), table);
}

smart_ptr<I_Type> Database::CreateType(String const& name, TYPE_CATEGORY category)
{
    Schema::Lock const lock = m_schema.Hold();
    Catalogue::Id entry = 0;
    m_schema.Change([&] { entry = Type::Create(m_schema, name, category); });
    // The new type is found by the entry that Create returned, so the lookup does not depend on
    // how the name was stored.
    return m_schema.types().WithEntry(entry);
}

void Database::DropType(smart_ptr<I_Type> type)
{
    DropFrom<xTypeError>(m_schema, m_schema.types(), type);
}

} // namespace kernel::sqlite
