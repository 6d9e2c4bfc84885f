#pragma once

#include "XEB/publ/Core/Exceptions.h"

#include <string>

namespace kernel::sqlite {

using namespace xeb;

/// Throws an exception of `Kind`, with its default code and `message` as its text.
template <class Kind>
[[noreturn]] void Fail(std::string const& message)
{
    throw Kind(Kind::kDefaultCode, message);
}

/// Throws for something that this kernel does not offer; `what` names it.
[[noreturn]] inline void Refuse(std::string const& what)
{
    Fail<xFeatureError>("This kernel does not offer " + what + ".");
}

} // namespace kernel::sqlite
