/*
 * Keeps user-defined types as entries of the schema's catalogue, with their attributes, base links
 * and numbered items. Base and derived types are looked up in the catalogue whenever they are
 * needed, while the name, the default value and the item list are also held in memory. A change
 * runs within Schema::Edit: it is checked, written to the catalogue and followed by Touch, which
 * raises the timestamp and has Describe renew the copies. Describe does not renew the item names;
 * Refresh reads them and AddItem appends to them.
 */
#include "kernel/sqlite/Type.h"

#include "kernel/sqlite/Table.h"

namespace kernel::sqlite {
namespace {

constexpr char kCategory[] = "category";
constexpr char kInstantiable[] = "instantiable";
constexpr char kFinal[] = "final";
constexpr char kTimestamp[] = "timestamp";
constexpr char kDefault[] = "default";
constexpr char kBase[] = "base";
constexpr char kMaxItemValue[] = "maxItemValue";

// Items are numbered from 1, so the first one is kept under "item 1".
std::string ItemAttribute(size_t value)
{
    return "item " + std::to_string(value);
}

} // namespace

Type::Type(Schema& schema, Catalogue::Id entry) : Part(schema.database()), SchemaObject(schema, entry)
{
    // The list is made here and never replaced, because IsUsedByField recognises the fields of
    // this type by the identity of this object. The category must therefore be in the catalogue
    // before a Type is built on the entry, as Create sees to.
    if (schema.catalogue().Integer(entry, kCategory) == static_cast<int>(TYPE_CATEGORY::wcEnumeratedType))
        m_items = make_smart<ItemList>();
}

Catalogue::Id Type::Create(Schema& schema, String const& name, TYPE_CATEGORY category)
{
    // An enum can carry any number that a caller has cast to it, so the range is checked before
    // anything is added.
    if (category < TYPE_CATEGORY::wcUnknownType || category > TYPE_CATEGORY::wcCollectionType)
        Fail<xTypeError>(std::to_string(static_cast<int>(category)) + " is not a category of types.");
    std::string const fresh =
        NewName<xTypeError>(name, [&](std::string const& text) { return schema.types().Named(text); });

    Catalogue& catalogue = schema.catalogue();
    Catalogue::Id const entry = catalogue.Add(Catalogue::Kind::kType, Catalogue::kDatabase, fresh, false);
    catalogue.Set(entry, kCategory, static_cast<int>(category));
    catalogue.Set(entry, kTimestamp, 1);
    return entry;
}

void Type::Drop()
{
    // IsUsedByField sees enumerated types alone; derived types block the removal for all
    // categories.
    if (!Derived().empty() || IsUsedByField())
        Fail<xTypeError>("The type " + Quoted(get_EntryName()) + " is used by a field or a derived type.");
    // The base is found through this entry, so it has to be touched before the entry is removed.
    if (Type* const base = Base())
        base->Touch();
    m_schema.catalogue().Remove(get_Entry());
}

void Type::Refresh()
{
    Describe();
    if (!m_items)
        return;
    std::vector<std::string_view> names;
    // Reading stops at the first missing number: with "item 1", "item 2" and "item 4" the list
    // would hold two names. The bound keeps the values within 16 bits.
    while (names.size() < UINT16_MAX) {
        Cell const name = m_schema.catalogue().Get(get_Entry(), ItemAttribute(names.size() + 1));
        if (name.IsNull())
            break;
        names.push_back(name.bytes);
    }
    m_items->SetItems(names);
}

void Type::Describe()
{
    Catalogue const& catalogue = m_schema.catalogue();
    auto const number = [&](char const* attribute, int64_t otherwise) {
        return catalogue.Integer(get_Entry(), attribute, otherwise);
    };
    std::string_view const defaultValue = catalogue.Get(get_Entry(), kDefault).bytes;

    put_EntryName(catalogue.Get(get_Entry(), Catalogue::kName).bytes);
    // Keep leaves an equal text alone, so a reference from get_DefaultValue survives changes to
    // other attributes.
    Keep(m_defaultValue, defaultValue);
    if (m_items) {
        // An attribute that was never set counts as its default here: at most 255 items,
        // instantiable and not final. The getters of this class must use the same defaults.
        m_items->Describe({get_Entry(), static_cast<uint32_t>(number(kTimestamp, 0)),
                           static_cast<uint16_t>(number(kMaxItemValue, UINT8_MAX)), number(kInstantiable, true) != 0,
                           number(kFinal, false) != 0},
                          get_EntryName(), defaultValue);
    }
}

// The check runs before the first write, so when it throws, neither the attribute nor the
// timestamp has changed.
void Type::Modify(std::string_view attribute, Cell const& value, std::function<void()> const& check)
{
    m_schema.Edit([&] {
        Enter();
        check();
        m_schema.catalogue().Set(get_Entry(), attribute, value);
        Touch();
    });
}

void Type::Touch()
{
    m_schema.catalogue().Set(get_Entry(), kTimestamp, Attribute(kTimestamp) + 1);
    Describe();
}

void* Type::QueryInterface(uint32_t id) const
{
    // The class implements both interfaces in C++, so a type without items has to deny the
    // enumerated one at run time.
    return id == kInterfaceId<I_Type_Enumerated> && !m_items ? nullptr : Part::QueryInterface(id);
}

int32_t Type::get_ID() const
{
    Enter();
    return get_Entry();
}

TYPE_CATEGORY Type::get_Category() const
{
    return static_cast<TYPE_CATEGORY>(Attribute(kCategory));
}

smart_ptr<I_Database> Type::get_Database() const
{
    Enter();
    return &m_schema.database();
}

uint32_t Type::get_MaxChars() const
{
    Enter();
    return m_items ? m_items->get_MaxChars() : 0;
}

void Type::put_Name(String const& name)
{
    Modify(Catalogue::kName, ToUtf8(name), [&] {
        // Called for its checks; the resulting text is not needed. The type itself is no namesake,
        // which lets it be given the name it already has.
        NewName<xTypeError>(name, [&](std::string const& text) {
            Type const* const namesake = m_schema.types().Named(text);
            return namesake && namesake != this;
        });
    });
}

bool Type::get_IsInstantiable() const
{
    return Attribute(kInstantiable, true) != 0;
}

void Type::put_IsInstantiable(bool instantiable)
{
    Modify(kInstantiable, instantiable);
}

bool Type::get_IsFinal() const
{
    return Attribute(kFinal) != 0;
}

void Type::put_IsFinal(bool isFinal)
{
    Modify(kFinal, isFinal, [&] {
        // Clearing the flag is always allowed; setting it would contradict derived types that
        // exist already.
        if (isFinal && !Derived().empty())
            Fail<xTypeError>("The type " + Quoted(get_EntryName()) + " has derived types.");
    });
}

uint32_t Type::get_Timestamp() const
{
    return static_cast<uint32_t>(Attribute(kTimestamp));
}

String const& Type::get_DefaultValue() const
{
    Enter();
    return m_defaultValue;
}

void Type::put_DefaultValue(String const& text)
{
    Modify(kDefault, ToUtf8(text));
}

Type* Type::Base() const
{
    return m_schema.types().WithEntry(m_schema.catalogue().Integer(get_Entry(), kBase));
}

// Nothing stores the derived types: each call walks all types and compares their bases, so the
// result is current but costs a full pass.
std::vector<Type*> Type::Derived() const
{
    std::vector<Type*> derived;
    for (auto const& type : m_schema.types().get()) {
        if (type->Base() == this)
            derived.push_back(type.get());
    }
    return derived;
}

bool Type::IsUsedByField() const
{
    // Without items the answer is false for every field, since a null list must not match fields
    // that have none either.
    auto const isOfThisType = [&](TableField const& field) { return m_items && field.info().type.items == m_items; };
    return m_schema.tables().FindIf([&](Table const& table) { return table.fields().FindIf(isOfThisType) != nullptr; });
}

Type& Type::Sibling(I_Type const* type) const
{
    Type* const sibling = m_schema.types().Behind(type);
    if (!sibling)
        Fail<xTypeError>("The type is not one of this database.");
    return *sibling;
}

// A null base detaches the type. Otherwise the new base and its ancestors are walked first: if A
// derives from B, making A the base of B reaches B again by way of A and is refused.
void Type::RegisterBaseType(smart_ptr<I_Type> base)
{
    m_schema.Edit([&] {
        Enter();
        Type* const fresh = base ? &Sibling(base.get()) : nullptr;
        if (fresh && fresh->get_IsFinal())
            Fail<xTypeError>("The type " + Quoted(fresh->get_EntryName()) + " is final.");
        // No line of bases is longer than there are types, unless a damaged catalogue has closed a circle already.
        uint32_t steps = m_schema.types().get_Count();
        for (Type const* ancestor = fresh; ancestor; ancestor = ancestor->Base()) {
            if (ancestor == this || steps-- == 0)
                Fail<xTypeError>("The type " + Quoted(get_EntryName()) + " cannot derive from itself.");
        }

        // Base() still gives the old base here, because the link is written after the loop. Both
        // the old and the new base change their set of derived types, so their timestamps move
        // too.
        for (Type* const changed : {this, Base(), fresh}) {
            if (changed)
                changed->Touch();
        }
        m_schema.catalogue().Set(get_Entry(), kBase, fresh ? Cell(fresh->get_Entry()) : Cell());
    });
}

smart_ptr<I_Type> Type::get_BaseType() const
{
    Schema::Lock const lock = Enter();
    return Base();
}

void Type::RegisterDerivedType(smart_ptr<I_Type> derived)
{
    Schema::Lock const lock = Enter();
    Sibling(derived.get()).RegisterBaseType(this);
}

void Type::UnregisterDerivedType(smart_ptr<I_Type> derived)
{
    Schema::Lock const lock = Enter();
    // A type that derives from something else is left as it is, without an error.
    if (Type& type = Sibling(derived.get()); type.Base() == this)
        type.RegisterBaseType(nullptr);
}

uint16_t Type::get_DerivedTypeCount() const
{
    Schema::Lock const lock = Enter();
    // Capped, because a plain cast would turn 65536 derived types into 0.
    return static_cast<uint16_t>(std::min<size_t>(Derived().size(), UINT16_MAX));
}

smart_ptr<I_Type> Type::get_DerivedType(uint16_t index) const
{
    Schema::Lock const lock = Enter();
    std::vector<Type*> const derived = Derived();
    // The index counts from 0, and one past the end gives null. The list is built anew on each
    // call, so an index holds only until types are added, removed or rebased.
    return index < derived.size() ? derived[index] : nullptr;
}

ItemList const& Type::Items() const
{
    Enter();
    if (!m_items)
        Fail<xTypeError>("The type has no items.");
    return *m_items;
}

void Type::put_MaxItemValue(uint16_t value)
{
    Modify(kMaxItemValue, value, [&] {
        // With three items, a size of 2 is refused. Once a field uses the type, the size can only
        // be set to what it already is. Items() throws first for a type that is not enumerated.
        if (value < Items().get_ItemCount() || (value != get_MaxItemValue() && IsUsedByField()))
            Fail<xTypeError>("The type " + Quoted(get_EntryName()) +
                             " has items or fields that need its present size.");
    });
}

String const& Type::get_LocaleItemName(String const& locale, uint16_t value) const
{
    return Items().get_LocaleItemName(locale, value);
}

uint16_t Type::get_LocaleItemValue(String const& locale, String const& name) const
{
    return Items().get_LocaleItemValue(locale, name);
}

void Type::AddItem(String const& name)
{
    m_schema.Edit([&] {
        // Value 0 means that no item has this name, which works because items start at 1.
        std::string const item =
            NewName<xTypeError>(name, [&](std::string const&) { return get_ItemValue(name) != 0; });
        uint16_t const count = Items().get_ItemCount();
        if (count >= get_MaxItemValue())
            Fail<xTypeError>("The type " + Quoted(get_EntryName()) + " is full.");
        m_schema.catalogue().Set(get_Entry(), ItemAttribute(count + 1u), item);
        // Touch does not reread the items, so the list is extended by hand to stay in step with
        // the catalogue. With two items present, the new one becomes "item 3".
        m_items->AppendItem(item);
        Touch();
    });
}

} // namespace kernel::sqlite
