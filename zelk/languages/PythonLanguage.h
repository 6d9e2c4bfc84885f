#pragma once

#include "zelk/classes/I_Language.h"
#include "zelk/collections/HashSet.h"

namespace zelk {

/// The language Python. The library runs no Python itself; it names zelk types in Python's notation and prints values
/// as the Python expressions that make them. Every member is static and may be called from any thread.
///
/// A class or Type carries its Python name in its own dynamic property "@pythonNativeName", which host code may set
/// too; the classes of the library's values are tagged when this class is first described.
class WSHARED_API PythonLanguage : public virtual I_Language {
    ZELK_HANDLE(PythonLanguage)

    /// The key under which a class or Type keeps its Python name.
    static inline constinit meta_property<String> const $$pythonNativeName{"@pythonNativeName"};

    /// The shared instance, an instance of this class itself.
    static PythonLanguage const& instance();

    /// The Python name that the type carries, or that its only class carries; none without one.
    static Option<String> builtInTypeName(Type const& type);
    /// The reserved words of Python, in a frozen set.
    static HashSet<String> keywords();
    /// The Python notation of the type: "Optional[int]", "MutableSequence[str]", "int | str". A result union such as
    /// `T | Computed<T> | Error` is written as `T`. The name of a generic class's instantiation is kept in its class.
    static String nativeTypeName(Type const& type);
    /// The Python expression that makes the value. Native values, external objects, classes of internal modules and a
    /// container met again inside itself give an Error, and so does a container holding any of them.
    static Result<String> toCode(Any const& value);
};

} // namespace zelk
