/*
 * Creates enumerated types in a database, converts between names and numbers of their items, and
 * takes lists of item names apart by locale. The conversions look a text up as a name first and
 * read it as a number only when that fails, so an item whose name is made of digits wins over the
 * number. They rely on 0 meaning no item, both as a lookup result and as a value. The two list
 * functions share one tokenizer and need no type or database.
 */
#include "XEB/publ/Values/EnumTypes.h"

#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Util_classes/NumberText.h"

#include <string_view>
#include <utility>

namespace xeb {
namespace {

constexpr char kDefaultLocale[] = "en";

String NameOf(smart_ptr<I_Type_Enumerated> const& type)
{
    // An object without `I_Type` gives an empty name, so the error being built can still be
    // thrown.
    auto const general = query_interface<I_Type>(type);
    return general ? general->get_Name() : String();
}

[[noreturn]] void ThrowNoSuchItem(String const& item, smart_ptr<I_Type_Enumerated> const& type)
{
    throw xValueError(ErrorCode::kInvalidEnumValue, item.c_str(), NameOf(type).c_str());
}

// Only these exact texts count; "00" goes on to be parsed and is then refused if it yields 0.
bool MeansNoItem(String const& text)
{
    return text.isEmpty() || text == "0";
}

/// The item of a text that is not an item's name. `nameOf` gives the name of a number in the locale at hand.
template <class NameOfItem>
uint16_t ReadItemNumber(String const& text, smart_ptr<I_Type_Enumerated> const& type, NameOfItem nameOf)
{
    if (MeansNoItem(text))
        return 0;
    // The permitted zero was handled above, so a 0 here means the text gave no usable number, and
    // the error quotes the text itself.
    uint32_t const number = text.parseUInt();
    if (number == 0)
        ThrowNoSuchItem(text, type);
    // The range test must come before the cast, which would turn 65537 into item 1.
    if (!std::in_range<uint16_t>(number) || nameOf(static_cast<uint16_t>(number)).isEmpty())
        ThrowNoSuchItem(String(FormatInteger(number).view()), type);
    return static_cast<uint16_t>(number);
}

/// Steps through the quoted names and closing parentheses of an item list.
class ItemListReader {
public:
    enum class Token { kLocale, kItem, kSectionEnd, kEnd };

    explicit ItemListReader(String const& itemList) : m_text(itemList.bytes())
    {
        if (m_text.empty())
            ThrowMalformed(0);
    }

    /// The name of the last `kLocale` or `kItem`.
    String name() const { return String(m_name); }

    Token Next()
    {
        while (m_position < m_text.size()) {
            // The position moves on before the character is handled, so a name starts after its
            // quote while an error still points at the character itself.
            size_t const position = m_position++;
            switch (m_text[position]) {
            case '\'': return ReadName(position);
            case '(': m_inParentheses = true; break;
            case ')': m_inParentheses = false; return Token::kSectionEnd;
            // A comma outside parentheses announces a locale. In ('Red','Green'),'de':('Rot') the
            // inner comma leaves the flag off, so 'Green' is an item; the outer one sets it, so
            // 'de' is a locale.
            case ',': m_expectsLocale = m_expectsLocale || !m_inParentheses; break;
            // Outside parentheses a colon just stands between a locale and its items and is passed
            // over, like every character without a case here.
            case ':':
                if (m_inParentheses)
                    ThrowMalformed(position);
                break;
            }
        }
        return Token::kEnd;
    }

private:
    [[noreturn]] static void ThrowMalformed(size_t position)
    {
        throw xExternalError(ErrorCode::kMalformedOptionText, FormatInteger(position).c_str());
    }

    Token ReadName(size_t opening)
    {
        // A name runs to the next quote, so it may hold commas and parentheses but no quote.
        size_t const closing = m_text.find('\'', m_position);
        if (closing == std::string_view::npos)
            ThrowMalformed(opening);
        m_name = m_text.substr(m_position, closing - m_position);
        m_position = closing + 1;
        // Reading the flag also clears it, so the names after the locale are items again.
        return std::exchange(m_expectsLocale, false) ? Token::kLocale : Token::kItem;
    }

