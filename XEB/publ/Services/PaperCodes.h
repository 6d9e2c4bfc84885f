#pragma once

#include "XEB/publ/Core/String.h"

namespace xeb {

/// The `dmPaperSize` of a paper such as "A4" or "Envelope #10", whatever the case of its letters; 0 when unknown.
WSHARED_API int16_t GetPaperCodeByName(String const& name);

} // namespace xeb
