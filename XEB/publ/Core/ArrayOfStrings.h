#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/String.h"

namespace xeb {

using ArrayOfStrings = ArrayOfClasses<String>;

} // namespace xeb
