/*
 * Gives classes derived from List their list behaviour, first per class and then per instance.
 * Validation compares the element types found among the ancestors and, if they agree, installs the
 * factory and the initializer of "_items". For a living instance, a forwarder carries changes of
 * its list up to it, while the watcher carries resets down to the list. Whether a reset carries a
 * value decides if the watcher passes it on, which keeps one reset from circling between the two.
 */
#include "zelk/collections/list_classes.h"

#include "zelk/base/once.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/collections/List.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/core/watching.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_watcher.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <optional>

namespace zelk::internal {
namespace {

/// Calls `visit` with the class itself when it instantiates `generic`, then with each ancestor that does, until `visit`
/// answers false.
template <class Visit>
void for_each_instantiation(object_value_class const& type, object_value_class const& generic, Visit const& visit)
{
    // Classes without parameter values are skipped, which is what lets a visitor read the first
    // parameter unchecked.
    if (type.parent_generic() == &generic && !type.parameter_values().empty() && !visit(type))
        return;
    for (Any const& ancestor : type.hierarchy().ancestors) {
        auto const& parent = object_as<object_value_class>(ancestor);
        if (parent.parent_generic() == &generic && !parent.parameter_values().empty() && !visit(parent))
            return;
    }
}

Type first_parameter(object_value_class const& type)
{
    // There is no check for an empty list: the callers pass only classes visited by
    // for_each_instantiation, which have at least one parameter value.
    return unchecked_cast<Type>(type.parameter_values()[0]);
}

Any new_list(Type const& type)
{
    return make_list_of({}, Any(type));
}

} // namespace

Type const& raw_list_type()
{
    static constinit once<Type> type;
    return type.get("List._items", [] {
        Type const builtin =
            make_predicate_type("List", [](Any const& value) { return is_kind(value, ObjectType::LIST); });
        // None belongs to the union, so an "_items" that holds no list still matches the type.
        return Type::unionOf({None::getType(), builtin});
    });
}

Result<List_Generic> list_from_iterable_checked(Type const& type, I_Iterable_Generic const& source)
{
    any_vector items;
    // The walk coerces to the element type of the source, not to that of the new list. An item
    // that then does not match is refused rather than coerced, and since the items gather in a
    // local vector, no partly filled list gets out.
    ZELK_TRY(for_each_element(source, source.elementsType(), [&](Any const& item) -> Result<None> {
        if (!type.matches(item))
            return Error(String("[List<{}>] The item type is incompatible: {}.").arg(type.name(), item));
        items.push_back(item);
        return {};
    }));
    return unchecked_cast<List_Generic>(make_list_of(std::move(items), type));
}

Result<None> list_validator(Class_Generic const& handle)
{
    auto& type = object_as<object_value_class>(handle);
    // A generic class passes unchecked and receives neither factory nor initializer here.
    if (type.is_generic())
        return {};

    std::optional<Type> iterable;
    bool variable = false;
    Result<None> agreement;
    for_each_instantiation(
        type, class_of_handle(I_Iterable_Generic::descriptor), [&](object_value_class const& parent) {
            Type const offered = first_parameter(parent);
            if (offered.isTypeVariable()) {
                variable = true;
                return false;
            }
            // Keeps the narrowest type offered so far. With Any seen first, Integer replaces it;
            // with Integer seen first, Any changes nothing. Integer and String conform in neither
            // direction, so that pair ends the walk with an Error.
            if (!iterable || (!iterable->conformsTo(offered) && offered.conformsTo(*iterable))) {
                iterable = offered;
            } else if (!iterable->conformsTo(offered)) {
                agreement = Error(String("[{}] Found incompatible parent classes: I_Iterable<{}>, I_Iterable<{}>.")
                                      .arg(type.name(), iterable->name(), offered.name()));
                return false;
            }
            return true;
        });
    // With a type variable among the iterable ancestors the element type is still open, so neither
    // the checks nor the hooks below apply.
    if (variable)
        return {};
    ZELK_TRY(agreement);

    auto& listClass = class_of_handle(List_Generic::descriptor);
    std::optional<Type> listed;
    // The visitor never stops the walk, so the last instantiation of List that is visited decides.
    for_each_instantiation(type, listClass, [&](object_value_class const& parent) {
        listed = first_parameter(parent);
        return true;
    });
    // The types must be equal, not merely conform: I_Iterable<Integer> beside List<Any> is
    // refused. One side without the other is refused too, and the missing one is shown as "?".
    if (iterable.has_value() != listed.has_value() ||
        (iterable && compare_objects_value(*iterable, *listed) != ORDER_EQUAL)) {
        auto const text = [](std::optional<Type> const& part) { return part ? part->name() : String("?"); };
        return Error(String("[{}] Found incompatible parent classes: I_Iterable<{}>, List<{}>.")
                         .arg(type.name(), text(iterable), text(listed)));
    }

    if (auto const* swap = type.find_method(List_Generic::$swap)) {
        // List<X> itself passes because its method comes from the generic class it instantiates. A
        // class further down that merely inherits the method has an origin that is neither, and is
        // refused.
        if (swap->origin != &type && swap->origin != type.parent_generic()) {
            return Error(String("[{}] Need to override or delete the 'swap' method defined into '{}'.")
                             .arg(type.name(), swap->origin->name()));
        }
    }
    if (!listed)
        return {};

    Type const elements = *listed;
    // A list of elements that are runtime only becomes runtime only itself.
    if (elements.conformsTo(I_RuntimeOnly::getClass()))
        type.add_parent_unsafe(I_RuntimeOnly::getClass());
    // The closure holds its own copy of the element type, as it outlives this call. It makes a new
    // list each time it runs, so instances do not share one.
    Any const initializer = make_closure([elements] { return new_list(elements); });
    // Only a direct instantiation List<X> gets the factory, which takes either no argument or an
    // iterable; a class derived from it keeps the factory it has.
    bool const instantiatesList = type.parent_generic() == &listClass;
    Any const factory = instantiatesList
                            ? merge_overloads(type.name(), make_closure([elements] { return new_list(elements); }),
                                              make_closure([elements](I_Iterable_Generic const& source) {
                                                  return list_from_iterable_checked(elements, source);
                                              }))
                            : Any();
    int32_t const itemsIndex = type.find_field(List_Generic::$_items);
    type.change_members([&](class_members& members) {
        if (instantiatesList)
            members.factory = factory;
        // The index is negative when the class has no such field, and the cast would turn that
        // into a huge position.
        if (itemsIndex >= 0)
            members.fields[static_cast<size_t>(itemsIndex)].initializer = initializer;
    });
    return {};
}

void list_post_init(Any const& self)
{
    // The list is read from the field, so "_items" must be set before this runs.
    forward_list_items(self, raw_list_value(self));
}

void forward_list_items(Any const& self, Any const& items)
{
    // The forwarder holds the instance weakly, so that the instance, its list and the forwarder make no cycle.
    attach_forwarder(items, self);
}

Any list_class_watcher()
{
    Any watcher = function_argument(list_watcher).callable();
    // The watcher has no branch for DESTROYING, so nothing is lost by not delivering it.
    object_as<object_value_callable>(watcher).set_ignores_destroying();
    return watcher;
}

void list_watcher(Any const& self, int64_t message, Any const& value)
{
    // For a changed field, the value is compared as the name of that field; changes of other
    // fields are ignored.
    if (message == static_cast<int64_t>(MessageId::FIELD_CHANGED) &&
        compare_objects_value(value, String("_items")) == ORDER_EQUAL) {
        notify(self, MessageId::RESET, true);
    } else if (message == static_cast<int64_t>(MessageId::RESET) && !object_of(value)) {
        // Reached only by a reset without a value. An instance whose field holds no list has
        // nothing to pass it on to.
        if (Any const items = raw_list_value(self); object_of(items))
            notify(items, MessageId::RESET, true);
    }
}

} // namespace zelk::internal
