#pragma once

#include "XEB/publ/Core/I_Locale.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/TextView.h"

#include <string>

namespace kernel {

class Locale final : public xeb::RefCounted<xeb::I_Locale> {
public:
    /// A null name gives the language-neutral locale.
    explicit Locale(char const* name) : mName(xeb::ViewOf(name)) {}

    char const* get_Name() const override { return mName.c_str(); }

private:
    std::string mName;
};

} // namespace kernel
