#pragma once

// The names of the handles, for headers that only mention them.

namespace zelk {

class Any;
class BadArgument;
class Boolean;
class ByteArray;
class Class_Generic;
class Computed_Generic;
class Error;
class Field;
class Float;
class Generic_Generic;
class I_Callable_Generic;
class I_Immutable;
class I_Iterable_Generic;
class I_Language;
class Integer;
class List_Generic;
class Module;
class None;
class Parameter;
class Property;
class Signature;
class String;
class Type;
class TypeValue;
class TypeVariable;

template <class T>
class Class;
template <class T>
class Computed;
template <class R>
class CppCallable;
template <class T>
class Ellipsis;
template <class R>
class Generic;
template <class K, class V>
class HashMap;
template <class R>
class I_Callable;
template <class T>
class I_Iterable;
template <class K, class V>
class I_Map;
template <class T>
class I_Sequence;
template <class T>
class List;
template <class T>
class NonEmpty;
template <class... Ts>
class Tuple;
template <class... Ts>
class Union;

/// What an operation answers when it can fail or finish later.
template <class T>
using Result = Union<T, Computed<T>, Error>;

/// What an operation answers when it may have nothing to answer.
template <class T>
using Option = Union<T, None>;

namespace internal {

class class_builder;
class object_value;
class object_value_class;

/// Gives a type when it is asked for, such as `Integer::getType`.
using type_function = Type const& (*)();

} // namespace internal
} // namespace zelk
