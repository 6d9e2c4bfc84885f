#pragma once

#include "zelk/collections/I_Tuple.h"

namespace zelk {

/// An element of a map's iteration: the tuple of a key and its value.
template <class K, class V>
using I_KeyValue = I_Tuple<K, V>;

} // namespace zelk
