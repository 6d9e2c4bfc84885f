#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "zelk/base/function_ref.h"
#include "zelk/collections/Tuple.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/String.h"

namespace xeb {
class I_OStream;
} // namespace xeb

namespace zelk::brindor {

/// What a `diagnose` member answers: whether the kernel finds the object sound, and the report that `diagnose`
/// writes to the stream that it is given.
WSHARED_API Tuple<Boolean, zelk::String>
diagnosis(zelk::internal::function_ref<bool(xeb::smart_ptr<xeb::I_OStream> const& report)> diagnose);

} // namespace zelk::brindor
