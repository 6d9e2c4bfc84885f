#pragma once

#include "zelk/core/Union.h"

// Finding classes and types by name. A bare name is looked up in the module "zelk" and then in all the others, where a
// module that is not internal wins over one that is. A missing, ambiguous or malformed name gives None.

namespace zelk {

/// The class of a name such as "List", "zelk.List", "Outer.Inner" or "HashMap<String, Any>".
WSHARED_API Option<Class_Generic> find_class(String const& name);

/// The callable or class of a name such as "display", "zelk.display" or "Logger.info": a member of the module of the
/// path, else the method of the class of the path, else the whole name as a bare one. A bare name is searched for in
/// the module "zelk" and then in the others, a callable before a class; it must not stand for two different objects.
/// None when nothing is found.
WSHARED_API Option<I_Callable_Generic> find_function(String const& name);

/// The Type that a module or a class holds as a property of that name, or else the Type of the class of that name.
WSHARED_API Option<Type> find_type(String const& name);

/// The language bridge that the class of that name publishes as its property "instance", else the first bridge whose
/// name holds the text in any case; bridges of internal importance come last. None when none matches.
WSHARED_API Option<I_Language> find_language(String const& name);

} // namespace zelk
