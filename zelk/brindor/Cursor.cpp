#include "zelk/brindor/Cursor.h"

#include "XEB/publ/Interfaces/I_Field.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_instance.h"

namespace zelk::brindor {
namespace {

using xeb::wsql::I_Cursor;

/// The keys of the fields as the records' maps hold them: the hashes of their indexes, and their names, made once for
/// the fields of the cursor that a thread read last, as the records of one cursor repeat them.
class field_names {
public:
    /// The hash of the index of field `each`.
    uint64_t index_hash(uint32_t each)
    {
        while (each >= _names.size()) {
            uint64_t const hash = zelk::internal::hash_of_value(Integer(static_cast<int64_t>(_names.size())));
            _names.emplace_back().indexHash = hash;
        }
        return _names[each].indexHash;
    }

    /// The name of field `each`, whose text `text` is not empty, and its hash. `index_hash(each)` came first.
    std::pair<zelk::String const&, uint64_t> of(uint32_t each, xeb::String const& text)
    {
        std::u16string_view const units = text.view();
        known& name = _names[each];
        // A name is never empty, so a new entry always differs.
        if (name.units != units) {
            name.name = String(text);
            name.units = units;
            name.hash = zelk::internal::hash_of_value(name.name);
        }
        return {name.name, name.hash};
    }

private:
    struct known {
        uint64_t indexHash = 0;
        std::u16string units;
        zelk::String name;
        uint64_t hash = 0;
    };

    std::vector<known> _names;
};

/// The record at `index`, or `fallback` when there is none there; the cursor then stays where it stands.
Result<CursorRecord> record_or(Cursor const& self, int64_t index, CursorRecord const& fallback)
{
    int64_t const count = self.getCursorPtr()->get_RecordCount();
    int64_t const position = index < 0 ? index + count : index;
    if (position < 0 || position >= count)
        return fallback;
    return Cursor::recordMap(self, position);
}

} // namespace

Result<CursorRecord> Cursor::recordMap(Cursor const& self, int64_t index)
{
    auto const cursor = self.getCursorPtr();
    // Only a negative index needs the count: the kernel refuses a position past the records and stays where it is.
    int64_t const position = index < 0 ? index + cursor->get_RecordCount() : index;
    if (position < 0 || position >= int64_t{UINT32_MAX} || !cursor->put_Position(static_cast<uint32_t>(position + 1)))
        return I_Sequence_Generic::errorOutOfRange(self, "at", position);

    // The map is filled before anyone sees it, and only with distinct indexes and texts: each key is hashed as the map
    // hashes it, and of two fields of one name the first keeps the name.
    auto const* fields = cursor->get_Fields();
    uint32_t const fieldCount = fields ? fields->get_Count() : 0;
    zelk::internal::object_value_keyed::table pairs;
    pairs.reserve(2 * size_t{fieldCount});
    thread_local field_names names;
    for (uint32_t each = 0; each < fieldCount; ++each) {
        xeb::I_Field const& field = *(*fields)[each];
        Any value = Value::toScriptValue(field.get_Value());
        pairs.add_hashed(names.index_hash(each), Integer(each), value);
        xeb::String const& text = field.get_Name();
        if (text.isEmpty())
            continue;
        auto const [name, hash] = names.of(each, text);
        auto const sameName = [&](Any const& stored) {
            return zelk::internal::is_kind(stored, ObjectType::STRING) &&
                   zelk::internal::unchecked_cast<zelk::String>(stored) == name;
        };
        if (!pairs.find_hashed(hash, sameName))
            pairs.add_hashed(hash, name, std::move(value));
    }
    static Type const& keysType = Union<Integer, zelk::String>::getType();
    return zelk::internal::adopt<CursorRecord>(
        new zelk::internal::object_value_hash_map(keysType, Any(), std::move(pairs)));
}

Class<Cursor> const& Cursor::getClass()
{
    return describe_once<Cursor>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_Sequence<CursorRecord>, Table>()
            .methods_delete<Table>("compact", "createKeyValue", "defragment", "diagnose", "dropField", "dropKeyValue",
                                   "keyValue", "keyValueByID", "link", "reindex", "repair")
            .override_methods<I_Sequence<CursorRecord>>(
                method(I_Sequence_Generic::$at, &Cursor::recordMap, "self, index"),
                method(I_Sequence_Generic::$atOr, record_or, "self, index, default"))
            .methods(method("dropRecord", &I_Cursor::DropRecord).doc("Delete current record."),
                     method("firstRecordODBC", &I_Cursor::FirstRecordODBC),
                     method("lastRecordODBC", &I_Cursor::LastRecordODBC),
                     method("nextRecordODBC", &I_Cursor::NextRecordODBC),
                     method("prevRecordODBC", &I_Cursor::PrevRecordODBC),
                     method("originalTableName", &I_Cursor::get_OriginalTableName, "self, index")
                         .doc("Return table name used by this cursor."))
            .properties_delete<Table>("forceRead", "indexChanges", "isSystem", "isTemporary", "linkCount", "links",
                                      "keyValueCount", "maxRecordCount", "size")
            .override_properties<I_Sequence<CursorRecord>>(
                property(I_Sequence_Generic::$$__length__).getter(&xeb::I_Table::get_RecordCount))
            .properties(property<Boolean>("canDelete")
                            .getter(&I_Cursor::get_CanDelete)
                            .doc("TRUE if this cursor is able to perform delete."),
                        // The kernel has one answer for both: a cursor that can update its table can add to it.
                        property<Boolean>("canInsert")
                            .getter(&I_Cursor::get_CanUpdate)
                            .doc("TRUE if this cursor is able to perform insert."),
                        property<Boolean>("canUpdate")
                            .getter(&I_Cursor::get_CanUpdate)
                            .doc("TRUE if this cursor is able to perform update."),
                        property<Int32>("error").getter(&I_Cursor::get_ErrorNumber).doc("Error number."),
                        property<Boolean>("isReadOnly").getter(&I_Cursor::get_IsReadOnly).doc("Read only state."),
                        property<UInt32>("originalTablesCount")
                            .getter(&I_Cursor::get_OriginalTablesCount)
                            .doc("Count of tables used by this cursor."),
                        property<UInt32>("position").getter(&I_Cursor::get_Position).setter(&I_Cursor::put_Position),
                        property<zelk::String>("query")
                            .getter(&I_Cursor::get_Query)
                            .doc("Original query string that was used to build this cursor."),
                        property<Table>("table").getter(&I_Cursor::get_Table).doc("Table which cursor is built over."));
    });
}

} // namespace zelk::brindor
