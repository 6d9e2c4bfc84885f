#include "kernel/sqlite/TableField.h"

#include "XEB/publ/Properties/I_PropertyContainer.h"
#include "XEB/publ/Properties/NamedProperties.h"
#include "XEB/publ/Properties/Prop_Method.h"
#include "kernel/sqlite/Indexes.h"
#include "kernel/sqlite/Link.h"
#include "kernel/sqlite/Rebuild.h"
#include "kernel/sqlite/Reconcile.h"
#include "kernel/sqlite/Table.h"
#include "kernel/sqlite/Type.h"

namespace kernel::sqlite {
namespace {

constexpr char kHashed[] = "hashed";
/// What a column's declaration cannot say.
constexpr char kSerialCode[] = "serialCode";
constexpr char kItemType[] = "itemType";

FieldInfo ReadInfo(Schema& schema, Table const& table, Catalogue::Id entry)
{
    Catalogue const& catalogue = schema.catalogue();
    TableShape const& shape = table.shape();
    ColumnDefinition const& column = *shape.definition.Find(catalogue.Get(entry, Catalogue::kName).bytes);
    auto const expressionOf = [&](Constraint::Kind kind) {
        return column.Find(kind) ? column.Find(kind)->expression : "";
    };
    auto const hasIndex = [&](bool unique) {
        return std::ranges::any_of(shape.indexes, [&](IndexShape const& index) {
            return index.IsOn(column.name) && !index.isPartial && (index.isUnique || !unique);
        });
    };

    FieldInfo info{column.name, FieldType::Parse(column.type)};
    info.isSerial = column.name == shape.serialColumn;
    info.isNullable = !info.isSerial && !column.Find(Constraint::Kind::kNotNull);
    info.isIndexed = info.isSerial || hasIndex(false);
    info.isUnique = info.isSerial || hasIndex(true);
    info.isHashed = catalogue.Integer(entry, kHashed) != 0;
    info.defaultExpression = expressionOf(Constraint::Kind::kDefault);
    info.method = expressionOf(Constraint::Kind::kMethod);
    info.id = info.originId = static_cast<uint16_t>(catalogue.Integer(entry, kFieldNumber));
    info.originTable = table.get_Entry();
    info.originEntry = entry;

    if (FieldType const serial{static_cast<uint32_t>(catalogue.Integer(entry, kSerialCode))}; serial.IsSerial())
        info.type = serial;
    info.type.itemType = static_cast<uint32_t>(catalogue.Integer(entry, kItemType));
    if (Type const* const type = schema.types().WithEntry(catalogue.Integer(entry, Type::kOfField)))
        info.type.items = type->items();
    return info;
}

/// The parameters of a new field.
class Parameters {
public:
    explicit Parameters(I_PropertyContainer const* properties) : m_properties(properties) {}

    uint32_t Number(char16_t const* name, uint32_t otherwise = 0) const
    {
        return Find(name) ? static_cast<uint32_t>(Find(name)->get_Long()) : otherwise;
    }
    String Text(char16_t const* name) const { return Find(name) ? Find(name)->get_String() : String(); }
    smart_ptr<I_Unknown> Object(char16_t const* name) const
    {
        return Find(name) ? Find(name)->get_I_Unknown() : nullptr;
    }

private:
    smart_ptr<I_Property> Find(char16_t const* name) const
    {
        return m_properties ? m_properties->get_Property(name) : nullptr;
    }

