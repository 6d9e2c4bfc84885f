#pragma once

#include "XEB/publ/Core/I_Unknown.h"
#include "XEB/publ/Core/smart_ptr.h"

#include <cstdint>

namespace xeb {

class String;

/// What a formatter is asked to format. Its values belong to the kernel.
enum class EFormat : int32_t;

/// A locale-aware formatter of values. Its operations belong to the kernel; this library only hands it on.
class WSHARED_API I_ValueFormater : public I_Unknown {};

using ValueFormaterCreator = smart_ptr<I_ValueFormater> (*)(String const*, EFormat, String const*);

/// Installs the kernel's creator of formatters; null removes it.
WSHARED_API void SetCreateValueFormaterFunction(ValueFormaterCreator creator);

/// What the installed creator makes of the arguments, or null when there is none.
WSHARED_API smart_ptr<I_ValueFormater> CreateLocalValueFormater(String const* first, EFormat kind,
                                                                String const* second);

} // namespace xeb
