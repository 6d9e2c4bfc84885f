/*
 * Keeps the parts of a scope in the slots of one object, and one default scope for each thread.
 * The constructors, the conversion from a map and clone all build through new_scope. A scope holds
 * the very maps it is given, so changes to them show through it; only the list and name
 * constructors and clone make new maps. The default scope is just held for callers to ask for:
 * nothing here falls back to it.
 */
#include "zelk/core/EvaluationScope.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/objects/object_value_instance.h"

namespace zelk {

using namespace internal;

namespace {

using Variables = EvaluationScope::Variables;
using OutVariables = EvaluationScope::OutVariables;

// Starts as an empty Any, which reads as None. Only setCurrentScope and resetCurrentScope write
// it, and that lets currentScope cast it without a check.
constinit thread_local Any t_currentScope;

// The cast is unchecked, so it relies on each writer storing a T or None in the slot. The setters
// keep to this through their parameter types; a new one must do the same.
template <class T>
T read_part(Any const& scope, meta_field<T> const& field)
{
    return unchecked_cast<T>(slot_value(scope, field.index));
}

/// A new scope, with its parts filled before anyone else sees it.
EvaluationScope new_scope(Variables const& locals, Variables const& globals, OutVariables const& outLocals)
{
    // The global object class and self are not filled here and start as None; clone has to carry
    // them over itself.
    Any scope = unsafe_create_instance(EvaluationScope::descriptor);
    set_slot_value(scope, EvaluationScope::$_locals.index, locals);
    set_slot_value(scope, EvaluationScope::$_globals.index, globals);
    set_slot_value(scope, EvaluationScope::$_out_locals.index, outLocals);
    return unchecked_cast<EvaluationScope>(scope);
}

/// A new hash map with the pairs of `source`, or None for None.
Any copied_map(Any const& source)
{
    auto const map = I_Map_Generic::cast(source);
    if (!map)
        return None();
    HashMap<String, Any> const copy;
    // The copy is shallow: the pairs are new, but a list held as a value is still shared by both
    // maps. The unwrap throws if the source cannot be read, so no partly filled map is returned.
    copy.extend(map.unwrap()).unwrap();
    return copy;
}

/// The scope whose locals are `value`, when that is a map with text keys.
Option<EvaluationScope> try_from(Any const& value, Option<Class_Generic> const&)
{
    // The map must pass both the cast and the test of its key type; otherwise None says that there
    // is no conversion. A map that passes becomes the locals itself, not a copy.
    auto const map = I_Map<String, Any>::cast(value);
    if (!map || !map.unwrap().keysType().conformsTo(String::getType()))
        return None();
    return new_scope(map, None(), None());
}

// Serves the property, which has one setter for both cases: assigning None to it resets the
// current scope.
void set_current_scope(Option<EvaluationScope> const& scope)
{
    if (scope)
        EvaluationScope::setCurrentScope(scope.unwrap());
    else
        EvaluationScope::resetCurrentScope();
}

} // namespace

Class<EvaluationScope> const& EvaluationScope::getClass()
{
    // new_scope makes the object itself and takes no self, hence the independent mark on the
    // initialiser. clone is written out below, while deepClone is left to the field-wise copy of
    // I_Cloneable.
    return describe_once<EvaluationScope>([](class_builder& type) {
        type.extends<I_Cloneable, I_RuntimeOnly>()
            .doc("Holds optional locals, globals, and output-locals maps for language evaluation calls.")
            .methods(method(Any::$__init__, new_scope, "locals, globals, out_locals")
                         .independent()
                         .defaults(None(), None(), None()),
                     method(Any::$__tryFrom__, try_from, "value, class").independent())
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, &EvaluationScope::clone),
                                           method(I_Cloneable::$deepClone, &I_Cloneable::deepCloneFields))
            .properties(property($$currentScope)
                            .getter(&EvaluationScope::currentScope)
                            .setter(set_current_scope)
                            .doc("Thread-local default scope used when no explicit scope is provided."),
                        property($$locals).field($_locals).doc("Local variables passed into evaluation."),
                        property($$globals).field($_globals).doc("Global variables passed into evaluation."),
                        property($$globalObjectClass)
                            .field($_global_object_class)
                            .doc("Root global object class used by completion engines."),
                        property($$outLocals)
                            .field($_out_locals)
                            .doc("Output map that receives local variables after evaluation."),
                        property($$self).field($_self).doc(
                            "The object that is being evaluated. Passed to the language as 'self'."))
            .fields($_locals, $_globals, $_global_object_class, $_out_locals, $_self);
    });
}

