/*
 * Describes native functions to the runtime and gives C++ code a typed handle on them. The handle
 * keeps no state of its own: its methods reach the underlying object_value_callable through
 * callable_of and read or change it there, so handles to the same object see each other's changes.
 * getClass registers the same methods as the reflected members, with small adapters where a member
 * is overloaded or has another form. The one piece of global state is the function that supplies
 * the language object, stored by set_native_language and read whenever the language property is
 * asked for.
 */
#include "zelk/callables/CppCallable.h"

#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/modules/Module.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/None.h"

#include <atomic>

namespace zelk {

using namespace internal;

namespace {

// Constant initialisation puts the null in place before any dynamic initialiser runs, so code that
// asks for the language during start-up finds a null pointer and answers None.
constinit std::atomic<native_language_function> g_native_language{nullptr};

/// The language of every native callable's code.
Union<I_Language, None> native_language()
{
    // The acquire load pairs with the release store in set_native_language: a thread that sees the
    // pointer also sees everything written before it was stored.
    auto const language = g_native_language.load(std::memory_order_acquire);
    // The function is called again for each read and its answer is not kept here. The unchecked
    // cast relies on it giving either an I_Language or None.
    return unchecked_cast<Union<I_Language, None>>(language ? language() : Any(None()));
}

// The handle's test admits only objects of kind CALLABLE, so no null case is handled here.
// Although the handle is const, the object comes back mutable, which is how the const setters
// below can change it.
object_value_callable& callable_of(CppCallable_Generic const& handle)
{
    return object_as<object_value_callable>(handle);
}

String text_attribute(CppCallable_Generic const& handle, object_value_callable::Attribute which)
{
    // An attribute that does not hold a String, such as one that was never set, reads as an empty
    // text instead of an error.
    return String::cast(callable_of(handle).attribute(which)).unwrap_or({});
}

/// A copy with the same attributes; a kind that has no copies answers itself.
CppCallable_Generic cloned(CppCallable_Generic const& self)
{
    // An empty handle from clone() marks a kind without copies. Both clone and deepClone are
    // registered with this function, so for native callables they give the same result.
    Any copy = callable_of(self).clone();
    return object_of(copy) ? unchecked_cast<CppCallable_Generic>(std::move(copy)) : self;
}

// Serves as the reflected call operator. The arguments go through callWith, so its limit on their
// count and its turning of thrown errors into values apply here too.
Any call_with_sequence(CppCallable_Generic const& self, I_Sequence<Any> const& args)
{
    return self.callWith(args);
}

// setParameterDefaults is overloaded, so its bare name cannot be handed to the property builder.
// This function picks the overload that takes any iterable.
void set_defaults_from(CppCallable_Generic const& self, I_Iterable<Any> const& values)
{
    self.setParameterDefaults(values);
}

// String is tested first; the union leaves only Signature for the other branch, which is why that
// cast needs no check. A text takes the route that puts off its reading until the signature is
// asked for.
void set_signature_from(CppCallable_Generic const& self, Union<Signature, String> const& signature)
{
    if (auto const text = String::cast(signature))
        self.setSignature(text.unwrap());
    else
        self.setSignature(unchecked_cast<Signature>(signature));
}

} // namespace

// The description is built once and shared by later calls. The annotation members are overridden
// because the interface's versions must also serve classes and instances, while here the
// callable's own table is reached directly.
Generic<CppCallable_Generic> const& CppCallable_Generic::getClass()
{
    return describe_once<CppCallable_Generic>([](class_builder& type) {
        type.name("CppCallable<R>")
            .abstract()
            .default_parameters<Any>()
            .extends<I_Cloneable, I_HasCode, I_HasDoc, I_HasName, I_Immutable, I_Callable_Generic, I_RuntimeOnly>()
            .instantiates<I_Callable_Generic>()
            .doc("Invokable wrapper around of C/ObjC/C++ function or functor/lambda/etc.")
            .example_cpp("const CppCallable f( []{ return 123; } );\nf()")
            .methods_abstract(abstract_method(Any::$__init__, "self"))
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, cloned), method(I_Cloneable::$deepClone, cloned))
            .override_methods<I_Callable_Generic>(method(I_Callable_Generic::$call, call_with_sequence))
            .override_methods<I_Callable_Generic>(
                method(I_HasAnnotations::$annotationValue, &CppCallable_Generic::annotationValue),
                method(I_HasAnnotations::$hasAnnotation, &CppCallable_Generic::hasAnnotation),
                method(I_HasAnnotations::$removeAnnotation, &CppCallable_Generic::removeAnnotation),
                method(I_HasAnnotations::$setAnnotation, &CppCallable_Generic::setAnnotation))
            .override_properties<I_HasCode>(
                property(I_HasCode::$$code).getter(&CppCallable_Generic::code).setter(&CppCallable_Generic::setCode),
                property(I_HasCode::$$language).getter(native_language),
                property(I_HasCode::$$languageName).value("C++"))
            .override_properties<I_HasDoc>(property($$doc)
                                               .getter(&CppCallable_Generic::doc)
                                               .setter(&CppCallable_Generic::setDoc)
                                               .doc("Description of the function."))
            .override_properties<I_HasName>(property($$name)
                                                .getter(&CppCallable_Generic::name)
                                                .setter(&CppCallable_Generic::rename)
                                                .doc("Name of the function."))
            .override_properties<I_Callable_Generic>(
                property(I_HasAnnotations::$$annotations)
                    .getter(&CppCallable_Generic::annotations)
                    .doc("Function annotations."),
                property($$declaringContext)
                    .getter(&I_Callable_Generic::declaringContext)
                    .setter(&I_Callable_Generic::setDeclaringContext),
                property($$hasVariadicParameters).getter(&I_Callable_Generic::hasVariadicParameters),
                property($$isIndependent)
                    .getter(&I_Callable_Generic::isIndependent)
                    .setter(&I_Callable_Generic::setIndependent),
                property($$parameterCount).getter(&I_Callable_Generic::parameterCount),
                property($$requiredParameterCount).getter(&I_Callable_Generic::requiredParameterCount),
                property($$resultType).getter(&I_Callable_Generic::resultType),
                property($$signature).getter(&I_Callable_Generic::signature).setter(set_signature_from))
            .properties(property($$parameterDefaults)
                            .getter(&CppCallable_Generic::parameterDefaults)
                            .setter(set_defaults_from)
                            .doc("Default values for the function arguments."));
    });
}

