#pragma once

#include "platform/Export.h"
#include "zelk/base/once.h"
#include "zelk/core/forward.h"
#include "zelk/objects/CastBit.h"
#include "zelk/objects/ObjectType.h"

#include <span>

namespace zelk::internal {

/// The type arguments of an instantiation: `Integer` for `List<Integer>`.
using type_arguments = std::span<Type const* const>;

/// Which values the handle of an enum class finds with its `cast`, beside the class's own.
enum class EnumValues : uint8_t {
    NO_ENUM,
    LISTED_NUMBERS, ///< any integer becomes the constant with its number, if there is one
    ALL_NUMBERS,    ///< any integer becomes a value of the class
    TEXTS,          ///< nothing else
};

/// Which values a handle class holds: the row of data from which its `cast` and its Type are made.
/// With every member left out, it holds the instances of its class and of the classes derived from it.
struct cast_rule {
    /// The kinds whose objects all pass.
    enum_set<ObjectType> kinds{};
    /// The bit that marks the class. An instance passes when its class carries it.
    enum_set<CastBit> bit{};
    /// Decides about every value that `kinds` has not let through, the empty handle included, in place of the test
    /// for instances.
    bool (*test)(Any const& value) = nullptr;
    /// For a generic class: whether a value that passed also suits the type arguments.
    bool (*fits)(Any const& value, type_arguments arguments) = nullptr;
    /// Whether a cast goes on to the prototype of a value that does not pass.
    bool prototype = true;
    /// For a generic class: whether the casts of its instantiations do so too, and whether their Types, which go on to
    /// the prototype of a value that they refuse as every mask of one class does, go on too.
    bool typed_prototype = true;
    /// Whether the predicate of the class's Type, and of those of its instantiations, takes every value in which the
    /// cast finds one, prototypes included. The predicate of most handles asks about the value itself.
    bool type_casts = false;
    /// For a generic class whose own Type asks about the value itself: whether the predicates of its instantiations
    /// take every value in which the cast finds one, as `type_casts` makes them do.
    bool typed_casts = false;
    /// Where not empty, the only kinds of object from which a cast goes on to the prototype.
    enum_set<ObjectType> prototype_from{};
    /// Whether an instance that does not pass goes on to its prototype, as the casts of kinds and of marked classes
    /// do. A rule that names no kinds, bit, test or enum values is the cast of a class as such, which asks an instance
    /// only about its class and never goes on.
    bool instance_prototype = true;
    /// Makes the class's Type, in place of the one that this rule implies.
    Type (*make_type)() = nullptr;
    /// For a handle whose name and arguments leave it open, such as one of one value or of one native type: a text
    /// that tells it from the others of its name.
    String (*key)() = nullptr;
    EnumValues enum_values = EnumValues::NO_ENUM;

    /// For the classes of which descriptions are made: the number of fields, so that instances can be made while the
    /// class is still a shell.
    uint32_t shell_fields = 0;
    /// The bits that such a class will inherit.
    enum_set<CastBit> shell_bits{};
};

/// What is made for a handle class at first use.
struct handle_state {
    once_cell shell; ///< an `object_value_class`
    once_cell type;  ///< a `Type`
};

/// Names a handle class without making anything. Every handle class has one, as its `descriptor`.
struct type_descriptor {
    enum class Form : uint8_t {
        ANY,           ///< holds every value, unlooked at
        CLASS,         ///< stands for one class
        INSTANTIATION, ///< stands for `generic` instantiated with `arguments`
        SUBSET, ///< holds the values that pass its rule, which also makes its Type of those of `arguments`; it has no
                ///< class
        UNION,  ///< holds a value of one of `arguments`
    };

    Form form;
    char const* name;
    handle_state* state;
    /// Calls `getClass()`.
    void (*describe)() = nullptr;
    cast_rule rule{};
    type_descriptor const* generic = nullptr;
    std::span<type_descriptor const* const> arguments{};
    /// For a union that has a cast of its own: what it finds in a value (looking through what it needs to), or an
    /// empty handle. It decides in place of the alternatives' rules, also when an argument is converted.
    Any (*find)(Any const& value) = nullptr;
};

/// Whether `value` itself is one that the handle class holds. Nothing is looked through.
WSHARED_API bool holds(type_descriptor const& handle, Any const& value);

/// One step of a cast: whether `value` itself is held, or is a number for which an enum class has a value. On success
/// `result` holds that.
WSHARED_API bool try_cast_directly(type_descriptor const& handle, Any const& value, Any& result);

/// Whether a cast that does not find a value of the handle class in `value` goes on to its prototype.
WSHARED_API bool casts_prototype_of(type_descriptor const& handle, Any const& value) noexcept;

/// The course of a cast along a walk through what a value stands for. A union's alternatives all cast the value itself;
/// past an instance only those whose own casts go on to its prototype still cast, so that a union finds what the cast
/// of one of its alternatives finds. A handle of another form is its one alternative.
class WSHARED_API cast_course {
public:
    explicit cast_course(type_descriptor const& handle) noexcept : _handle(handle) {}

    /// One step of the walk, as `try_cast_directly`, by the alternatives that still cast.
    bool find(Any const& value, Any& result) const;
    /// Whether the cast goes on from `value`, which stands for nothing itself, to its prototype; the alternatives that
    /// do not go on stop casting.
    bool goes_on_past(Any const& value) noexcept;

private:
    bool casting(size_t alternative) const noexcept { return alternative >= 64 || (_going >> alternative & 1) != 0; }

    type_descriptor const& _handle;
    /// Bit i: alternative i of a union still casts; a union has fewer alternatives than that, or the later ones always
    /// cast.
    uint64_t _going = ~uint64_t{0};
    bool _narrowed = false;
};

/// Looks for a value of the handle class in `value` and in what it stands for: the result of a computed value, the
/// target of a weak reference, a prototype where `casts_prototype_of` says so. On success `result` holds it.
WSHARED_API bool try_cast(type_descriptor const& handle, Any const& value, Any& result);

/// What `try_cast` finds, or an empty handle.
WSHARED_API Any cast_value(type_descriptor const& handle, Any const& value);

/// What `try_cast` finds when the handle's Type matches `value`, or an empty handle. The match looks through computed
/// values and weak references; the Type of one class goes on to the prototypes, that of a union of classes does not.
WSHARED_API Any matched_value(type_descriptor const& handle, Any const& value);

/// The Type of the handle class. Of the classes it mentions, only generic ones are described for it. Every copy of the
/// descriptor of a union or of a handle with a rule of its own, in the library or in a host, gives one object.
WSHARED_API Type const& type_of_handle(type_descriptor const& handle);

/// The class object of a handle class, which is a shell until something is asked of it or `getClass()` is called.
WSHARED_API object_value_class& class_of_handle(type_descriptor const& handle);

} // namespace zelk::internal
