/*
 * Keeps the item names of an enumerated type and translates between a name and its position,
 * counted from 1. Texts are interned in a map from which nothing is removed, and the list, the
 * lookup table and the returned references point into it. A mutex guards this state; Intern and
 * Enlist expect their caller to hold it.
 */
#include "kernel/sqlite/ItemList.h"

#include <algorithm>

namespace kernel::sqlite {
namespace {

constexpr char16_t kDefaultLocale[] = u"en";

} // namespace

String const& ItemList::Intern(std::string_view text)
{
    // An existing text is left in place, and the nodes of a map do not move, so earlier references
    // stay valid.
    return m_texts.try_emplace(std::string(text), text).first->second;
}

void ItemList::Describe(Facts const& facts, std::string_view name, std::string_view defaultItem)
{
    std::lock_guard const lock(m_mutex);
    m_facts = facts;
    m_name = &Intern(name);
    m_defaultItem = &Intern(defaultItem);
}

void ItemList::SetItems(std::vector<std::string_view> const& names)
{
    std::lock_guard const lock(m_mutex);
    // The interned texts are kept on purpose: callers may still hold references to former names.
    m_items.clear();
    m_values.clear();
    m_maxChars = 0;
    for (std::string_view const name : names)
        Enlist(name);
}

void ItemList::AppendItem(std::string_view name)
{
    std::lock_guard const lock(m_mutex);
    Enlist(name);
}

void ItemList::Enlist(std::string_view name)
{
    String const& item = *m_items.emplace_back(&Intern(name));
    // The size after appending is the value, so the first item gets 1. For a duplicate name
    // `emplace` keeps the earlier value.
    m_values.emplace(item.view(), static_cast<uint16_t>(m_items.size()));
    m_maxChars = std::max(m_maxChars, static_cast<uint32_t>(item.length()));
}

ItemList::Facts ItemList::Known() const
{
    std::lock_guard const lock(m_mutex);
    return m_facts;
}

uint16_t ItemList::get_ItemCount() const
{
    std::lock_guard const lock(m_mutex);
    return static_cast<uint16_t>(m_items.size());
}

String const& ItemList::get_ItemName(uint16_t value) const
{
    std::lock_guard const lock(m_mutex);
    return value >= 1 && value <= m_items.size() ? *m_items[value - 1] : String::sEmpty();
}

uint16_t ItemList::get_ItemValue(String const& name) const
{
    std::lock_guard const lock(m_mutex);
    auto const found = m_values.find(name.view());
    return found == m_values.end() ? 0 : found->second;
}

String const& ItemList::get_LocaleItemName(String const& locale, uint16_t value) const
{
    // Another locale asks for the value 0, which no item has, and so gets the empty text.
    return get_ItemName(locale == kDefaultLocale ? value : 0);
}

uint16_t ItemList::get_LocaleItemValue(String const& locale, String const& name) const
{
    return locale == kDefaultLocale ? get_ItemValue(name) : 0;
}

uint32_t ItemList::get_MaxChars() const
{
    std::lock_guard const lock(m_mutex);
    return m_maxChars;
}

String const& ItemList::get_Name() const
{
    std::lock_guard const lock(m_mutex);
    return *m_name;
}

String const& ItemList::get_DefaultValue() const
{
    std::lock_guard const lock(m_mutex);
    return *m_defaultItem;
}

} // namespace kernel::sqlite
