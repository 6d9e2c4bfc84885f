#include "XEB/publ/Values/TypeNames.h"

#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/NumberText.h"
#include "XEB/publ/Values/TypeTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace xeb {

char const* GetInternalTypeCodeString(uint32_t code)
{
    TypeRow const* const row = FindTypeRow(code);
    return row ? row->literalName : nullptr;
}

String TypeCode2String(uint32_t code, char const*)
{
    TypeRow const* const row = FindTypeRow(code);
    return row && row->displayName ? String(row->displayName) : String(FormatInteger(code).view());
}

uint32_t String2TypeCode(char16_t const* name, char const*)
{
    if (!name)
        return TypeCode::kInvalid;
    for (uint32_t code = 0; code < TypeCode::kStandardCount; ++code) {
        char const* const displayName = kTypeTable[code].displayName;
        if (displayName && pwu_strcmp_ua(name, displayName) == 0)
            return code;
    }
    return TypeCode::kInvalid;
}

String Type2String(uint32_t code)
{
    TypeRow const* const row = FindTypeRow(code);
    return row ? row->fieldTypeName : "";
}

uint32_t String2Type(String const& name)
{
    for (TypeRow const& row : kTypeTable) {
        if (name.caseCompare(row.fieldTypeName) == 0)
            return row.code;
    }
    return TypeCode::kEmpty;
}

String const& GetSqliteAffinityTypeByName(char const* declaredType)
{
    struct Affinity {
        String name;
        std::vector<std::string_view> words;
    };
    // The first with a word in the declared type applies; every type contains the last one's.
    static auto const& affinities = *new std::vector<Affinity>{
        {"integer", {"int"}},
        {"blob", {"blob"}},
        {"text", {"char", "clob", "text"}},
        {"real", {"real", "floa", "doub"}},
        {"numeric", {""}},
    };

    std::string type = declaredType ? declaredType : "";
    std::ranges::transform(type, type.begin(), ascii::ToLower<char>);
    auto const occurs = [&](std::string_view word) { return type.find(word) != std::string::npos; };
    auto const applies = [&](Affinity const& affinity) { return std::ranges::any_of(affinity.words, occurs); };
    return std::ranges::find_if(affinities, applies)->name;
}

} // namespace xeb
