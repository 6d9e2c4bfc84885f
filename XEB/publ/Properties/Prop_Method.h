#pragma once

#include "XEB/publ/Properties/PropertyString.h"

namespace xeb {

/// The text that computes a method field, with the number of its language.
class WSHARED_API Prop_Method : public PropertyString {
public:
    static constexpr char16_t const* kName = u"METHOD_TEXT";
    static constexpr uint32_t kSqlLanguage = 1;

    Prop_Method(String text, uint32_t language) : PropertyString(kName, std::move(text)), m_language(language) {}

    PROPERTY_TYPE get_Type() const override { return PROPERTY_TYPE::kMethod; }
    uint32_t get_Language() const { return m_language; }

private:
    uint32_t m_language;
};

/// A method written in SQL.
class WSHARED_API Prop_MethodSql : public Prop_Method {
public:
    explicit Prop_MethodSql(String text) : Prop_Method(std::move(text), kSqlLanguage) {}
};

} // namespace xeb