EvaluationScope::EvaluationScope() : Any(new_scope(None(), None(), None())) {}

EvaluationScope::EvaluationScope(I_Map<String, Any> const& locals) : Any(new_scope(locals, None(), None())) {}

EvaluationScope::EvaluationScope(I_Map<String, Any> const& locals, I_Map<String, Any> const& globals)
    : Any(new_scope(locals, globals, None()))
{}

EvaluationScope::EvaluationScope(I_Map<String, Any> const& locals, I_Map<String, Any> const& globals,
                                 I_MutableMap<String, Any> const& outLocals)
    : Any(new_scope(locals, globals, outLocals))
{}

EvaluationScope::EvaluationScope(std::initializer_list<std::pair<String, Any>> locals)
    : Any(new_scope(
          [&] {
              HashMap<String, Any> const map;
              for (auto const& [name, value] : locals) {
                  // Without this test a later pair would replace an earlier one. From {{"x", 1},
                  // {"y", 2}, {"x", 3}} the map gets x = 1 and y = 2.
                  if (!map.contains(name).unwrap())
                      map.set(name, value).unwrap();
              }
              return map;
          }(),
          None(), None()))
{}

EvaluationScope::EvaluationScope(String const& name, Any const& value) : EvaluationScope({{name, value}}) {}

Variables EvaluationScope::locals() const
{
    return read_part(*this, $_locals);
}

Variables EvaluationScope::globals() const
{
    return read_part(*this, $_globals);
}

OutVariables EvaluationScope::outLocals() const
{
    return read_part(*this, $_out_locals);
}

Option<Class_Generic> EvaluationScope::globalObjectClass() const
{
    return read_part(*this, $_global_object_class);
}

Any EvaluationScope::self() const
{
    return read_part(*this, $_self);
}

// The parameter cannot be None, so locals are cleared through resetLocals. The map that was there
// before is only let go, not emptied.
void EvaluationScope::setLocals(I_Map<String, Any> const& locals) const
{
    set_slot_value(*this, $_locals.index, locals);
}

void EvaluationScope::setGlobals(I_Map<String, Any> const& globals) const
{
    set_slot_value(*this, $_globals.index, globals);
}

void EvaluationScope::setOutLocals(I_MutableMap<String, Any> const& outLocals) const
{
    set_slot_value(*this, $_out_locals.index, outLocals);
}

void EvaluationScope::setGlobalObjectClass(Option<Class_Generic> const& type) const
{
    set_slot_value(*this, $_global_object_class.index, type);
}

void EvaluationScope::setSelf(Any const& self) const
{
    set_slot_value(*this, $_self.index, self);
}

void EvaluationScope::resetLocals() const
{
    set_slot_value(*this, $_locals.index, None());
}

void EvaluationScope::resetGlobals() const
{
    set_slot_value(*this, $_globals.index, None());
}

// Does the same as setGlobalObjectClass(None()), since that setter takes an Option.
void EvaluationScope::resetGlobalObjectClass() const
{
    set_slot_value(*this, $_global_object_class.index, None());
}

EvaluationScope EvaluationScope::clone() const
{
    // Each slot is read on its own, so if another thread changes the scope meanwhile, the copy may
    // combine parts from before and after the change. Whatever kind of map the source holds, the
    // copy gets a HashMap, and a part that is None stays None.
    EvaluationScope const copy =
        new_scope(unchecked_cast<Variables>(copied_map(slot_value(*this, $_locals.index))),
                  unchecked_cast<Variables>(copied_map(slot_value(*this, $_globals.index))),
                  unchecked_cast<OutVariables>(copied_map(slot_value(*this, $_out_locals.index))));
    // new_scope takes neither of these two parts, so without these calls the copy would lose them.
    // Both are shared with the original, not cloned.
    copy.setGlobalObjectClass(globalObjectClass());
    copy.setSelf(self());
    return copy;
}

Option<EvaluationScope> EvaluationScope::currentScope()
{
    return unchecked_cast<Option<EvaluationScope>>(t_currentScope);
}

void EvaluationScope::setCurrentScope(EvaluationScope const& scope)
{
    // The old scope is held until the function returns, so it is released after the new one is in
    // place; code run by that release already finds the new scope. To nest, keep what
    // currentScope() answers and set it back afterwards, or call resetCurrentScope if it was None.
    Any const previous = std::exchange(t_currentScope, scope);
}

void EvaluationScope::resetCurrentScope()
{
    Any const previous = std::exchange(t_currentScope, Any());
}

} // namespace zelk
