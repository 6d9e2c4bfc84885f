/*
 * Implements the interfaces of an enumerated type in memory, with the item names in two vectors
 * and an item's number being its position counted from 1. The calls without a locale pass on to
 * those with one, which pick a vector through `NamesIn`. The largest item can be changed, while
 * the other setters ignore what they are given.
 */
#pragma once

#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"

#include <algorithm>
#include <vector>

namespace test {

/// An enumerated type "Colour" with the items red, green and blue, which are Rot, Gruen and Blau in the locale "de".
/// It belongs to no database, and takes any largest item.
class TestEnumType : public xeb::RefCounted<xeb::I_Type_Enumerated, xeb::I_Type> {
public:
    using String = xeb::String;

    explicit TestEnumType(uint16_t maxItem = UINT8_MAX, char const* defaultItem = "")
        : m_maxItem(maxItem), m_default(defaultItem)
    {}

    uint16_t get_MaxItemValue() const override { return m_maxItem; }
    void put_MaxItemValue(uint16_t value) override { m_maxItem = value; }
    String const& get_ItemName(uint16_t item) const override { return get_LocaleItemName("en", item); }
    uint16_t get_ItemValue(String const& name) const override { return get_LocaleItemValue("en", name); }
    // Extends the English names alone: a fourth item has no name in "de". Growing the vector can
    // also invalidate references that `get_ItemName` returned earlier.
    void AddItem(String const& name) override { m_english.push_back(name); }

    String const& get_LocaleItemName(String const& locale, uint16_t item) const override
    {
        auto const& names = NamesIn(locale);
        // Number 0 and numbers past the end give the shared empty string, since a reference to a
        // temporary would dangle.
        return item >= 1 && item <= names.size() ? names[item - 1] : String::sEmpty();
    }

    uint16_t get_LocaleItemValue(String const& locale, String const& name) const override
    {
        auto const& names = NamesIn(locale);
        auto const found = std::find(names.begin(), names.end(), name);
        // 0 stands for an unknown name, which is why items start at 1: "green" is at index 1 and
        // gives 2.
        return found == names.end() ? 0 : static_cast<uint16_t>(found - names.begin() + 1);
    }

    // The length of "green" and "Gruen", the longest names. It is fixed, so a longer name from
    // `AddItem` does not raise it.
    uint32_t get_MaxChars() const override { return 5; }
    String const& get_Name() const override { return m_name; }
    String const& get_DefaultValue() const override { return m_default; }

    int32_t get_ID() const override { return 1; }
    xeb::TYPE_CATEGORY get_Category() const override { return xeb::TYPE_CATEGORY::wcEnumeratedType; }
    xeb::smart_ptr<xeb::I_Database> get_Database() const override { return nullptr; }
    bool get_IsRemote() const override { return false; }
    void put_Name(String const&) override {}
    bool get_IsInstantiable() const override { return true; }
    void put_IsInstantiable(bool) override {}
    bool get_IsFinal() const override { return true; }
    void put_IsFinal(bool) override {}
    uint32_t get_Timestamp() const override { return 0; }
    void put_DefaultValue(String const&) override {}
    void RegisterBaseType(xeb::smart_ptr<I_Type>) override {}
    xeb::smart_ptr<I_Type> get_BaseType() const override { return nullptr; }
    void RegisterDerivedType(xeb::smart_ptr<I_Type>) override {}
    void UnregisterDerivedType(xeb::smart_ptr<I_Type>) override {}
    uint16_t get_DerivedTypeCount() const override { return 0; }
    xeb::smart_ptr<I_Type> get_DerivedType(uint16_t) const override { return nullptr; }

private:
    // Any locale other than "de" gets the English names.
    std::vector<String> const& NamesIn(String const& locale) const { return locale == "de" ? m_german : m_english; }

    uint16_t m_maxItem;
    String m_default;
    String m_name = "Colour";
    std::vector<String> m_english = {"red", "green", "blue"};
    std::vector<String> m_german = {"Rot", "Gruen", "Blau"};
};

} // namespace test
