#pragma once

#include "zelk/core/Union.h"

// Qualified names: the dotted texts by which scripts and printed signatures name the members of modules, such as
// "zelk.List", "zelk.List.append" or "zelk.HashMap<zelk.String, zelk.Any>".

namespace zelk {

/// The name of a callable or class behind the names of the module or class that declares it. A callable without a
/// name gives the empty string.
WSHARED_API String qualname(I_Callable_Generic const& callable);

/// The text of a Type with every class qualified: "zelk.Any", "zelk.Untyped", "zelk.Void" for a Type without parts,
/// else its parts between the separators of its kind.
WSHARED_API String qualname(Type const& type);

/// The module, class, function or property value that a dotted path names, from a module on. A path that names
/// nothing gives an Error, and a property that answers an Error or a computed value gives that value.
WSHARED_API Result<Any> resolve_qualname(String const& path);

} // namespace zelk
