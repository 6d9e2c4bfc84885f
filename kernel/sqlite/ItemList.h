#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"
#include "kernel/sqlite/Errors.h"

#include <map>
#include <mutex>
#include <vector>

namespace kernel::sqlite {

/// An enumerated type as its values see it: readable without the database, which it does not keep alive. A field's
/// buffer can therefore hold it, and a value can outlive the database. Its `Type` keeps it up to date.
class ItemList final : public RefCounted<I_Type_Enumerated, I_Type> {
public:
    struct Facts {
        int32_t id = 0;
        uint32_t timestamp = 0;
        uint16_t maxItemValue = 0;
        bool isInstantiable = true;
        bool isFinal = false;
    };

    void Describe(Facts const& facts, std::string_view name, std::string_view defaultItem);
    void SetItems(std::vector<std::string_view> const& names);
    void AppendItem(std::string_view name);
    uint16_t get_ItemCount() const;

    uint16_t get_MaxItemValue() const override { return Known().maxItemValue; }
    String const& get_ItemName(uint16_t value) const override;
    uint16_t get_ItemValue(String const& name) const override;
    /// Only the default locale, "en", has names.
    String const& get_LocaleItemName(String const& locale, uint16_t value) const override;
    uint16_t get_LocaleItemValue(String const& locale, String const& name) const override;

    int32_t get_ID() const override { return Known().id; }
    TYPE_CATEGORY get_Category() const override { return TYPE_CATEGORY::wcEnumeratedType; }
    bool get_IsRemote() const override { return false; }
    uint32_t get_MaxChars() const override;
    String const& get_Name() const override;
    bool get_IsInstantiable() const override { return Known().isInstantiable; }
    bool get_IsFinal() const override { return Known().isFinal; }
    uint32_t get_Timestamp() const override { return Known().timestamp; }
    String const& get_DefaultValue() const override;

    // The rest is for the type that the database gives.
    smart_ptr<I_Database> get_Database() const override { RefuseDetached(); }
    smart_ptr<I_Type> get_BaseType() const override { RefuseDetached(); }
    uint16_t get_DerivedTypeCount() const override { RefuseDetached(); }
    smart_ptr<I_Type> get_DerivedType(uint16_t) const override { RefuseDetached(); }
    void put_MaxItemValue(uint16_t) override { RefuseDetached(); }
    void AddItem(String const&) override { RefuseDetached(); }
    void put_Name(String const&) override { RefuseDetached(); }
    void put_IsInstantiable(bool) override { RefuseDetached(); }
    void put_IsFinal(bool) override { RefuseDetached(); }
    void put_DefaultValue(String const&) override { RefuseDetached(); }
    void RegisterBaseType(smart_ptr<I_Type>) override { RefuseDetached(); }
    void RegisterDerivedType(smart_ptr<I_Type>) override { RefuseDetached(); }
    void UnregisterDerivedType(smart_ptr<I_Type>) override { RefuseDetached(); }

private:
    [[noreturn]] static void RefuseDetached()
    {
        Refuse("this through the type of a value; look the type up by its name");
    }
    Facts Known() const;
    void Enlist(std::string_view name);
    /// A text that stays as it is for as long as the list lives, so that a reference to it can be handed out.
    String const& Intern(std::string_view text);

    mutable std::mutex m_mutex;
    Facts m_facts;
    std::map<std::string, String, std::less<>> m_texts;
    String const* m_name = &String::sEmpty();
    String const* m_defaultItem = &String::sEmpty();
    std::vector<String const*> m_items;
    std::map<std::u16string_view, uint16_t> m_values;
    uint32_t m_maxChars = 0;
};

} // namespace kernel::sqlite
