#pragma once

#include "XEB/publ/Core/I_Localizable.h"

namespace kernel {

/// What stands behind `xeb::GetLocalizableSys_Shared`.
xeb::smart_ptr<xeb::I_Localizable> SharedLocalizable();

/// What stands behind `xeb::GetLocalizableSys_Exclusive`. The thread keeps a reference of its own, so a caller may
/// release the result and go on using its converter.
xeb::smart_ptr<xeb::I_Localizable> ExclusiveLocalizable();

} // namespace kernel
