#pragma once

#include "XEB/publ/Core/I_Unknown.h"

namespace xeb {

/// A language and region.
class WSHARED_API I_Locale : public I_Unknown {
public:
    /// A name such as "de_DE"; empty for the language-neutral locale. It lives as long as the locale.
    virtual char const* get_Name() const = 0;
};

/// A new locale with a count of 0. A null name gives the language-neutral one.
WSHARED_API I_Locale* CreateLocale(char const* name);

} // namespace xeb
