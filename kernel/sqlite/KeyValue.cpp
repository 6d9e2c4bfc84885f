/*
 * Stores pairs of a key and a packed value in one SQLite table per catalogue entry. The catalogue
 * also keeps the kind, the compression attribute and the key structure, the latter as a list of
 * type names. Reads and writes first bring the key into its stored form by that structure, so that
 * the table's primary key can match it. Values are packed and, if the attribute asks for it,
 * compressed; a flag in the row records which. The static methods leave locking to their caller,
 * while those that touch the pairs enter the schema themselves.
 */
#include "kernel/sqlite/KeyValue.h"

#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/I_ValueCompound.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/TypeNames.h"
#include "XEB/publ/Values/Value_Compound.h"
#include "kernel/sqlite/Maintenance.h"
#include "kernel/sqlite/PackedValue.h"
#include "kernel/sqlite/ValueCells.h"

#include <charconv>

namespace kernel::sqlite {
namespace {

// The table name is this prefix and the entry's number: entry 12 has "__w_pairs_12". EntryOf reads
// the number back, so both must change together.
constexpr std::string_view kTablePrefix = "__w_pairs_";
constexpr char kKind[] = "keyValueKind";
constexpr char kStructure[] = "structure";
constexpr char kCompressed[] = "compressed";

using Values = std::vector<smart_ptr<I_Value const>>;

std::string TableNameOf(Catalogue::Id entry)
{
    return std::string(kTablePrefix) + std::to_string(entry);
}

void RequireKeyType(uint32_t code)
{
    FieldType const type{code};
    // Each part of a key needs a single plain value, so enumerated types and arrays are refused
    // along with types that fields do not offer.
    if (!FieldType::IsOffered(code) || type.IsEnumerated() || code == TypeCode::kArray)
        Refuse("key parts of the type " + std::to_string(code));
}

/// The items of a compound or array; nothing for another kind of value.
std::optional<Values> ItemsOf(I_Value const& value)
{
    if (auto const compound = query_interface<I_ValueCompound>(&value))
        return Values(compound->get_SubValues()->begin(), compound->get_SubValues()->end());

    auto const array = query_interface<I_ValueArray>(&value);
    if (!array)
        return std::nullopt;
    Values items;
    // Positions in a value array count from 1, hence the inclusive end.
    for (uint32_t position = 1; position <= array->get_DimSize(); ++position)
        items.push_back(array->get_ValueAt(position));
    return items;
}

Values Split(std::u16string_view text, char16_t delimiter)
{
    Values parts;
    // The loop ends after the part that no delimiter follows. With ";" as delimiter, "a;b" gives
    // "a" and "b", "a;" gives "a" and an empty part, and an empty text gives one empty part.
    for (size_t end = 0; end != text.npos; text.remove_prefix(end == text.npos ? 0 : end + 1)) {
        end = text.find(delimiter);
        parts.push_back(toValue_text(String(text.substr(0, end))));
    }
    return parts;
}

smart_ptr<I_Value const> Unwrapped(smart_ptr<I_Value const> value)
{
    // One layer of variant is taken off, so that a key gives the same cell whether it comes in a
    // variant or not. The result is null if the variant holds nothing.
    auto const variant = query_interface<I_ValueVariant>(value);
    return variant ? smart_ptr<I_Value const>(variant->get_VariantValue()) : value;
}

/// Several cells as one, told apart by their literals.
Datum Joined(Values const& parts)
{
    std::string key;
    std::string scratch;
    for (auto const& part : parts) {
        auto const content = Unwrapped(part);
        key += (key.empty() ? "" : ",") + Literal(content ? ToCell(*content, scratch) : Cell());
    }
    return Datum("(" + key + ")");
}

} // namespace

KeyValue* KeyValue::Create(Schema& schema, Catalogue::Id owner, EKeyValueKind kind, String const& name,
                           Structure const& structure, uint64_t options)
{
    constexpr uint64_t kNotKept = KeyValueOptions::kTemporary | KeyValueOptions::kRAM;
    // An unknown option is refused rather than ignored, before anything is created.
    if ((options & ~(kNotKept | KeyValueOptions::kCompressed)) != 0)
        Refuse("the key-value options " + std::to_string(options));
    std::string structureText;
    for (uint32_t const code : structure) {
        // The names are joined by ", " in the order of the parts, and ParseStructure reads them
        // back. Without parts the text stays empty, which stands for keys without a structure.
        RequireKeyType(code);
        structureText += (structureText.empty() ? "" : ", ") + ToUtf8(Type2String(code));
    }

    Catalogue& catalogue = schema.catalogue();
    Catalogue::Id entry = 0;
    // The entry and its table depend on each other, so both are made within one change.
    schema.Change([&] {
        // A key-value is temporary if its owner is, which a negative number shows, or if either of
        // the two options for it is set.
        bool const isTemporary = owner < 0 || (options & kNotKept) != 0;
        std::string const fresh =
            NewName<xKeyValueError>(name, [&](std::string const&) { return Find(schema, owner, name); });
        entry = catalogue.Add(Catalogue::Kind::kKeyValue, owner, fresh, isTemporary);
        catalogue.Set(entry, kKind, static_cast<int>(kind));
        catalogue.Set(entry, kStructure, structureText);
        catalogue.Set(entry, kCompressed, (options & KeyValueOptions::kCompressed) != 0);
        // The key column has no declared type, so SQLite keeps a key in the type it is bound with.
        // WITHOUT ROWID also makes the primary key refuse nulls. Insert and Upsert fill the
        // columns by position, so their order matters.
        schema.connection().Execute("CREATE TABLE " + SchemaName(isTemporary) + "." + Quoted(TableNameOf(entry)) +
                                    " (key PRIMARY KEY, compressed INTEGER, value BLOB) WITHOUT ROWID");
    });
    return schema.keyValues().WithEntry(entry);
}

void KeyValue::Drop(Schema& schema, Catalogue::Id owner, I_KeyValue const* keyValue)
{
    schema.Change([&] {
        // Behind gives the object of this schema for the interface, or null for a foreign one. The
        // owner is compared too, so that a table or link cannot drop the key-value of another.
        KeyValue const* const own = schema.keyValues().Behind(keyValue);
        if (!own || schema.catalogue().OwnerOf(own->get_Entry()) != owner)
            Fail<xKeyValueError>("The key-value has another owner, or none.");
        schema.catalogue().Remove(own->get_Entry());
    });
}

std::vector<KeyValue*> KeyValue::OwnedBy(Schema& schema, Catalogue::Id owner)
{
    // The pointers are borrowed; the objects stay in the schema's list.
    std::vector<KeyValue*> owned;
    for (auto const& keyValue : schema.keyValues().get()) {
        if (schema.catalogue().OwnerOf(keyValue->get_Entry()) == owner)
            owned.push_back(keyValue.get());
    }
    return owned;
}

KeyValue* KeyValue::Find(Schema& schema, Catalogue::Id owner, String const& name)
{
    return schema.keyValues().WithEntry(schema.catalogue().Find(owner, Catalogue::Kind::kKeyValue, ToUtf8(name)));
}

KeyValue::Structure KeyValue::ParseStructure(std::string_view text)
{
    Structure structure;
    std::vector<Token> const tokens = Tokenize(text);
    for (Tokens const part : SplitAtCommas(tokens)) {
        // A length may follow the name, as in a field's declaration; a key has no limit.
        uint32_t const code = String2Type(String(TextOf(part.back().IsGroup() ? part.first(part.size() - 1) : part)));
        // The code for empty doubles as the sign that the name is unknown, so it cannot be the
        // type of a part.
        if (code == TypeCode::kEmpty)
            Fail<xKeyValueError>("\"" + std::string(TextOf(part)) + "\" is not the name of a type.");
        structure.push_back(code);
    }
    return structure;
}

std::optional<Catalogue::Id> KeyValue::EntryOf(std::string_view tableName)
{
    // 0 means that no number was read, whether the prefix is missing or no digits follow it.
    Catalogue::Id entry = 0;
    if (tableName.starts_with(kTablePrefix))
        std::from_chars(tableName.data() + kTablePrefix.size(), tableName.data() + tableName.size(), entry);
    return entry != 0 ? std::optional(entry) : std::nullopt;
}

smart_ptr<I_Value> KeyValue::ToValue(String const& key)
{
    return toValue_text(key);
}

KeyValue::Structure KeyValue::structure() const
{
    // Parsed anew on each call, so the catalogue stays the one place that holds the structure.
    return ParseStructure(m_schema.catalogue().Get(get_Entry(), kStructure).bytes);
}

TableShape const& KeyValue::shape() const
{
    // A negative entry is a temporary one, and its table is looked up accordingly.
    auto const table = m_schema.ShapeOf(TableNameOf(get_Entry()), get_Entry() < 0);
    if (!table)
        Fail<xKeyValueError>("The pairs of " + Quoted(get_EntryName()) + " are gone.");
    return *table;
}

uint64_t KeyValue::get_Size() const
{
    Schema::Lock const lock = Enter();
    return SizeOf(m_schema.connection(), shape());
}

bool KeyValue::get_IsCompressed() const
{
    return Attribute(kCompressed) != 0;
}

void KeyValue::put_IsCompressed(bool compressed)
{
    // This affects later writes. Pairs stored before keep their form and stay readable, because
    // Read goes by the flag in the row.
    SetAttribute(kCompressed, compressed);
}

smart_ptr<ArrayOfSimples<uint32_t>> KeyValue::get_KeyStructure() const
{
    Schema::Lock const lock = Enter();
    auto const codes = make_smart<ArrayOfSimples<uint32_t>>();
    for (uint32_t const code : structure())
        codes->AddItem(code);
    // A key-value without a structure gives null, not an empty array.
    return codes->get_IsEmpty() ? nullptr : codes;
}

EKeyValueKind KeyValue::get_Kind() const
{
    return static_cast<EKeyValueKind>(Attribute(kKind));
}

uint64_t KeyValue::get_PairCount() const
{
    Schema::Lock const lock = Enter();
    return static_cast<uint64_t>(m_schema.connection().Integer("SELECT count(*) FROM " + shape().QualifiedName()));
}

smart_ptr<I_Value> KeyValue::MakeNewKeyByStructure() const
{
    Schema::Lock const lock = Enter();
    auto const parts = make_smart<ArrayOfValues>();
    for (uint32_t const code : structure())
        parts->AddItem(FieldType{code}.MakeValue(m_schema.format()));
    // The parts become a compound even if there is just one; StoredKey takes it apart again.
    return parts->get_IsEmpty() ? ToValue(String()) : CreateValueCompound(parts);
}

// Without a structure, a simple key keeps its own type and a compound is joined into a blob. With
// one, the parts are converted to their declared types before they are joined, so that a number
// given as text finds the same row as the number itself. Changing this form would make stored
// pairs unreachable.
Datum KeyValue::StoredKey(smart_ptr<I_Value const> key) const
{
    key = Unwrapped(key);
    // Both tests are needed: the pointer may be null, also after unwrapping, and a value may
    // itself be null.
    if (!key || key->get_IsNull())
        Fail<xKeyValueError>("A key, or a part of one, cannot be null.");

    Structure const codes = structure();
    std::optional<Values> parts = ItemsOf(*key);
    if (codes.empty()) {
        // As a blob, a key of several parts cannot be taken for a text.
        std::string scratch;
        return parts ? Datum(Cell::Blob(Joined(*parts).get().bytes)) : Datum(ToCell(*key, scratch));
    }

    if (!parts) {
        // A text is split just when several parts are expected. With ";" as delimiter, "7;x" fills
        // a structure of two parts, but for a single part it is an ordinary text.
        bool const isJoined = codes.size() > 1 && key->get_Category() == VALUE_CATEGORY::String;
        parts = isJoined ? Split(key->get_String().view(), m_schema.settings().keyDelimiter) : Values{key};
    }
    if (parts->size() != codes.size())
        Fail<xKeyValueError>("A key of " + Quoted(get_EntryName()) + " has " + std::to_string(codes.size()) +
                             " parts.");
    for (size_t index = 0; index < codes.size(); ++index) {
        smart_ptr<I_Value> const converted = FieldType{codes[index]}.MakeValue(m_schema.format());
        Convert(*(*parts)[index], *converted);
        // Tested after the conversion, which covers a part that was null from the start as well as
        // one that became null.
        if (converted->get_IsNull())
            Fail<xKeyValueError>("A key, or a part of one, cannot be null.");
        (*parts)[index] = converted;
    }
    return Joined(*parts);
}

smart_ptr<I_Value> KeyValue::Read(Query const& pair) const
{
    // Expects the flag in column 0 and the value in column 1. The flag of the row decides, as the
    // attribute may have changed since the pair was written.
    return pair.Integer(0) != 0 ? Unpack(Uncompress(pair[1].bytes), m_schema) : Unpack(pair[1].bytes, m_schema);
}

smart_ptr<I_Value> KeyValue::Get(smart_ptr<I_Value> key)
{
    Schema::Lock const lock = Enter();
    std::string const sql = "SELECT compressed, value FROM " + shape().QualifiedName() + " WHERE key = ?";
    Query pair = m_schema.connection().Prepare(sql, {StoredKey(key).get()});
    // A key without a pair gives null, whereas a null key has already failed in StoredKey.
    return pair.Step() ? Read(pair) : nullptr;
}

// The parameters are bound in the order key, flag, value, and `rest` must fit that order. The
// result rests on the number of rows changed, which Insert and Update turn into their errors.
bool KeyValue::Write(char const* verb, char const* rest, I_Value const* key, I_Value const* value)
{
    Schema::Lock const lock = Enter();
    if (!value)
        Fail<xKeyValueError>("There is no value to store.");
    bool const isCompressed = get_IsCompressed();
    // Packed first and compressed second; Read undoes this in reverse.
    std::string const bytes = isCompressed ? Compress(Pack(*value)) : Pack(*value);
    return m_schema.connection().Execute(verb + shape().QualifiedName() + rest,
                                         {StoredKey(key).get(), isCompressed, Cell::Blob(bytes)}) != 0;
}

void KeyValue::Insert(smart_ptr<I_Value> key, smart_ptr<I_Value> value)
{
    // With OR IGNORE a duplicate key changes no row instead of failing in SQLite, so it can be
    // reported here as an error of the key-value.
    if (!Write("INSERT OR IGNORE INTO ", " VALUES (?, ?, ?)", key.get(), value.get()))
        Fail<xKeyValueError>("The key is there already.");
}

void KeyValue::Update(smart_ptr<I_Value> key, smart_ptr<I_Value> value)
{
    // The parameters are numbered because SET comes before WHERE: with plain question marks the
    // key would land in the flag.
    if (!Write("UPDATE ", " SET compressed = ?2, value = ?3 WHERE key = ?1", key.get(), value.get()))
        Fail<xKeyValueError>("The key is not there.");
}

void KeyValue::Upsert(smart_ptr<I_Value> key, smart_ptr<I_Value> value)
{
    // An existing pair is replaced as a whole, flag included, so there is no outcome to check.
    Write("REPLACE INTO ", " VALUES (?, ?, ?)", key.get(), value.get());
}

bool KeyValue::Delete(smart_ptr<I_Value> key)
{
    Schema::Lock const lock = Enter();
    return m_schema.connection().Execute("DELETE FROM " + shape().QualifiedName() + " WHERE key = ?",
                                         {StoredKey(key).get()}) != 0;
}

bool KeyValue::Diagnose(smart_ptr<I_OStream> report, EVerboseLevel level)
{
    Schema::Lock lock = Enter();
    Problems problems = FindProblems(m_schema.connection(), &shape());
    // The values are read just if the table itself has no problems.
    if (problems.empty()) {
        std::string const sql = "SELECT compressed, value, key FROM " + shape().QualifiedName();
        for (Query pair = m_schema.connection().Prepare(sql); pair.Step();) {
            // Caught pair by pair, so that one damaged value does not hide the next.
            try {
                Read(pair);
            } catch (xException const&) {
                problems.push_back("The value of the key " + Literal(pair[2]) + " is damaged.");
            }
        }
    }
    // Unlocked before reporting, so that a slow stream does not hold up the database.
    lock.unlock();
    return Report(problems, report.get(), level);
}

} // namespace kernel::sqlite
