#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Property.h"
#include "zelk/types/Type.h"

#include <optional>
#include <vector>

// The classes that are made at run time for boxed native types.

namespace zelk {

/// What the class of one native type is made from.
struct boxed_description {
    /// It must live as long as the process.
    char const* nativeName;
    /// Makes a box with the type's default value.
    Any (*factory)() = nullptr;

    bool isCloneable = false;
    bool isSequence = false;
    bool isMutable = false;
    bool isConst = false;

    /// A container has elements; a set also keys; a map all three.
    std::optional<Type> elementsType{};
    std::optional<Type> keysType{};
    std::optional<Type> valuesType{};

    /// Further ways to make a box. Together with the factory they are the overloads of a call of the class.
    std::vector<I_Callable_Generic> constructors{};
    /// Each goes by its own name, and those of one name are overloads. A name that the class has already is skipped.
    std::vector<I_Callable_Generic> methods{};
    std::vector<std::pair<String, Property>> properties{};
};

/// Specialise this to give the class of `Boxed<T>` constructors, methods and properties. A specialisation may also give
/// `static std::optional<uint64_t> length(T const&)`, the size of a value that is no container, which its box answers
/// as its length and its emptiness; the box calls it with a copy of the value, outside its lock. A specialisation is
/// declared before the type is first boxed.
template <class T>
struct boxed_members {
    static void describe(boxed_description&) {}
};

namespace internal {

struct boxed_traits;

/// The description that follows from the traits alone.
WSHARED_API boxed_description describe_boxed_type(boxed_traits const& traits);

/// The Type of a native type's boxes. `makeClass` runs once the caller has kept it, as the members may mention it.
WSHARED_API Type type_of_boxed(boxed_traits const& traits, void (*makeClass)());

/// What tells the boxes of one native type from the others: the text that names the type.
WSHARED_API String key_of_boxed(boxed_traits const& traits);

/// The abstract class that stands for a native type in type texts. The first request for a name makes it.
WSHARED_API Class_Generic get_placeholder_class(std::string name);

/// The class of the boxes of the native type that `key` names, with "const " first for a const type, whether or not
/// it has been given its members: "Boxed<T>" instantiated with the placeholder class whose name is "CXX_" and the key,
/// each byte of it that is no ASCII letter, digit or "_" made a "_".
WSHARED_API Class_Generic boxed_class_of_key(std::string key);

/// Extends a boxed class with the collection interfaces that its description calls for.
void add_container_members(Class_Generic const& type, boxed_description const& description);

} // namespace internal
} // namespace zelk
