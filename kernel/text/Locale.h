#pragma once

#include "XEB/publ/Core/I_Locale.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/TextView.h"

#include <string>

namespace kernel {

/// A locale known by its name alone: a localizable makes its collator from that name.
class Locale final : public xeb::RefCounted<xeb::I_Locale> {
public:
    /// A null name gives the language-neutral locale.
    explicit Locale(char const* name) : m_name(xeb::ViewOf(name)) {}

    char const* get_Name() const override { return m_name.c_str(); }

private:
    std::string m_name;
};

} // namespace kernel