    // Both views point into the item list, which must outlive the reader.
    std::string_view m_text;
    std::string_view m_name;
    size_t m_position = 0;
    bool m_inParentheses = false;
    bool m_expectsLocale = false;
};

using Token = ItemListReader::Token;

} // namespace

smart_ptr<I_Type_Enumerated> CreateEnumType(smart_ptr<I_Database> const& database, String const& name,
                                            smart_ptr<ArrayOfStrings> const& items, uint16_t maxItemValue)
{
    smart_ptr<I_Type> const type = database->CreateType(name, TYPE_CATEGORY::wcEnumeratedType);
    try {
        auto enumerated = query_interface<I_Type_Enumerated>(type);
        enumerated->put_MaxItemValue(maxItemValue);
        if (items) {
            for (String const& item : *items)
                enumerated->AddItem(item);
        }
        return enumerated;
    } catch (...) {
        // Undoes the creation above, then passes the original exception on. An exception from
        // `DropType` itself would take its place.
        database->DropType(type);
        throw;
    }
}

void CheckValue(int64_t value, smart_ptr<I_Type_Enumerated> const& type)
{
    if (value == 0)
        return;
    // Negative values and those above 65535 are refused before the cast could map them to some
    // other item.
    if (!std::in_range<uint16_t>(value) || type->get_ItemName(static_cast<uint16_t>(value)).isEmpty())
        ThrowNoSuchItem(String(FormatInteger(value).view()), type);
}

uint16_t GetEnumValueAsInt(String const& text, smart_ptr<I_Type_Enumerated> const& type)
{
    if (uint16_t const item = type->get_ItemValue(text))
        return item;
    // The explicit return type keeps the lambda from copying the name, which is only tested for
    // being empty.
    return ReadItemNumber(text, type, [&](uint16_t item) -> String const& { return type->get_ItemName(item); });
}

uint16_t GetLocaleEnumValueAsInt(String const& locale, String const& text, smart_ptr<I_Type_Enumerated> const& type)
{
    if (uint16_t const item = type->get_LocaleItemValue(locale, text))
        return item;
    // A number counts only if the type has a name for it in `locale`.
    return ReadItemNumber(text, type,
                          [&](uint16_t item) -> String const& { return type->get_LocaleItemName(locale, item); });
}

String const& GetEnumValueAsString(String const& text, smart_ptr<I_Type_Enumerated> const& type)
{
    // The result may be `text` itself, so a caller that keeps the reference must keep that string
    // alive.
    if (type->get_ItemValue(text) != 0 || MeansNoItem(text))
        return text;
    if (uint32_t const number = text.parseUInt(); number != 0 && std::in_range<uint16_t>(number)) {
        String const& name = type->get_ItemName(static_cast<uint16_t>(number));
        if (!name.isEmpty())
            return name;
    }
    throw xTypeError(ErrorCode::kUnknownEnumItem, NameOf(type).c_str(), text.c_str());
}

String const& ConvertEnumValueFrom(String const& locale, String const& text, smart_ptr<I_Type_Enumerated> const& type)
{
    // Translates by way of the item's number: "Rot" in "de" is looked up there, and its number
    // then gives "Red".
    return type->get_ItemName(GetLocaleEnumValueAsInt(locale, text, type));
}

String const& ConvertEnumValueTo(String const& locale, String const& text, smart_ptr<I_Type_Enumerated> const& type)
{
    return type->get_LocaleItemName(locale, GetEnumValueAsInt(text, type));
}

smart_ptr<ArrayOfStrings> EnumType_GetLocales(String const& itemList)
{
    ItemListReader reader(itemList);
    auto locales = make_smart<ArrayOfStrings>();
    // The first section of a list carries no locale name, so the tokens would never yield this
    // one.
    locales->AddItem(kDefaultLocale);
    for (Token token = reader.Next(); token != Token::kEnd; token = reader.Next()) {
        if (token == Token::kLocale)
            locales->AddItem(reader.name());
    }
    return locales;
}

smart_ptr<ArrayOfStrings> EnumType_GetLocaleItems(String const& itemList, String const& locale)
{
    ItemListReader reader(itemList);
    auto items = make_smart<ArrayOfStrings>();
    // For the same reason the first section is wanted from the start when the default locale is
    // asked for.
    bool isWanted = locale == kDefaultLocale;
    for (Token token = reader.Next(); token != Token::kEnd; token = reader.Next()) {
        // Each locale name switches collecting on or off. The end of a section stops the loop only
        // once an item was collected, so unwanted and empty sections are passed over.
        if (token == Token::kLocale)
            isWanted = reader.name() == locale;
        else if (token == Token::kItem && isWanted)
            items->AddItem(reader.name());
        else if (token == Token::kSectionEnd && !items->get_IsEmpty())
            break;
    }
    return items;
}

} // namespace xeb
