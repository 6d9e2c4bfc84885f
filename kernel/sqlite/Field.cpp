/*
 * Answers what tables and cursors ask of their fields. Facts come from `m_info`, which `Describe`
 * replaces as a whole, and values live in `m_buffer`, which converts them and tracks changes.
 * Calls that read or change the value go through `Access`, supplied by a derived class, which
 * locks the database. Setters hold that lock while `RequireWritable` takes it again, so it must be
 * re-entrant. `IsToBeWritten`, `CheckedContent` and `EvaluateDefault` take no lock, so their
 * caller must hold it.
 */
#include "kernel/sqlite/Field.h"

#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Properties/NamedProperties.h"
#include "XEB/publ/Properties/Prop_Method.h"
#include "XEB/publ/Properties/PropertyContainer.h"
#include "XEB/publ/Values/TypeNames.h"
#include "kernel/sqlite/Utf8.h"
#include "kernel/sqlite/ValueCells.h"

namespace kernel::sqlite {
namespace {

/// After DEFAULT, SQLite takes a lone name for a text.
bool IsLoneName(std::string_view expression)
{
    // `abc` is one, and so stands for the text abc, while `'abc'`, `5`, `NULL` and `(abc)` are
    // left for SQLite to evaluate.
    std::vector<Token> const tokens = Tokenize(expression);
    return tokens.size() == 1 && !tokens[0].IsGroup() && expression.find_first_of("'0123456789") != 0 &&
           !tokens[0].IsOneOf({"NULL", "TRUE", "FALSE", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP"});
}

/// The bytes of a BLOB field, whatever SQL has put into it.
std::string_view BytesOf(I_Value const& value, std::string& scratch)
{
    // A number has no bytes of its own, so its literal is used. The view that is returned may
    // point into `scratch`, which must outlive it.
    Cell const cell = ToCell(value, scratch);
    if (cell.kind == Cell::Kind::kInteger || cell.kind == Cell::Kind::kReal)
        return scratch = Literal(cell);
    return cell.bytes;
}

} // namespace

Field::Field(Schema& schema, I_Table& table, FieldInfo info)
    : Part(table), m_owner(schema), m_table(table), m_buffer(info.type, schema.format())
{
    Describe(std::move(info));
}

void Field::Describe(FieldInfo info)
{
    // This comes before the move that empties `info`. If it throws for a type that it cannot make,
    // the old description stays.
    m_buffer.Retype(info.type);
    m_info = std::move(info);
    Keep(m_name, m_info.name);
    Keep(m_defaultExpression, m_info.defaultExpression);
    Keep(m_method, m_info.method);
}

bool Field::IsToBeWritten(bool onlyDirty) const
{
    // A new record without a number gets one from SQLite, so null is left out even when
    // `onlyDirty` is false.
    if (m_info.isSerial)
        return m_buffer.get_IsDirty() && !m_buffer.Current().get_IsNull();
    return m_info.method.empty() && (!onlyDirty || m_buffer.get_IsDirty());
}

Datum Field::CheckedContent() const
{
    // Only changed content is checked, so a record that already holds a longer text can be saved
    // with it untouched. A limited text value has room for one character more than its limit: with
    // a limit of 10, a borrower's 15 characters are cut to 11, which still fails here.
    uint32_t const limit = m_info.type.length;
    if (limit != 0 && m_buffer.get_IsDirty() && FieldType::LengthOf(m_buffer.Current()) > limit)
        Fail<xFieldError>("The field " + Quoted(m_info.name) + " allows a length of " + std::to_string(limit) + ".");
    return m_buffer.Content();
}

void* Field::QueryInterface(uint32_t id) const
{
    if (id == kInterfaceId<I_FldBlob> && !Ask(&FieldInfo::type).IsBlob())
        return nullptr;
    return Part::QueryInterface(id);
}

Datum Field::EvaluateDefault() const
{
    // With no expression, an enumerated type supplies its own default, and an item value of 0
    // counts as none.
    std::string const& expression = m_info.defaultExpression;
    if (expression.empty()) {
        auto const type = query_interface<I_Type>(m_info.type.items);
        uint16_t const item = type ? m_info.type.items->get_ItemValue(type->get_DefaultValue()) : 0;
        return item != 0 ? Datum(item) : Datum();
    }
    if (IsLoneName(expression))
        return Datum(Token{expression}.Name());
    return m_owner.connection().Value("SELECT " + Parenthesized(expression));
}

smart_ptr<I_Value const> Field::get_DefaultValue() const
{
    Schema::Lock const lock = Access();
    // A separate buffer gives the default the field's type, or its own kind if that does not fit,
    // and leaves the field's content alone. The value is counted by reference, so it outlives this
    // buffer.
    FieldBuffer result(m_info.type, m_owner.format());
    result.Load(EvaluateDefault().get());
    return result.Current().get_IsNull() ? nullptr : &result.Current();
}

bool Field::get_IsDefaultExpressionCorrect() const
{
    Schema::Lock const lock = Access();
    try {
        // The expression is run, not just parsed. Errors of other kinds pass through to the
        // caller.
        EvaluateDefault();
        return true;
    } catch (wsql::xSyntaxOrAccessSQLError const&) {
        return false;
    }
}

String const& Field::get_DefaultExpression() const
{
    Access();
    return m_defaultExpression;
}

uint32_t Field::get_MaxLength() const
{
    FieldType const type = Ask(&FieldInfo::type);
    if (type.HasLength())
        return type.length;
    smart_ptr<I_Value> const sample = type.MakeValue(m_owner.format());
    return HasFixedWidth(sample->get_Category()) ? sample->get_Allocated() : 0;
}

String const& Field::get_MethodText() const
{
    Access();
    return m_method;
}

String const& Field::get_Name() const
{
    Access();
    return m_name;
}

smart_ptr<I_Table> Field::get_Table() const
{
    Access();
    return &m_table;
}

String Field::get_TypeString(char const* locale) const
{
    FieldType const type = Ask(&FieldInfo::type);
    if (auto const named = query_interface<I_Type>(type.items))
        return named->get_Name();
    return type.IsSerial() ? Type2String(type.code) : TypeCode2String(type.code, locale);
}

smart_ptr<I_PropertyContainer> Field::get_Properties() const
{
    Schema::Lock const lock = Access();
    FieldType const& type = m_info.type;
    auto const properties = make_smart<PropertyContainer>();
    // `HasLength` holds for arrays too, so they must come first: their `length` counts items.
    if (type.code == TypeCode::kArray) {
        properties->Add(make_smart<Prop_ArrayItemType>(type.itemType));
        properties->Add(make_smart<Prop_ArrayItemCount>(type.length));
    } else if (type.HasLength()) {
        properties->Add(make_smart<Prop_MaxLen>(type.length));
    }
    if (type.precision != 0)
        properties->Add(make_smart<Prop_Precision>(type.precision));
    if (type.scale != 0)
        properties->Add(make_smart<Prop_Scale>(type.scale));
    if (type.items)
        properties->Add(make_smart<Prop_EnumType>(type.items));
    if (!m_method.isEmpty())
        properties->Add(make_smart<Prop_MethodSql>(m_method));
    return properties;
}

bool Field::get_IsNull() const
{
    Schema::Lock const lock = Access();
    return m_buffer.Current().get_IsNull();
}

void Field::put_IsNull(bool null, EValueAccess)
{
    Schema::Lock const lock = Access();
    RequireWritable();
    if (null)
        m_buffer.Put(Cell());
    else if (m_buffer.Current().get_IsNull())
        m_buffer.PutEmpty();
}

smart_ptr<I_Value> Field::get_Value(EValueAccess)
{
    Schema::Lock const lock = Access();
    RequireWritable();
    // Lending makes the field dirty at once, and hands out the value of the field's type, which is
    // null while a misfit is shown.
    return &m_buffer.Lend();
}

smart_ptr<I_Value const> Field::get_Value() const
{
    Schema::Lock const lock = Access();
    return &m_buffer.Current();
}

void Field::put_Value(smart_ptr<I_Value const> value)
{
    Schema::Lock const lock = Access();
    RequireWritable();
    if (value)
        m_buffer.Put(*value);
    else
        m_buffer.Put(Cell());
}

bool Field::get_IsDirty() const
{
    Schema::Lock const lock = Access();
    return m_buffer.get_IsDirty();
}

void Field::put_IsDirty(bool dirty)
{
    Schema::Lock const lock = Access();
    m_buffer.put_IsDirty(dirty);
}

void Field::Assign(I_Field* source)
{
    if (!source)
        Fail<xFieldError>("There is no field to take the value from.");
    // The const overload neither makes the source dirty nor refuses a computed one.
    put_Value(std::as_const(*source).get_Value());
}

void Field::AssignDefault()
{
    // `SetBlank` accepts a computed field, so the refusal has to happen here.
    RequireWritable();
    SetBlank(EValueAccess::kForUpdate);
}

void Field::SetBlank(EValueAccess)
{
    Schema::Lock const lock = Access();
    Blank();
}

void Field::Blank()
{
    // The kernel fills these two kinds in, and a blank one must not be written over what it has filled in.
    if (m_info.isSerial || !m_info.method.empty()) {
        m_buffer.Load(Cell());
        return;
    }
    // Evaluated before the buffer is touched, so an expression that fails leaves the old content.
    // With no default, a NOT NULL integer becomes 0 and a nullable one null.
    Datum const content = EvaluateDefault();
    if (content.get().IsNull() && !m_info.isNullable)
        m_buffer.PutEmpty();
    else
        m_buffer.Put(content.get());
}

void Field::RequireWritable() const
{
    if (get_IsMethod())
        Fail<xFieldError>("The field " + Quoted(Ask(&FieldInfo::name)) + " is computed and takes no value.");
}

uint32_t Field::get_DataSize() const
{
    Schema::Lock const lock = Access();
    std::string scratch;
    return static_cast<uint32_t>(BytesOf(m_buffer.Current(), scratch).size());
}

uint32_t Field::ReadData(void* buffer, uint32_t size) const
{
    Schema::Lock const lock = Access();
    std::string scratch;
    // Copies at most `size` bytes from the start, with no terminator: 4 bytes of content and a
    // `size` of 10 give 4.
    return buffer ? static_cast<uint32_t>(BytesOf(m_buffer.Current(), scratch).copy(static_cast<char*>(buffer), size))
                  : 0;
}

// Replaces the whole content; null `data` stores no bytes, whatever `size` says.
void Field::WriteData(void const* data, uint32_t size)
{
    Schema::Lock const lock = Access();
    RequireWritable();
    // A copy, since the bytes may be the buffer's own.
    m_buffer.Put(Datum(Cell::Blob({static_cast<char const*>(data), data ? size : 0})).get());
}

} // namespace kernel::sqlite
