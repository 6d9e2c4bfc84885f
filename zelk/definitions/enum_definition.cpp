/*
 * Gathers the constants of an enum class and then, in finish, defines the class, sets its type
 * mask, publishes the constants as class properties and has it added to its module. It serves
 * enums of numbers and of texts alike; the caller names the plain type that may stand for a value.
 * Constants must be added before finish, which reads names and constants as parallel lists by
 * index.
 */
#include "zelk/definitions/enum_definition.h"

#include "zelk/base/when_settled.h"
#include "zelk/classes/Property.h"
#include "zelk/definitions/define_class.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/enum_values.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/type_masks.h"

namespace zelk::internal {
namespace {

/// The values of `type`, and the plain numbers or texts that may stand for them.
Type make_lenient_mask(object_value_class& type, type_descriptor const& plain)
{
    // A plain value passes by its kind alone, whether or not a constant has that number or text.
    // Null never matches.
    auto const matches = [&type, &plain](Any const& given) {
        Any const value = unwrap(given);
        return object_of(value) &&
               (plain.rule.kinds.contains(object_of(value)->type()) || is_value_of_enum(value, type));
    };
    // Lets a type that conforms to the plain one, such as Integer for an enum of numbers, conform
    // to the enum too. What is no type part is ruled out before the conversion.
    auto const isConformedBy = [&plain](Any const& other) {
        return part_kind_of(unwrap(other)) != PartKind::NO_PART &&
               type_from_any(other).conformsTo(type_of_handle(plain));
    };
    Type mask = make_class_type(share<Class_Generic>(&type), matches);
    set_slot_value(mask, Type::$_conformed_by.index, make_closure(isConformedBy));
    return mask;
}

} // namespace

enum_definition::enum_definition(enum_description const& description, object_value_class* shell)
    : m_description(description),
      m_class(shell ? share<Class_Generic>(shell) : adopt<Class_Generic>(new object_value_class(description.name))),
      m_entries(description.name.toStdString())
{}

object_value_class& enum_definition::type() const noexcept
{
    return object_as<object_value_class>(m_class);
}

void enum_definition::add_constant(String const& name, String const& label, Any const& constant)
{
    if (name.isEmpty())
        throw Error("The name of a constant is empty.");
    // Lookup is by lower case, while the list keeps the spelling for the property names. Of names
    // that differ only in case, the table keeps the first and the lists keep both.
    m_byName->insert(name.toLower(), constant);
    m_names.push_back(name);
    m_labels.push_back(label);
    m_constants.push_back(constant);
}

Class_Generic enum_definition::finish(type_descriptor const& plain)
{
    // A class that has its constants stays for good, so whatever can be refused is refused first.
    if (auto const module = String::cast(m_description.parent))
        check_module_name(module.unwrap()).unwrap();
    // Annotations and doc are entries like the methods, so they must be in before define consumes
    // the entries.
    add_documentation();
    type().describe_with([&] { m_entries.define(&type()).unwrap(); });

    type().set_typemask(make_lenient_mask(type(), plain));
    publish_constants();
    add_to_module();
    return m_class;
}

Any enum_definition::make_list(any_vector const& items, Type const& elementsType)
{
    return make_tuple_of(items, elementsType);
}

Any enum_definition::overloads_of(Any const& first, Any const& second)
{
    return merge_overloads("__init__", method(Any::$__init__, first).independent().to_method(), second);
}

void enum_definition::add_documentation()
{
    for (auto const& [name, value] : m_description.annotations)
        m_entries.annotation(name, value);
    if (!m_description.description.isEmpty())
        m_entries.doc(m_description.description);
    // The class takes the description's own map of examples.
    if (object_of(m_description.examples))
        m_entries.annotation(EXAMPLES_ANNOTATION, m_description.examples);
}

void enum_definition::publish_constants()
{
    // A constant may have the name of an inherited property, which its values then go on reading.
    type().change_members([&](class_members& members) {
        for (size_t index = 0; index < m_constants.size(); ++index) {
            // From here on the constant is never freed, which is why this runs after define, whose
            // unwrap can still throw.
            object_of(m_constants[index])->make_immortal();
            meta_property_untyped const key = *borrow<String>(m_names[index]);
            Property const constant = property(key).value(m_constants[index]).build();
            declare_property_in(constant, m_class);
            members.properties.concrete.insert(key, {.value = constant, .origin = &type()});
            // The entry in the member table is made in either case; only the direct property is
            // held back when the name already resolves.
            if (!type().dynamic_property(key))
                type().insert_property_unsafe(key, constant);
        }
    });
}

void enum_definition::add_to_module() const
{
    if (!object_of(m_description.parent))
        return;
    // The handles are copied, as the call may come after this object is gone. A module name was
    // checked at the start of finish, so a bad one fails there and not in this delayed call.
    when_settled([type = m_class, parent = m_description.parent] {
        auto const name = String::cast(parent);
        (name ? get_module(name.unwrap()).unwrap() : unchecked_cast<Module>(parent)).addClass(type).unwrap();
    });
}

} // namespace zelk::internal
