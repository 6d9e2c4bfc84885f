#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/String.h"

namespace xeb::wsql {

/// A report, as far as printing needs to know it. The report library implements it.
class WSHARED_API I_WReport : public I_Unknown {
public:
    virtual String get_PaperName() const = 0;
    virtual bool get_IsLandscape() const = 0;
};

} // namespace xeb::wsql