    I_PropertyContainer const* m_properties;
};

FieldType TypeFrom(uint32_t code, Parameters const& parameters)
{
    if (!FieldType::IsOffered(code))
        Refuse("fields of the type " + std::to_string(code));

    FieldType type{code};
    if (code == TypeCode::kArray) {
        type.itemType = parameters.Number(Prop_ArrayItemType::kName);
        type.length = parameters.Number(Prop_ArrayItemCount::kName);
    } else if (type.HasLength()) {
        type.length = parameters.Number(Prop_MaxLen::kName);
    } else if (code == TypeCode::kFloat || code == TypeCode::kDouble) {
        type.precision = static_cast<uint16_t>(parameters.Number(Prop_Precision::kName));
        type.scale = static_cast<uint16_t>(parameters.Number(Prop_Scale::kName));
    }
    return type;
}

/// The type of this database that has the name of the given one, which may be another database's.
Type const& EnumeratedTypeFrom(Schema& schema, Parameters const& parameters)
{
    auto const given = query_interface<I_Type>(parameters.Object(Prop_EnumType::kName));
    Type const* const type = given ? schema.types().Named(ToUtf8(given->get_Name())) : nullptr;
    if (!type || !type->items())
        Fail<xTypeError>("An enumerated field needs an enumerated type of its database.");
    return *type;
}

ForeignKey PointerFrom(Schema& schema, TableShape const& child, std::string const& column, Parameters const& parameters)
{
    Table const* const target =
        schema.tables().Behind(query_interface<I_Table>(parameters.Object(Prop_Target::kName)).get());
    if (!target || target->shape().isTemporary != child.isTemporary)
        Fail<xLinkError>("The target must be a table of the same database, and as permanent as the field's own.");
    if (target->shape().serialColumn.empty())
        Fail<xLinkError>("The table " + Quoted(target->shape().name) + " needs a serial field to be pointed at.");

    ForeignKey key{
        .columns = {column}, .parent = target->shape().name, .parentColumns = {target->shape().serialColumn}};
    key.onDelete = Link::ActionOf(parameters.Number(Prop_OnDeletion::kName, static_cast<int>(EOnDeletion::kRestrict)));
    if (String const name = parameters.Text(Prop_LinkName::kName); !name.isEmpty())
        key.name = NewName<xLinkError>(name, [&](std::string const& text) { return schema.links().Named(text); });
    return key;
}

} // namespace

TableField::TableField(Schema& schema, Table& table, Catalogue::Id entry)
    : Field(schema, table, ReadInfo(schema, table, entry)), SchemaObject(schema, entry), m_table(table)
{
    StartBlank();
}

Catalogue::Id TableField::Create(Schema& schema, Table& table, std::string const& name, uint32_t typeCode,
                                 uint16_t flags, I_PropertyContainer const* properties)
{
    Parameters const parameters(properties);
    TableShape const& shape = table.shape();
    FieldType const type = TypeFrom(typeCode, parameters);
    std::string const method = ToUtf8(parameters.Text(Prop_Method::kName));
    bool const isRequired = (flags & FieldFlags::kNullable) == 0 && method.empty() && !type.IsSerial();

    TableDefinition definition = shape.definition;
    ColumnDefinition& column = definition.columns.emplace_back(ColumnDefinition{name, type.Declaration()});
    column.SetNullable(!isRequired);
    column.SetExpression(Constraint::Kind::kMethod, method);
    if (type.IsSerial())
        column.constraints.push_back({Constraint::Kind::kPrimaryKey, "PRIMARY KEY"});
    bool const isPointer = typeCode == TypeCode::kObjectPtr && parameters.Object(Prop_Target::kName);
    if (isPointer)
        definition.foreignKeys.push_back(PointerFrom(schema, shape, name, parameters));

    // The records that are there get the empty value of a field that cannot be null.
    FieldBuffer filler(type, schema.format());
    if (isRequired)
        filler.PutEmpty();
    if (isRequired || isPointer || type.IsSerial())
        Rebuild(schema.connection(), shape, definition, filler.Content().get());
    else
        schema.connection().Execute("ALTER TABLE " + shape.QualifiedName() + " ADD COLUMN " + column.ToSql());
    if ((flags & (FieldFlags::kIndexed | FieldFlags::kUnique)) != 0 && !type.IsSerial())
        CreateIndex(schema.connection(), shape, name, (flags & FieldFlags::kUnique) != 0, !table.get_IndexChanges());

    Catalogue& catalogue = schema.catalogue();
    Catalogue::Id const entry = AddField(catalogue, table.get_Entry(), name);
    if (type.IsSerial())
        catalogue.Set(entry, kSerialCode, typeCode);
    if (type.itemType != TypeCode::kEmpty)
        catalogue.Set(entry, kItemType, type.itemType);
    if (type.IsEnumerated())
        catalogue.Set(entry, Type::kOfField, EnumeratedTypeFrom(schema, parameters).get_Entry());
    return entry;
}

void TableField::Drop()
{
    Connection& connection = m_schema.connection();
    std::string const& name = info().name;
    for (Link* const link : Link::PointingAt(m_schema, m_table, name))
        link->Drop();
    for (IndexShape const& index : m_table.shape().indexes) {
        if (index.Mentions(name))
            DropIndex(connection, m_table.shape(), index);
    }

    // ALTER TABLE checks the views, triggers and methods that use the column, but cannot drop one that is in a key.
    auto const shape = m_schema.Reread(m_table.shape());
    TableDefinition definition = shape->definition;
    size_t const pointers = std::erase_if(definition.foreignKeys, [&](ForeignKey const& key) {
        return std::ranges::any_of(key.columns, [&](std::string const& column) { return SameName(column, name); });
    });
    if (definition.RemoveKeys(name, false) || pointers != 0)
        Rebuild(connection, *shape, definition);

    std::string const alter = "ALTER TABLE " + shape->QualifiedName();
    if (shape->StoredColumns() == std::vector{name})
        connection.Execute(alter + " ADD COLUMN " + kPlaceholderColumn);
    connection.Execute(alter + " DROP COLUMN " + Quoted(name));
}

void TableField::Refresh()
{
    FieldInfo fresh = ReadInfo(m_schema, m_table, get_Entry());
    if (fresh == info())
        return;
    bool const isBlankOtherwise =
        fresh.defaultExpression != info().defaultExpression || fresh.isNullable != info().isNullable;
    Describe(std::move(fresh));
    if (isBlankOtherwise && !buffer().get_IsDirty())
        StartBlank();
}

void TableField::StartBlank()
{
    try {
        Blank();
    } catch (wsql::xSyntaxOrAccessSQLError const&) {
        // A default that cannot be evaluated must not make the table unreadable.
    }
    buffer().put_IsDirty(false);
}

uint64_t TableField::get_Size() const
{
    Schema::Lock const lock = Enter();
    std::string const column = Quoted(info().name);
    std::string const size =
        "iif(typeof(" + column + ") IN ('integer', 'real'), ?, length(CAST(" + column + " AS BLOB)))";
    return static_cast<uint64_t>(m_schema.connection().Integer(
        "SELECT sum(" + size + ") FROM " + m_table.shape().QualifiedName(), {sizeof(int64_t)}));
}

void TableField::put_IndexHashed(bool hashed)
{
    Change([&] { m_schema.catalogue().Set(get_Entry(), kHashed, hashed); });
}

void TableField::put_DefaultValue(smart_ptr<I_Value const> value)
{
    Redefine([&](ColumnDefinition& column) {
        FieldBuffer converted(info().type, m_schema.format());
        if (value)
            converted.Put(*value);
        Datum const content = converted.Content();
        if (info().type.length != 0 && FieldType::LengthOf(converted.Current()) > info().type.length)
            Fail<xFieldError>("The default is longer than the field " + Quoted(info().name) + " allows.");
        column.SetExpression(Constraint::Kind::kDefault, content.get().IsNull() ? "" : Literal(content.get()));
    });
}

void TableField::put_DefaultExpression(String const& expression)
{
    Redefine([&](ColumnDefinition& column) { column.SetExpression(Constraint::Kind::kDefault, ToUtf8(expression)); });
}

bool TableField::put_MaxLength(uint32_t length)
{
    Schema::Lock const lock = Enter();
    if (!info().type.HasLength())
        return false;
    Redefine([&](ColumnDefinition& column) {
        RequireNoLongerThan(length);
        FieldType type = info().type;
        type.length = length;
        column.type = type.Declaration();
    });
    return true;
}

void TableField::RequireNoLongerThan(uint32_t length) const
{
    FieldBuffer stored(info().type, m_schema.format());
    std::string const sql = "SELECT " + Quoted(info().name) + " FROM " + m_table.shape().QualifiedName();
    for (Query record = m_schema.connection().Prepare(sql); length != 0 && record.Step();) {
        stored.Load(record[0]);
        if (FieldType::LengthOf(stored.Current()) > length)
            Fail<xFieldError>("The field " + Quoted(info().name) + " holds a longer value.");
    }
}

void TableField::put_MethodText(String const& expression)
{
    Redefine([&](ColumnDefinition& column) {
        std::string const values = "SELECT count(" + Quoted(info().name) + ") FROM " + m_table.shape().QualifiedName();
        if (info().method.empty() && !expression.isEmpty() && m_schema.connection().Integer(values) != 0)
            Fail<xFieldError>("The field " + Quoted(info().name) + " holds values, which a method would replace.");
        column.SetExpression(Constraint::Kind::kMethod, ToUtf8(expression));
    });
}

void TableField::put_Name(String const& name)
{
    Change([&] {
        std::string const fresh = NewName<xFieldError>(name, [&](std::string const& text) {
            return m_table.shape().definition.Find(text) && !SameName(text, info().name);
        });
        m_schema.connection().Execute("ALTER TABLE " + m_table.shape().QualifiedName() + " RENAME COLUMN " +
                                      Quoted(info().name) + " TO " + Quoted(fresh));
    });
}

void TableField::put_IsNullable(bool nullable)
{
    Schema::Lock const lock = Enter();
    if (nullable == info().isNullable)
        return;
    if (info().isSerial)
        Fail<xFieldError>("A serial field cannot be null.");
    Redefine([&](ColumnDefinition& column) { column.SetNullable(nullable); });
}

void TableField::put_IsIndexed(bool indexed)
{
    Change([&] {
        if (!indexed && info().isUnique)
            Fail<xIndexError>("The field " + Quoted(info().name) + " is unique, and needs its index.");
        if (indexed && info().isIndexed)
            return;
        DropIndexesOn(m_schema.connection(), m_table.shape(), info().name, false);
        if (indexed)
            CreateIndex(m_schema.connection(), m_table.shape(), info().name, false, !m_table.get_IndexChanges());
    });
}

void TableField::put_IsUnique(bool unique)
{
    Change([&] {
        std::string const& name = info().name;
        if (unique == info().isUnique)
            return;
        if (unique)
            return CreateIndex(m_schema.connection(), m_table.shape(), name, true, false);
        if (info().isSerial || !Link::PointingAt(m_schema, m_table, name).empty())
            Fail<xIndexError>("The field " + Quoted(name) + " is a key, and must stay unique.");

        DropIndexesOn(m_schema.connection(), m_table.shape(), name, true);
        auto const shape = m_schema.Reread(m_table.shape());
        if (TableDefinition definition = shape->definition; definition.RemoveKeys(name, true))
            Rebuild(m_schema.connection(), *shape, definition);
    });
}

void TableField::Redefine(std::function<void(ColumnDefinition&)> const& edit)
{
    Change([&] {
        TableDefinition definition = m_table.shape().definition;
        edit(definition.At(info().name));
        Rebuild(m_schema.connection(), m_table.shape(), definition);
    });
}

} // namespace kernel::sqlite
