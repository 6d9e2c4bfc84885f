#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"

namespace xeb {

/// An object that is nothing but the anchor of a foreign wrapper.
class WSHARED_API ForeignPlugin : public RefCounted<ForeignPlugin_imp> {};

} // namespace xeb
