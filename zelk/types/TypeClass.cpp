// The class "Type", as scripts see it.

#include "zelk/callables/CppCallable.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/compare.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

// Backs the script method conformsTo. A variable is first widened to a whole Type so that
// Type::conformsTo decides about it; any other kind of part goes straight to part_conforms, with
// no Type built around it here.
bool conforms_to_part(Type const& self, TypePart const& target)
{
    bool const isVariable = part_kind_of(target) == PartKind::VARIABLE;
    return isVariable ? self.conformsTo(type_from_any(target)) : part_conforms(self, target);
}

// Takes the source alone and returns a finished Type, with no instance passed in to fill. That is
// why it is registered as independent.
Type construct(TypePart const& source)
{
    return type_from_any(source);
}

// TypePart::cast decides which values can become a Type. A value it rejects gives an empty option,
// not an error, and the requested class is not consulted.
Option<Type> try_from(Any const& value, Option<Class_Generic> const&)
{
    if (auto const part = TypePart::cast(value))
        return type_from_any(part);
    return {};
}

// Succeeds only if two things hold: the caller asks for the class of classes, and toClass() finds
// a class in this mask. The mask of String then converts to the class String. In every other case
// the failure comes back as an UnsupportedConversion value; nothing is thrown here.
Any try_convert_to(Type const& self, Class_Generic const& target)
{
    Any const type = self.toClass();
    // The class objects themselves are compared, so a target that is merely related to the class
    // of classes does not count.
    bool const wantsClass = object_of(target) == class_object_of(Class_Generic::descriptor);
    return wantsClass && object_of(type) ? type : Any(UnsupportedConversion());
}

// The single source of both order and sameness for types. Two types are ordered by compare_types;
// a type against any other value falls back to address_order, so mixed values still get an answer
// instead of an error.
int32_t order_with(Type const& self, Any const& other)
{
    auto const type = Type::cast(other);
    return type ? compare_types(self, type.unwrap()) : address_order(self, other);
}

// Bound to `__compare__`, while is_same_as is bound to `__isSame__`. Both must keep going through
// order_with, or a type could compare as equal to another without being the same as it.
Ordering compare_with(Type const& self, Any const& other)
{
    return Ordering::fromSign(order_with(self, other));
}

// Sameness follows from comparing the masks, not the handles: two Types built separately are the
// same when compare_types finds them equal.
bool is_same_as(Type const& self, Any const& other)
{
    return order_with(self, other) == ORDER_EQUAL;
}

// Gives scripts their methods. Most names bind straight to members of Type; the free functions
// above step in where a script call needs other arguments or extra logic, as with conformsTo,
// which accepts a single part, and the comparisons, which accept any value.
void describe_methods(class_builder& type)
{
    // Only `__tryFrom__` and `__init__` are marked independent, because their functions have no
    // Type as first argument. Each of the others receives the instance first, so a new entry must
    // be marked according to the signature of its function.
    type.methods(
        method(Type::$without, &Type::without, "self, part")
            .doc("Returns a type with the given type removed from the union/intersection. "
                 "If the part is not present, returns the type unchanged.")
            .example_cpp("const auto t = Option<Integer>::getType().without( None::getType() );")
            .example_js("zelk.Union( zelk.Integer, zelk.None ).without( zelk.None )")
            .example_py("zelk.Union( zelk.Integer, zelk.None_ ).without( zelk.None_ )"),
        method(Type::$toTypeVariable, &Type::toTypeVariable)
            .doc("If the type is a type variable - returns it.")
            .example_cpp("const auto v = Type( TypeVariable( \"T\" ) ).toTypeVariable();")
            .example_js_py("zelk.Type( zelk.TypeVariable( 'T' ) ).toTypeVariable()"),
        method(Type::$toTypeValue, &Type::toTypeValue)
            .doc("If the type contains a single type value - returns it.")
            .example_cpp("const auto v = Literal<1>::getType().toTypeValue();")
            .example_js_py("zelk.Literal( 1 ).toTypeValue()"),
        method(Type::$toClass, &Type::toClass)
            .doc("If the class contains single class - returns it.")
            .example_cpp("const auto c = String::getType().toClass();")
            .example_js_py("zelk.Type( zelk.String ).toClass()"),
        method(Type::$toCallable, &Type::toCallable)
            .doc("If the class contains single function - returns it.")
            .example_cpp(
                "const auto f = Type( I_Callable<Boolean>( []( int64_t n ) { return n > 0; } ) ).toCallable();")
            .example_js("zelk.Type( (o) => o > 0 ).toCallable()")
            .example_py("zelk.Type( lambda x : x > 0 ).toCallable()"),
        method(Type::$conformsTo, conforms_to_part, "self, obj")
            .doc("TRUE if the type-mask conformsTo a class, a function or an other type-mask.")
            .example_cpp("const bool b = String::getType().conformsTo( I_Immutable::getType() );")
            .example_js_py("zelk.Type( zelk.String ).conformsTo( zelk.I_Immutable )"),
        method(Type::$matches, &Type::matches, "self, obj")
            .doc("Returns TRUE if an object matches to the type-mask.")
            .example_cpp("const bool b = I_Immutable::getType().matches( true );")
            .example_js("zelk.Type( zelk.I_Immutable ).matches( true )")
            .example_py("zelk.Type( zelk.I_Immutable ).matches( True )"),
        method(Type::$difference, &Type::difference, "self, other")
            .doc("Returns a type that matches to instances of this type but not to instances of the given type.")
            .example_cpp("const auto t = I_Immutable::getType().difference( String::getType() );")
            .example_js_py("zelk.Type( zelk.I_Immutable ).difference( zelk.String )"),
        method(Any::$__tryFrom__, try_from).independent(),
        method(Any::$__tryConvertTo__, try_convert_to).doc("Converts Type to Class if possible."),
        method(Any::$__isSame__, is_same_as),
        method(Any::$__init__, construct, "source")
            .independent()
            .doc("Creates type from a class or a function.")
            .example_cpp("const Type t( I_Immutable::getClass() );")
            .example_js_py("zelk.Type( zelk.I_Immutable )"),
        method(Any::$__display__, &Type::name), method(Any::$__compare__, compare_with));

    // These names are declared by I_HasAnnotations, which getClass() lists among the ancestors, so
    // they are registered as overrides of that interface and not as new methods of Type.
    type.override_methods<I_HasAnnotations>(method(I_HasAnnotations::$annotationValue, &Type::annotationValue),
                                            method(I_HasAnnotations::$hasAnnotation, &Type::hasAnnotation),
                                            method(I_HasAnnotations::$removeAnnotation, &Type::removeAnnotation),
                                            method(I_HasAnnotations::$setAnnotation, &Type::setAnnotation));
}

