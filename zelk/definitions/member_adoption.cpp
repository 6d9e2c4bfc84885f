// How an overriding member takes over what it does not state from the member that it overrides.

#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/class_info.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_inherited_signature.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/values/Integer.h"

namespace zelk::internal {
namespace {

bool is_empty_text(Any const& text)
{
    // A value that is not a String counts as empty too, so a doc of another kind is replaced.
    auto const string = String::cast(text);
    return !string || string.unwrap().isEmpty();
}

/// A stored importance that is not a number counts as the default one.
bool has_default_importance(Any const& property)
{
    Any const stored = slot_value(property, Property::$_importance.index);
    return compare_objects_value(is<Integer>(stored) ? stored : Any(Integer(DEFAULT_IMPORTANCE)),
                                 Integer(DEFAULT_IMPORTANCE)) == ORDER_EQUAL;
}

} // namespace

// The child takes what it lacks through its own setters, so that a multimethod hands it on to its overloads.
void class_info::update_child_method(Any const& child, Any const& parent)
{
    auto* own = object_if<object_value_callable>(child);
    if (!own)
        return;
    auto const* overridden = object_if<object_value_callable>(parent);
    // A child that states a signature keeps it, and its defaults are then left alone as well.
    if (!object_of(own->attribute(object_value_callable::Attribute::SIGNATURE))) {
        if (overridden) {
            // The parent's signature fits only a child with as many parameters: one with 2 does
            // not take it from a parent with 3. An abstract child is exempt from the count.
            bool const alike = own->is_abstract() || own->parameter_count() == overridden->parameter_count();
            if (object_of(overridden->attribute(object_value_callable::Attribute::SIGNATURE)) &&
                !own->is_multimethod() && !overridden->is_multimethod() && alike) {
                // The new object is made from the parent itself, so the parent's signature is not
                // read at this point.
                own->set_signature_stored_unsafe(adopt(new object_value_inherited_signature(parent)));
            }
            if (own->defaults_count() == 0 && overridden->defaults_count() != 0)
                own->set_defaults_raw(overridden->defaults());
        } else if (auto const callable = I_Callable_Generic::cast(parent)) {
            // A parent that is callable but no `object_value_callable` offers only its interface,
            // so the signature is read from it directly, and the defaults come from that
            // signature.
            Signature const signature = callable.unwrap().signature();
            own->set_signature_stored_unsafe(signature);
            if (own->defaults_count() == 0)
                own->set_defaults(items_of(signature.defaults()));
        }
    }
    if (is_empty_text(own->doc())) {
        // Any parent with a doc will do here, not only a callable one. An empty doc is not handed
        // on.
        if (auto const documented = I_HasDoc::cast(parent); documented && !documented.unwrap().doc().isEmpty())
            own->set_doc(documented.unwrap().doc());
    }
    // A child that states the default importance looks the same as one that states none, so it
    // takes the parent's as well.
    if (overridden && own->importance() == DEFAULT_IMPORTANCE)
        own->set_importance(overridden->importance());
}

void class_info::update_child_property(Any const& child, Any const& parent)
{
    auto const own = Property::cast(child);
    auto const overridden = Property::cast(parent);
    // Unless both are Properties nothing is adopted, for instance when a property overrides a
    // member of another kind.
    if (!own || !overridden)
        return;
    if (own.unwrap().doc().isEmpty())
        own.unwrap().setDoc(overridden.unwrap().doc());
    if (has_default_importance(child))
        set_slot_value(child, Property::$_importance.index, slot_value(parent, Property::$_importance.index));
}

} // namespace zelk::internal
