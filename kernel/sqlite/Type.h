#pragma once

#include "kernel/sqlite/ItemList.h"
#include "kernel/sqlite/Part.h"
#include "kernel/sqlite/SchemaObject.h"

namespace kernel::sqlite {

/// A user's type: an entry of the catalogue and nothing else.
class Type final : public Part<I_Type, I_Type_Enumerated>, public SchemaObject<xTypeError> {
public:
    /// Of an enumerated field: the entry of its type.
    static constexpr char kOfField[] = "type";

    Type(Schema& schema, Catalogue::Id entry);

    /// These two are to be called within a change of the schema. A type that is in use cannot be dropped.
    static Catalogue::Id Create(Schema& schema, String const& name, TYPE_CATEGORY category);
    void Drop();

    /// Follows the catalogue.
    void Refresh();
    /// What the values of this type hold; null unless it is enumerated.
    smart_ptr<I_Type_Enumerated> items() const { return m_items; }

    /// Only an enumerated type has `I_Type_Enumerated`.
    void* QueryInterface(uint32_t id) const override;

    int32_t get_ID() const override;
    TYPE_CATEGORY get_Category() const override;
    smart_ptr<I_Database> get_Database() const override;
    bool get_IsRemote() const override { return get_Database()->get_IsRemote(); }
    uint32_t get_MaxChars() const override;
    String const& get_Name() const override { return Name(); }
    void put_Name(String const& name) override;
    bool get_IsInstantiable() const override;
    void put_IsInstantiable(bool instantiable) override;
    bool get_IsFinal() const override;
    void put_IsFinal(bool isFinal) override;
    uint32_t get_Timestamp() const override;
    String const& get_DefaultValue() const override;
    void put_DefaultValue(String const& text) override;

    void RegisterBaseType(smart_ptr<I_Type> base) override;
    smart_ptr<I_Type> get_BaseType() const override;
    void RegisterDerivedType(smart_ptr<I_Type> derived) override;
    void UnregisterDerivedType(smart_ptr<I_Type> derived) override;
    uint16_t get_DerivedTypeCount() const override;
    smart_ptr<I_Type> get_DerivedType(uint16_t index) const override;

    uint16_t get_MaxItemValue() const override { return Items().get_MaxItemValue(); }
    void put_MaxItemValue(uint16_t value) override;
    String const& get_ItemName(uint16_t value) const override { return Items().get_ItemName(value); }
    String const& get_LocaleItemName(String const& locale, uint16_t value) const override;
    uint16_t get_ItemValue(String const& name) const override { return Items().get_ItemValue(name); }
    uint16_t get_LocaleItemValue(String const& locale, String const& name) const override;
    void AddItem(String const& name) override;

private:
    /// Sets an attribute, after `check` has had its say, and moves the timestamp on.
    void Modify(std::string_view attribute, Cell const& value, std::function<void()> const& check = [] {});
    void Touch();
    void Describe();
    ItemList const& Items() const;
    Type* Base() const;
    std::vector<Type*> Derived() const;
    bool IsUsedByField() const;
    /// Throws `xTypeError` for a type that is not of this database.
    Type& Sibling(I_Type const* type) const;

    smart_ptr<ItemList> m_items;
    String m_defaultValue;
};

} // namespace kernel::sqlite