/// A property whose examples read it from the type of String.
property_builder documented(meta_property_untyped key, function_argument const& getter, char const* doc)
{
    // An owned string is needed because the examples below are joined with `+`, which cannot add
    // two plain character pointers. For the key `isAny` they read `const auto v =
    // String::getType().isAny();` and `zelk.Type( zelk.String ).isAny`.
    std::string const name = key.dataUtf8();
    return property(key, getter)
        .doc(doc)
        .example_cpp("const auto v = String::getType()." + name + "();")
        .example_js_py("zelk.Type( zelk.String )." + name);
}

// Gives scripts their properties. Only `name` and `declaringContext` get a setter here; assigning
// to any other one has no function behind it.
void describe_properties(class_builder& type)
{
    // `doc`, `annotations` and `name` each belong to an interface, so each is registered as an
    // override of that interface. Assigning `name` from a script runs Type::rename, the call that
    // `hasExplicitName` is described as reporting.
    type.override_properties<I_HasDoc>(documented("doc", &Type::doc, "Type description."))
        .override_properties<I_HasAnnotations>(documented("annotations", &Type::annotations, "Type annotations."))
        .override_properties<I_HasName>(
            documented(Type::$$name, &Type::name, "Type representation (e.g., 'Integer | String').")
                .setter(&Type::rename));

    // Two entries do not use documented(): `declaringContext` carries no text, and `parts` needs a
    // union in its examples, where documented() would read the property from String.
    type.properties(
        property(Type::$$declaringContext, &Type::declaringContext).setter(&Type::setDeclaringContext),
        documented(Type::$$hasExplicitName, &Type::hasExplicitName,
                   "True if the type name was explicitly set via rename()."),
        documented(Type::$$isAny, &Type::isAny, "True if matches all values."),
        documented(Type::$$isDifference, &Type::isDifference, "True if difference type (A - B)."),
        documented(Type::$$isIntersection, &Type::isIntersection, "True if intersection type (A & B)."),
        documented(Type::$$isTypeValue, &Type::isTypeValue, "True if matches single primitive value."),
        documented(Type::$$isTypeVariable, &Type::isTypeVariable, "True if generic type variable (T, K, V, etc.)."),
        documented(Type::$$isUnion, &Type::isUnion, "True if union type (A | B)."),
        documented(Type::$$isUntyped, &Type::isUntyped, "True if untyped (no type checking)."),
        property(Type::$$parts, &Type::parts)
            .doc("Type components for union/intersection types.")
            .example_cpp("const auto parts = Option<Integer>::getType().parts();")
            .example_js("zelk.Union( zelk.Integer, zelk.None ).parts")
            .example_py("zelk.Union( zelk.Integer, zelk.None_ ).parts"),
        documented(Type::$$predicate, &Type::predicate, "Predicate function to filter objects."));
}

} // namespace

// The builder steps run inside describe_once, so the description is made once and later calls
// return the same class.
Class<Type> const& Type::getClass()
{
    // The ancestors are named before the members are described, since the overrides in both
    // helpers refer to I_HasAnnotations, I_HasDoc and I_HasName. A new override needs its
    // interface in this list too.
    return describe_once<Type>([](class_builder& type) {
        type.finalized()
            .extends<I_HasAnnotations, I_HasDoc, I_HasName, I_Immutable, I_RuntimeOnly>()
            .doc("Type-mask from classes and/or functions.")
            .example_cpp("const bool b = I_Immutable::getType().matches( true );")
            .example_js_py("zelk.Type( zelk.I_Immutable ).matches( 1 )");
        describe_methods(type);
        describe_properties(type);
        // Registered with fields(), whereas TypeValue and TypeVariable use fields_persistent().
        // This agrees with I_RuntimeOnly among the ancestors above.
        type.fields($_predicate, $_parts, $_flags, $_name, $_doc, $_decl, $_conformed_by, $_alias, $_annotations);
    });
}

} // namespace zelk
