/*
 * Turns classes, callables and Types into dotted names, and walks a dotted path back to the value
 * it names. Naming is recursive: `class_qualname` takes its prefix from the declaring context,
 * which may be another class, and its generic arguments go through `qualname` for Types, which
 * returns to `class_qualname` for each class among the parts. `resolve_qualname` goes the other
 * way, from a registered module, one piece at a time.
 */
#include "zelk/modules/qualname.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/Type.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/string_builder.h"

#include <optional>

namespace zelk {

using namespace internal;

namespace {

String class_qualname(object_value_class const& type);

/// The qualifier that a declaring context puts before a name, with its dot; none for anything but a module or class.
String prefix_of(Any const& context)
{
    if (auto const module = Module::cast(context))
        return string_builder(module.unwrap().name(), ".").build();
    if (auto const* type = object_if<object_value_class>(context))
        return string_builder(class_qualname(*type), ".").build();
    return {};
}

/// A generic argument is a Type; a class given in its place stands for its own.
String argument_qualname(Any const& argument)
{
    if (auto const* type = object_if<object_value_class>(argument))
        return class_qualname(*type);
    auto const mask = Type::cast(argument);
    return mask ? qualname(mask.unwrap()) : String();
}

String class_qualname(object_value_class const& type)
{
    object_value_class const* const generic = type.parent_generic();
    Any context = type.declaring_context();
    // An instantiated generic without a context of its own borrows that of its generic, but only a
    // module; when the generic is declared in a class, the prefix stays empty.
    if (!object_of(context) && generic && Module::cast(generic->declaring_context()))
        context = generic->declaring_context();

    string_builder text;
    text.append(prefix_of(context));
    if (!generic)
        return text.append(type.name()).build();
    text.append(generic->name()).append("<");
    // `std::exchange` yields the empty text before the first argument and ", " before each later
    // one, so two arguments A and B give "<A, B>" with no trailing separator.
    char const* before = "";
    for (Any const& argument : type.parameter_values())
        text.append(std::exchange(before, ", ")).append(argument_qualname(argument));
    return text.append(">").build();
}

String part_qualname(Any const& part)
{
    // A literal appears as its displayed value and a type variable under its bare name, without a
    // module. Other kinds need `I_HasName`, or they leave an empty text.
    switch (part_kind_of(part)) {
    case PartKind::MASK: return qualname(*borrow<Type>(part));
    case PartKind::CLASS: return class_qualname(object_as<object_value_class>(part));
    case PartKind::LITERAL: return display(borrow<TypeValue>(part)->value());
    case PartKind::VARIABLE: return borrow<TypeVariable>(part)->name();
    default: {
        auto const named = I_HasName::cast(part);
        return named ? named.unwrap().name() : String();
    }
    }
}

/// The value of the object's property of that name, whatever it is; nothing when the object has no such property.
std::optional<Any> property_value(Any const& object, String const& name)
{
    auto const property = property_of(object, meta_property_untyped(name));
    // The getter runs with `object` as the receiver even if the property was found on its class or
    // a prototype.
    return property ? std::optional(property.unwrap().getValue(object)) : std::nullopt;
}

std::optional<Any> module_member(Module const& module, String const& name)
{
    if (auto type = module.findClass(name))
        return type.unwrap();
    // Classes come before callables and callables before properties, so a class hides a function
    // of the same name. A result that is a plain None counts as no callable, and the property
    // still gets its turn.
    if (auto callable = module.findCallable(name); callable && !is_plain_none(callable))
        return callable.unwrap();
    return property_value(module, name);
}

/// The first of the class's direct children with that name, in the order the class lists them.
std::optional<Any> child_class_named(Class_Generic const& type, String const& name)
{
    for (Any const& child : items_of(type.childClasses())) {
        if (auto const* found = object_if<object_value_class>(child); found && found->name() == name)
            return child;
    }
    return std::nullopt;
}

} // namespace

String qualname(I_Callable_Generic const& callable)
{
    if (auto const* type = object_if<object_value_class>(callable))
        return class_qualname(*type);
    auto const named = I_HasName::cast(callable);
    String const name = named ? named.unwrap().name() : String();
    // Without a name the prefix is dropped as well, so the answer is never a module name with a
    // bare dot behind it.
    if (name.isEmpty())
        return {};
    return string_builder(prefix_of(callable.declaringContext()), name).build();
}

String qualname(Type const& type)
{
    // Any and untyped are settled before the parts are counted, so neither can come out as
    // "zelk.Void".
    if (type.isAny())
        return "zelk.Any";
    if (type.isUntyped())
        return "zelk.Untyped";
    if (parts_of(type).empty())
        return "zelk.Void";
    return type_text(type, [](Any const& part) { return part_qualname(part); });
}

Result<Any> resolve_qualname(String const& path)
{
    if (path.isEmpty())
        return Error("Path cannot be empty.");
    any_vector const pieces = items_of(path.split(u'.'));
    if (pieces.empty())
        return Error("Invalid path format.");

    // Only the first piece is looked up in the registry. For "a.b.c" that finds module "a", then
    // "b" is read from it and "c" from whatever "b" gave; a submodule is reached this way because
    // the registry publishes it on its parent.
    String const first = unchecked_cast<String>(pieces[0]);
    auto const module = find_module(first);
    if (!module)
        return Error(string_builder("Module '", first).append("' not found.").build());

    Any current = module.unwrap();
    for (size_t index = 1; index < pieces.size(); ++index) {
        String const piece = unchecked_cast<String>(pieces[index]);
        if (auto const within = Module::cast(current)) {
            auto found = module_member(within.unwrap(), piece);
            if (!found)
                return Error(string_builder("'", piece)
                                 .append("' not found in module '")
                                 .append(within.unwrap().name())
                                 .append("'.")
                                 .build());
            current = *std::move(found);
            continue;
        }
        // Outside a module a property wins over a nested class of the same name; child classes are
        // searched only when the current value is itself a class.
        auto found = property_value(current, piece);
        if (auto const type = Class_Generic::cast(current); type && !found)
            found = child_class_named(type.unwrap(), piece);
        if (!found)
            return Error(
                string_builder("Cannot resolve '", piece).append("' in path '").append(path).append("'.").build());
        current = *std::move(found);
    }
    return current;
}

} // namespace zelk
