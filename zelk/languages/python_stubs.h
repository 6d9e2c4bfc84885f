#pragma once

#include "zelk/types/Importance.h"

// Python typing stubs of zelk classes and modules, for the editors and type checkers of Python scripts. The text
// follows Python's layout, but a class keeps its dotted zelk name ("class demo.Counter(demo.Base):"), so it is read by
// tools that know that notation; the library never runs it.

namespace zelk {

/// The stub of one class: its bases, the collection interfaces it implements, its doc, an enum's items, and its
/// constructor, methods and properties of at least the importance `threshold`, its inherited members included. At the
/// threshold PRIMARY the class is marked partial and members carry no doc strings.
///
/// The class is only read, and any thread may call this. Exceptions of the class's accessors pass through.
WSHARED_API String generate_python_stubs(Class_Generic const& type, Importance const& threshold);

/// The stub of every class of the module except enums, each at the threshold SECONDARY, after two import lines. A class
/// comes after the classes that its members' results name.
WSHARED_API String generate_python_stubs(Module const& module);

namespace internal {

/// The module function "generate_python_stubs" of "zelk.python": the stub of a class, at the threshold SECONDARY, or of
/// a module.
WSHARED_API String python_stubs_of(Union<Class_Generic, Module> const& subject);

} // namespace internal

} // namespace zelk
