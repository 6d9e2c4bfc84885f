#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/Property.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/Computed.h"
#include "zelk/core/WarningID.h"
#include "zelk/core/main_thread.h"
#include "zelk/definitions/define_class.h"
#include "zelk/logging/Logger.h"
#include "zelk/logging/log.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/display.h"
#include "zelk/modules/field_access.h"
#include "zelk/modules/freeze.h"
#include "zelk/modules/globals.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/native_enums.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/prototype_access.h"
#include "zelk/modules/qualname.h"
#include "zelk/modules/registration.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Type.h"

namespace zelk::internal {
namespace {

// The script forms of the native functions that take what scripts cannot pass as it is.

/// The form of an overloaded lookup that takes the object alone.
template <class R>
constexpr auto object_form(R (*function)(Any const&, meta_property_untyped))
{
    return function;
}

/// The form of an overloaded insertion that takes the property.
constexpr auto given_property(Result<None> (*function)(Any const&, meta_property_untyped, Property const&))
{
    return function;
}

void yield_thread()
{
    g_yield();
}

void print_arguments(Ellipsis<Any> const& args)
{
    any_vector const values = items_of(args);
    print_line(stdout, {values.data(), values.size()});
}

void print_error_arguments(Ellipsis<Any> const& args)
{
    any_vector const values = items_of(args);
    print_line(stderr, {values.data(), values.size()});
}

/// A Type is written as one; any other callable, a class included, by its declaration.
String qualname_of(Union<I_Callable_Generic, Type> const& object)
{
    if (auto const type = Type::cast(object))
        return qualname(type.unwrap());
    return qualname(unchecked_cast<I_Callable_Generic>(object));
}

void register_builtin_functions()
{
    method_builder const functions[] = {
        method("class_of", class_of, "obj").doc("Returns class of an object."),
        method("raw_class_of", raw_class_of, "obj").doc("Returns class of an object, doesn't use magic methods."),
        method("type_of", type_of, "obj").doc("Returns type of an object."),
        method("compare_objects", compare_objects, "obj, other").doc("Compares two objects."),
        method("display", display, "obj").doc("Returns description of an object."),

        method("hash_of", hash_of, "obj").doc("Calculates hash of an object."),
        method("is_same", is_same, "obj, other").doc("Returns TRUE if references pointing to the same object."),
        method("raw_is_same", raw_is_same, "obj, other")
            .doc("Returns TRUE if references pointing to the same object, doesn't use magic methods."),
        method("object_id", object_id, "obj").doc("Returns internal unique object's identifier (in-memory address)."),
        method("kind_of", kind_of, "obj, mclass").doc("Returns TRUE if object is instance of class from argument."),

        method("property_of", property_of, "obj, name").doc("Returns property of an object."),
        method("raw_property_of", raw_property_of, "obj, name")
            .doc("Returns property of an object, doesn't use magic methods."),
        method("dynamic_property_of", own_property_of, "obj, name")
            .doc("Returns dynamic property of an object, if any."),
        method("own_properties_of", own_properties_of, "obj").doc("Returns dynamic properties of an object."),
        method("insert_property", given_property(insert_property), "obj, name, property")
            .doc("Inserts/overrides property."),
        method("insert_property_value", insert_property_value, "obj, name, value")
            .doc("Inserts/overrides property with a value."),
        method("remove_property", remove_property, "obj, name").doc("Removes dynamic property from an object."),
        method("property_value_of", property_value_of_impl, "obj, name").doc("Returns value of a property."),
        method("raw_property_value_of", raw_property_value_of, "obj, name").doc("Returns raw value of a property."),
        method("try_property_value_of", object_form(try_property_value_of), "obj, name")
            .doc("Returns value of a property, if the property exists."),
        method("try_raw_property_value_of", try_raw_property_value_of, "obj, name")
            .doc("Returns raw value of a property, if the property exists."),
        method("set_property_value", set_property_value_impl, "obj, name, value").doc("Changes value of a property."),
        method("raw_set_property_value", raw_set_property_value, "obj, name, value")
            .doc("Changes value of a property, doesn't use magic methods."),

        method("is_warning_enabled", is_warning_enabled, "id").doc("Returns TRUE if a warning is enabled."),
        method("set_warning_enabled", set_warning_enabled, "id, on").doc("Enables/disables a warning."),

        method("print", print_arguments, "( args...: Any )").doc("Prints arguments to stdout."),
        method("print_error", print_error_arguments, "( args...: Any )").doc("Prints arguments to stderr."),
        method("get_logger", get_logger, "name")
            .defaults(String())
            .doc("Returns a logger with the specified name, creates a new if needed."),
        method("log_critical", log_critical, "message").doc("Log a critical message to a default logger."),
        method("log_error", log_error, "message").doc("Log an error message to a default logger."),
        method("log_info", log_info, "message").doc("Log an info message to a default logger."),
        method("log_warning", log_warning, "message").doc("Log a warning message to a default logger."),

        method("defclass", defclass_impl, "args").doc("Defines a new class."),
        method("defgeneric", defgeneric_impl, "args").doc("Defines a new generic."),
        method("extension", extension_impl, "args").doc("Extends existing non-abstract class."),

        method("find_module", find_module, "name").doc("Searches for a module using it's name."),
        method("get_module", get_module, "name").doc("Searches for a module by it's name, creates new if missing."),
        method("register_module", register_module, "name, module").doc("Registers a module under an additional name."),

        method("method_of", method_of, "obj, name").doc("Returns a method of an object."),
        method("raw_method_of", raw_method_of, "obj, name")
            .doc("Returns method of an object, doesn't use magic methods."),
        method("own_method_of", own_method_of, "obj, name").doc("Returns dynamic method of an object, if any."),
        method("own_methods_of", own_methods_of, "obj").doc("Returns dynamic methods of an object."),
        method("insert_method", insert_method, "obj, name, func").doc("Inserts/overrides method."),
        method("call_method", call_method_with_pack, "obj, name, args...").doc("Invokes a method of an object."),

        method("find_class", find_class, "name").doc("Searches for a class using it's full name: 'module.class_name'."),
        method("find_function", find_function, "name")
            .doc("Searches for a function using it's full name: 'module.function_name'."),

        method("qualname", qualname_of, "obj")
            .doc("Returns qualified name of a callable, class or type (with parent module's name if any)."),
        method("resolve_qualname", resolve_qualname, "path")
            .doc("Resolves a qualified name path to a value (module, class, function, or property)."),
        method("coerce", coerce, "obj, type")
            .doc("Coerces an object to a type if possible.")
            .example_cpp("coerce( 123, String::getType() )")
            .example_js_py("zelk.coerce( 123, zelk.String )"),
        method("find_type", find_type, "name").doc("Searches for a type using it's name."),
        method("unwrapped_type", unwrapped_type, "")
            .doc("Returns the type with Error, None, Undefined, and Computed wrappers removed."),

        method("field_value_of", field_value_of_impl, "obj, field")
            .doc("Returns field's value from object, uses magic methods."),
        method("raw_field_value_of", raw_field_value_impl, "obj, field")
            .doc("Returns field's value from object, doesn't use magic methods."),
        method("set_field_value", set_field_value_impl, "obj, field, value")
            .doc("Sets new value for a field in the object."),
        method("raw_set_field_value", raw_set_field_value_impl, "obj, field, value")
            .doc("Sets new value for a field in the object, doesn't use magic methods."),

        method("find_language", find_language, "").doc("Searches for a language by it's name."),
        method("freeze", freeze_impl, "obj").doc("Freezes an object, makes it immutable and thread-safe."),
        method("prototype_of", prototype_of, "obj").doc("Returns prototype of an object."),
        method("raw_prototype_of", raw_prototype_of, "obj")
            .doc("Returns prototype of an object, ignores magic methods."),
        method("set_prototype_of", set_prototype_of, "obj, proto").doc("Sets prototype of an object."),
        method("raw_set_prototype_of", raw_set_prototype_of, "obj, proto")
            .doc("Sets prototype of an object, ignores magic methods."),
        method("is_main_thread", is_main_thread, "").doc("Returns TRUE if a current thread is main."),
        method("yield", yield_thread, "")
            .doc("The calling thread yields, offering the implementation the opportunity to reschedule."),
    };
    for (method_builder function : functions)
        register_function(CORE_MODULE, function);
}

void register_builtin_properties()
{
    register_property(CORE_MODULE, property("modules").getter(modules).doc("Returns list of all modules."));
    register_property(CORE_MODULE,
                      property("globals").getter(globals).doc(
                          "Returns default global symbol table. Used to extend the scripting environments."));
}

} // namespace

void register_builtins()
{
    add_init_handler(InitLevel::MODULE_PROPERTY, register_builtin_properties);
    add_init_handler(InitLevel::MODULE_FUNCTION, register_builtin_functions);
}

} // namespace zelk::internal