CppCallable_Generic CppCallable_Generic::fromValue(Any value)
{
    // A constant callable is itself an object_value_callable, so it meets this handle's test and
    // the cast can go unchecked.
    return unchecked_cast<CppCallable_Generic>(make_constant_callable(std::move(value)));
}

String CppCallable_Generic::name() const
{
    return callable_of(*this).name();
}

// Const applies to the handle, not to the function behind it: the new name is seen through every
// handle to the same object. A caller that wants a separate name must rename a clone.
void CppCallable_Generic::rename(String const& name) const
{
    callable_of(*this).rename(name);
}

String CppCallable_Generic::doc() const
{
    // Documentation that is not a String reads as an empty text.
    return String::cast(callable_of(*this).doc()).unwrap_or({});
}

CppCallable_Generic const& CppCallable_Generic::setDoc(String const& doc) const
{
    callable_of(*this).set_doc(doc);
    // Returning the handle lets setDoc and setCode be chained in one expression.
    return *this;
}

String CppCallable_Generic::code() const
{
    return text_attribute(*this, object_value_callable::Attribute::CODE);
}

CppCallable_Generic const& CppCallable_Generic::setCode(String const& code) const
{
    callable_of(*this).set_attribute(object_value_callable::Attribute::CODE, code);
    return *this;
}

HashMap<String, Any> CppCallable_Generic::annotations() const
{
    return callable_of(*this).annotations().copy();
}

Option<Any> CppCallable_Generic::annotationValue(String const& name) const
{
    return unchecked_cast<Option<Any>>(callable_of(*this).annotation_value(name));
}

bool CppCallable_Generic::hasAnnotation(String const& name) const
{
    return callable_of(*this).has_annotation(name);
}

void CppCallable_Generic::removeAnnotation(String const& name) const
{
    callable_of(*this).remove_annotation(name);
}

void CppCallable_Generic::setAnnotation(String const& name, Any const& value) const
{
    if (name.length() > 0)
        callable_of(*this).set_annotation(name, value);
}

List<Any> CppCallable_Generic::parameterDefaults() const
{
    return unchecked_cast<List<Any>>(make_list_of(callable_of(*this).defaults()));
}

void CppCallable_Generic::setParameterDefaults(I_Iterable<Any> const& values) const
{
    // The values are collected before the callable is touched. If collecting fails, unwrap throws
    // and the earlier defaults stay as they were.
    List_Generic const collected = values.collect().unwrap();
    // The callable receives its own vector of the items, so later changes to the collected list do
    // not reach its defaults.
    callable_of(*this).set_defaults(object_as<object_value_list>(collected).copy_items_unsafe());
}

void CppCallable_Generic::setParameterDefaults(std::initializer_list<Any> values) const
{
    callable_of(*this).set_defaults(any_vector(values));
}

void CppCallable_Generic::setSignature(Signature const& signature) const
{
    callable_of(*this).set_signature(signature);
}

void CppCallable_Generic::setSignature(String const& text) const
{
    callable_of(*this).set_signature(text);
}

void internal::set_native_language(native_language_function language) noexcept
{
    // Release order makes everything the language function depends on visible to a thread that
    // then loads the pointer. Whatever it depends on must therefore be ready before this call.
    g_native_language.store(language, std::memory_order_release);
}

bool internal::is_native_callable(Any const& value)
{
    // Looks at the kind of object only, so constants and multimethods pass as well. Whether the
    // result type suits a typed handle is decided separately by result_fits.
    return is_kind(value, ObjectType::CALLABLE);
}

} // namespace zelk
