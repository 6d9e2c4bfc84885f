#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Core/smart_ptr.h"

namespace xeb {

/// The way from the top of a JSON document to one of its items. Applied to an object, an element is a member's name;
/// applied to an array, a decimal index from 0. A null path has no elements and addresses the whole document.
using JsonPath = smart_ptr<ArrayOfClasses<String>>;

} // namespace xeb
