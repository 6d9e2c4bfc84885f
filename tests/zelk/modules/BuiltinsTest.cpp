/*
 * Looks up the functions of the "zelk" module by name and calls them as a script would, with
 * loosely typed arguments and results, then compares the outcome with the C++ API behind them.
 * Lookups go through builtin(), so a missing function ends the running test with its name.
 * Failures of a builtin are expected as Error values, which the tests read as text through
 * test::error_message. Several tests change state that outlives a statement, such as warning
 * switches, registered classes and a static log of hook calls, so the order of steps inside a test
 * matters.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/MessageId.h"
#include "zelk/core/WarningID.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/definitions/define_class.h"
#include "zelk/logging/Logger.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/field_access.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/native_enums.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

using namespace zelk;

namespace {

// Throws instead of returning an empty result, so callers can use the answer at once and a
// misspelt or unregistered name shows up in the failure text.
I_Callable_Generic builtin(char const* name)
{
    // The module prefix is added here: "print" is searched as "zelk.print". The cast leaves the
    // result empty when what was found is not a callable, so that case takes the same throw as a
    // missing name.
    auto const function = I_Callable_Generic::cast(find_function(String(std::string("zelk.") + name)));
    if (!function)
        throw std::runtime_error(std::string("no builtin ") + name);
    return function.unwrap();
}

// Joins the names as they appear in the signature, giving "obj, other" for two parameters and an
// empty string for none, which is the form the table below expects.
std::string parameter_names(I_Callable_Generic const& function)
{
    std::string names;
    // The separator is chosen before the name is appended: on the first round names is still
    // empty, so nothing precedes it.
    for (Parameter const& parameter : function.signature().parameters())
        names += (names.empty() ? "" : ", ") + parameter.name().toStdString();
    return names;
}

} // namespace

// Walks a table of expected names, parameters and doc texts. The texts are compared in full, so
// rewording a builtin's doc or renaming a parameter has to be followed here.
TEST(Builtins, AreModuleFunctionsWithTheirDocAndParameterNames)
{
    struct Case {
        char const* name;
        char const* parameters;
        char const* doc;
    };
    // The first entry spells out Case because a braced list in a range-for needs one element to
    // take its type from; the others can then stay bare braces.
    for (auto const& [name, parameters, doc] : {
             Case{"class_of", "obj", "Returns class of an object."},
             {"compare_objects", "obj, other", "Compares two objects."},
             {"display", "obj", "Returns description of an object."},
             {"hash_of", "obj", "Calculates hash of an object."},
             {"raw_is_same", "obj, other",
              "Returns TRUE if references pointing to the same object, doesn't use magic methods."},
             {"object_id", "obj", "Returns internal unique object's identifier (in-memory address)."},
             {"kind_of", "obj, mclass", "Returns TRUE if object is instance of class from argument."},
             {"set_warning_enabled", "id, on", "Enables/disables a warning."},
             {"try_raw_property_value_of", "obj, name", "Returns raw value of a property, if the property exists."},
             {"set_field_value", "obj, field, value", "Sets new value for a field in the object."},
             {"call_method", "obj, name, args", "Invokes a method of an object."},
             {"find_type", "name", "Searches for a type using it's name."},
             {"qualname", "obj",
              "Returns qualified name of a callable, class or type (with parent module's name if any)."},
             {"resolve_qualname", "path",
              "Resolves a qualified name path to a value (module, class, function, or property)."},
             {"set_prototype_of", "obj, proto", "Sets prototype of an object."},
             // Declared without names: the generated signature names each parameter after its type.
             {"find_language", "s", "Searches for a language by it's name."},
             {"unwrapped_type", "type", "Returns the type with Error, None, Undefined, and Computed wrappers removed."},
             {"is_main_thread", "", "Returns TRUE if a current thread is main."},
             {"defclass", "args", "Defines a new class."},
             {"defgeneric", "args", "Defines a new generic."},
             {"extension", "args", "Extends existing non-abstract class."},
             {"yield", "", "The calling thread yields, offering the implementation the opportunity to reschedule."},
             {"get_logger", "name", "Returns a logger with the specified name, creates a new if needed."},
             {"print_error", "args", "Prints arguments to stderr."},
             {"log_critical", "message", "Log a critical message to a default logger."},
             {"log_warning", "message", "Log a warning message to a default logger."},
             {"is_none", "obj", "Returns TRUE if an argument is instance of 'None'."},
             {"is_weak_ref", "obj", "Returns TRUE if the object is weak reference."},
             {"unwrap", "obj",
              "Unwraps builtin proxies (weak references, computed values and references to objects in storages)."},
             {"weak_ref", "obj", "Creates new weak reference to the object."},
             {"find_class", "name", "Searches for a class using it's full name: 'module.class_name'."},
             {"find_function", "name", "Searches for a function using it's full name: 'module.function_name'."},
             {"freeze", "obj", "Freezes an object, makes it immutable and thread-safe."},
             {"prototype_of", "obj", "Returns prototype of an object."},
             {"raw_prototype_of", "obj", "Returns prototype of an object, ignores magic methods."},
             {"raw_set_prototype_of", "obj, proto", "Sets prototype of an object, ignores magic methods."},
             {"raw_class_of", "obj", "Returns class of an object, doesn't use magic methods."},
             {"type_of", "obj", "Returns type of an object."},
             {"is_warning_enabled", "id", "Returns TRUE if a warning is enabled."},
             {"print", "args", "Prints arguments to stdout."},
             {"log_error", "message", "Log an error message to a default logger."},
             {"log_info", "message", "Log an info message to a default logger."},
             {"find_module", "name", "Searches for a module using it's name."},
             {"get_module", "name", "Searches for a module by it's name, creates new if missing."},
             {"register_module", "name, module", "Registers a module under an additional name."},
             {"field_value_of", "obj, field", "Returns field's value from object, uses magic methods."},
             {"raw_field_value_of", "obj, field", "Returns field's value from object, doesn't use magic methods."},
             {"raw_set_field_value", "obj, field, value",
              "Sets new value for a field in the object, doesn't use magic methods."},
             {"method_of", "obj, name", "Returns a method of an object."},
             {"raw_method_of", "obj, name", "Returns method of an object, doesn't use magic methods."},
             {"own_method_of", "obj, name", "Returns dynamic method of an object, if any."},
             {"own_methods_of", "obj", "Returns dynamic methods of an object."},
             {"insert_method", "obj, name, func", "Inserts/overrides method."},
             {"property_of", "obj, name", "Returns property of an object."},
             {"raw_property_of", "obj, name", "Returns property of an object, doesn't use magic methods."},
             {"dynamic_property_of", "obj, name", "Returns dynamic property of an object, if any."},
             {"own_properties_of", "obj", "Returns dynamic properties of an object."},
             {"insert_property", "obj, name, property", "Inserts/overrides property."},
             {"insert_property_value", "obj, name, value", "Inserts/overrides property with a value."},
             {"remove_property", "obj, name", "Removes dynamic property from an object."},
             {"property_value_of", "obj, name", "Returns value of a property."},
             {"raw_property_value_of", "obj, name", "Returns raw value of a property."},
             {"try_property_value_of", "obj, name", "Returns value of a property, if the property exists."},
             {"set_property_value", "obj, name, value", "Changes value of a property."},
             {"raw_set_property_value", "obj, name, value", "Changes value of a property, doesn't use magic methods."},
             {"is_same", "obj, other", "Returns TRUE if references pointing to the same object."},
             {"coerce", "obj, type", "Coerces an object to a type if possible."},
             {"notify", "obj, id, value", "Sends notification to object's watchers."},
             {"subscribe", "target, handler", "Helper function to auto add and remove watcher handler."},
             {"watch", "target, handler", "Adds handler to receive notifications from an object."},
             {"unwatch", "target, handler", "Removes handler to receive notifications from an object."},
         }) {
        I_Callable_Generic const function = builtin(name);
        // An overloaded function would be found as a multimethod, whose parameters belong to
        // several callables. These have one signature, which is what makes the name comparison
        // below meaningful.
        EXPECT_FALSE(Multimethod_Generic::cast(function)) << name;
        // A builtin is declared as a plain function, not as one that is called without its object.
        EXPECT_FALSE(function.isIndependent()) << name;
        EXPECT_EQ(I_HasDoc::cast(function).unwrap().doc().toStdString(), doc);
        EXPECT_EQ(parameter_names(function), parameters) << name;
    }
    // Those without names of their own read their generated signature.
    for (auto const& [name, count] : {std::pair{"is_computed", 1}, {"is_undefined", 1}}) {
        I_Callable_Generic const function = builtin(name);
        EXPECT_FALSE(Multimethod_Generic::cast(function)) << name;
        // The number of parameters is compared and not their names, since these come from the
        // generated signature.
        EXPECT_EQ(function.signature().parameters().length(), count) << name;
    }
    // The lookups answer their class or None, not any value.
    for (auto const& [name, result] : {std::pair{"find_function", "I_Callable | None"}, {"find_class", "Class | None"}})
        EXPECT_EQ(builtin(name).signature().resultType().name().toStdString(), result) << name;
    // Asserted, not expected, because the next line unwraps the result of the same lookup.
    ASSERT_TRUE(find_module("zelk"));
    Module const zelk = find_module("zelk").unwrap();
    EXPECT_TRUE(List<Module>::cast(zelk.propertyValue(meta_property_untyped("modules"))));
    Any const globals = zelk.propertyValue(meta_property_untyped("globals"));
    EXPECT_TRUE((HashMap<String, Any>::cast(globals)));
    // Reading the property twice must give one and the same map; a copy built on each read would
    // pass the cast above but fail here.
    EXPECT_TRUE(test::same_object(globals, zelk.propertyValue(meta_property_untyped("globals"))));
}

// Samples one ordinary answer from several builtins, then two failures. The failures must come
// back as values, because the calls stand outside any throw assertion.
TEST(Builtins, AnswerThroughTheModuleAndTurnBadArgumentsIntoErrors)
{
    // The two arguments of different types travel in a single list, and display shows the nested
    // string in quotes. The print test below expects a top-level string without them.
    EXPECT_EQ(String::cast(builtin("display")(List<Any>{1, "a"})).unwrap(), "<List<Any> [1,'a']>");
    // An Integer and a fractional number are compared by value across their types: 1 is less than
    // 2.5.
    EXPECT_EQ(Ordering::cast(builtin("compare_objects")(1, 2.5)).unwrap(), Ordering::LESS);
    // The two fives are separate arguments, yet count as the same.
    EXPECT_TRUE(Boolean::cast(builtin("is_same")(5, 5)).unwrap().value());
    EXPECT_EQ(Type::cast(builtin("type_of")(7)).unwrap(), Integer::getType());
    // An empty Any holds no object, so its identifier is 0 and not an error.
    EXPECT_EQ(Integer::cast(builtin("object_id")(Any())).unwrap().value(), 0);
    // The message starts with the class of the receiver, here Integer for the argument 1.
    EXPECT_EQ(test::error_message(builtin("call_method")(1, "noSuchMethod")),
              "Integer: Method not found: noSuchMethod");
    // A list is not immutable, so it cannot be hashed.
    EXPECT_THAT(test::error_message(builtin("hash_of")(List<Any>{})), testing::Not(testing::StartsWith("no error")));
}

// Checks that the builtins and the C++ function is_warning_enabled share one set of switches,
// whichever way the warning is spelled. The steps build on each other: each check relies on the
// switch left by the call before it.
TEST(Builtins, TakeAWarningAsItsNumberOrAsAConstantOfWarningID)
{
    // Takes an Any so that the same question can be put with a plain number, a mask or a flags
    // constant.
    auto const enabled = [](Any const& id) {
        return Boolean::cast(builtin("is_warning_enabled")(id)).unwrap().value();
    };
    auto const missingDoc = static_cast<int64_t>(WarningID::CLASS_MISSING_DOC);
    // Holds the same number as missingDoc, but typed as a value of the class for WarningID.
    I_Flags const constant = I_Flags::fromValue(missingDoc, warning_id_class());
    // The warning has to be off at the start, or the switch to on below would prove nothing.
    ASSERT_FALSE(is_warning_enabled(WarningID::CLASS_MISSING_DOC));

    // error_message gives a text starting with "no error" when its argument is not an Error, so
    // this asserts that the call succeeded.
    ASSERT_THAT(test::error_message(builtin("set_warning_enabled")(constant, true)), testing::StartsWith("no error"));
    EXPECT_TRUE(is_warning_enabled(WarningID::CLASS_MISSING_DOC));
    EXPECT_TRUE(enabled(missingDoc));
    // Adding 1 to the mask leaves the answer TRUE as long as the missing-doc warning is on; the
    // test does not set a state for that extra bit.
    EXPECT_TRUE(enabled(I_Flags::fromValue(missingDoc | 1, warning_id_class())));
    // Only the low 32 bits count.
    EXPECT_TRUE(enabled(Integer((int64_t{1} << 32) | missingDoc)));
    // Switched off through the number and then asked through the constant, which shows that both
    // spellings reach the same switch.
    builtin("set_warning_enabled")(missingDoc, false);
    EXPECT_FALSE(enabled(constant));
    // Switching off several warnings of which only some are on switches none on.
    auto const firstNotUpper = static_cast<int64_t>(WarningID::CLASS_NAME_FIRST_NOT_UPPER);
    builtin("set_warning_enabled")(missingDoc, true);
    // One warning of the mask was just switched on and the other was not touched. Flipping the
    // bits would clear the first but could set the second; the check below wants both off.
    builtin("set_warning_enabled")(missingDoc | firstNotUpper, false);
    EXPECT_FALSE(enabled(missingDoc | firstNotUpper));
    // The name of the constant is not looked up: a string is refused with a message that mentions
    // Integer.
    EXPECT_THAT(test::error_message(builtin("is_warning_enabled")("CLASS_MISSING_DOC")), testing::HasSubstr("Integer"));
}

// Captured output is compared as a whole, so separators and line ends count. The capture must be
// closed by its matching GetCaptured call, which also returns the text.
TEST(Builtins, PrintTheirArgumentsPlainAndStopAtANul)
{
    testing::internal::CaptureStdout();
    // Arguments are joined without a separator and followed by one line end, giving "a1[2]" for
    // these three.
    builtin("print")("a", 1, List<Any>{2});
    // With no arguments the line end is still written, which is the empty line in the expected
    // text.
    builtin("print")();
    // The length 3 is passed explicitly so that the NUL and the "y" after it become part of the
    // string. Printing ends at the NUL, leaving "x" and the line end.
    builtin("print")(String::fromUtf16(u"x\0y", 3));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a1[2]\n\nx\n");

    testing::internal::CaptureStderr();
    builtin("print_error")("e", 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "e2\n");
}

// Each definition is described by one list: the name or the class to extend comes first, followed
// by entries tagged with their kind. The class made at the start is reused for the extension, so
// its creation is asserted.
TEST(Builtins, DefineClassesAndGenericsAndExtendThemFromAList)
{
    using Kind = internal::DefClassEntries;
    Any const module = test::definition_entry(Kind::module, {String("builtin_definitions")});
    Any const made = builtin("defclass")(List<Any>{String("Defined"), module});
    ASSERT_TRUE(Class_Generic::cast(made)) << test::error_message(made);
    // The module entry decides where the class is registered: it is found under "module.name", and
    // the lookup returns the very object that defclass returned.
    EXPECT_TRUE(test::same_object(find_class("builtin_definitions.Defined").unwrap(), made));

    Any const generic = builtin("defgeneric")(List<Any>{String("Boxes<T>")});
    ASSERT_TRUE(Generic_Generic::cast(generic)) << test::error_message(generic);

    // Created before the extension on purpose: calling the new method on this instance later shows
    // that existing objects gain it too.
    Any const watched = I_Callable_Generic(Class_Generic::cast(made).unwrap())();
    // The unary plus turns the captureless lambda into a plain function pointer.
    auto const answer = method("answer", +[](Any const&) { return 42; }, "self").to_method();
    // Must be attached before the extension, or the notification that the extension sends would be
    // missed.
    test::Recorder recorder(made);
    Any const extended = builtin("extension")(List<Any>{made, test::definition_entry(Kind::methods, {answer})});
    // An extension changes the given class in place and returns it, so identity is compared and
    // not just the type.
    ASSERT_TRUE(test::same_object(extended, made)) << test::error_message(extended);
    EXPECT_EQ(Integer::cast(call_method(watched, meta_method_untyped("answer"))).unwrap().value(), 42);
    // Exactly one notification without a value is expected, even though a method was added and
    // then called.
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"7 none"});

    // What the definition refuses is the Error, and no module sees a class.
    List<Any> const unnamed{Integer(3), module};
    // The number 3 stands where the name should be, so the list is refused before a class comes
    // into being.
    EXPECT_THAT(test::error_message(builtin("defclass")(unnamed)), testing::StartsWith("Expected "));
    // The builtin must hand on the implementation's error text unchanged, so both are run on the
    // same list and compared.
    EXPECT_EQ(test::error_message(builtin("defclass")(unnamed)), test::error_message(internal::defclass_impl(unnamed)));
    List<Any> const missing{String("NoSuchClassAnywhere")};
    EXPECT_EQ(test::error_message(builtin("extension")(missing)),
              test::error_message(internal::extension_impl(missing)));
    // Extending an unknown name must not create a class under it.
    EXPECT_FALSE(find_class("NoSuchClassAnywhere").has_value());
    // The argument itself has the wrong type here, unlike above where the contents of the list
    // were wrong.
    EXPECT_THAT(test::error_message(builtin("defclass")(Integer(3))), testing::HasSubstr("List"));
}

// Builds a class whose hooks give answers that differ from its stored state, so the result tells
// which path a builtin took: 100, 7, 8 and "hooked" come from hooks, while 1 and "own" come from
// the class itself.
TEST(Builtins, TheRawFormsPassByTheMagicMethodsThatThePlainFormsAsk)
{
    // The field hooks answer for "_x" only, so that the property "p" reads and writes "_p" as stored.
    static std::string heard;
    // The log is static so that captureless lambdas can write to it. It therefore survives the
    // test body and has to be emptied in case the test is run again in the same process.
    heard.clear();
    // Static for the same reason as the log. There is one object, so it can later be recognised by
    // identity.
    static I_Callable_Generic const hooked = [] { return String("hooked"); };
    auto const magical =
        internal::class_builder("MagicalForBuiltins")
            .fields(field("_x").default_value(1), field("_p").default_value(1))
            .properties(property("p").reads("_p").writes("_p"))
            .methods(method(
                         "m", +[](Any const&) { return String("own"); }),
                     method(
                         "__fieldValue__",
                         +[](Any const& self, String const& name) {
                             // Other names go to the raw read, because asking for the field in the
                             // ordinary way from inside the hook would lead back into the hook.
                             return name == "_x" ? Any(Integer(100))
                                                 : internal::raw_field_value_impl(self, meta_field_untyped(name));
                         }),
                     method(
                         "__setFieldValue__",
                         +[](Any const& self, String const& name, Any const& value) -> Result<None> {
                             // Passing other names on to the raw write keeps "_p" writable, which
                             // the property "p" needs.
                             if (name != "_x")
                                 return internal::raw_set_field_value_impl(self, meta_field_untyped(name), value);
                             // The write is noted but not stored, so "_x" keeps its old value
                             // after a plain write. The checks at the end depend on that.
                             heard += "field " + name.toStdString() + ";";
                             return {};
                         }),
                     method(
                         "__method__", +[](Any const&, String const&) { return hooked; }),
                     method(
                         "__property__",
                         +[](Any const&, String const&) -> Option<Property> {
                             // The getter ignores the object and gives 7, which differs from the 8
                             // of the property value hook and so shows which of the two was asked.
                             return Property(ConstantCallable<Any>(Any(7)), String());
                         }),
                     method(
                         "__propertyValue__", +[](Any const&, String const&) { return Integer(8); }),
                     method(
                         "__setPropertyValue__", +[](Any const&, String const& name,
                                                     Any const&) { heard += "property " + name.toStdString() + ";"; }),
                     method(
                         "__isSame__", +[](Any const&, Any const&) { return true; }))
            .define()
            .unwrap();
    Any const object = I_Callable_Generic(magical)();
    // A separate object of the same class: the hook calls the two the same, the raw comparison
    // does not.
    Any const twin = I_Callable_Generic(magical)();
    // Brings the different kinds of answer to one comparable value. A property is read on the
    // object, a method is called on it, and anything else is passed through.
    auto const value = [&object](Any const& answer) {
        if (auto const property = Property::cast(answer))
            return property.unwrap().getValue(object);
        // The hook's method is reported by identity and not called. Any other method runs with the
        // object as its self, so "m" yields "own".
        if (auto const method = I_Callable_Generic::cast(answer))
            return test::same_object(method.unwrap(), hooked) ? Any(String("hooked")) : method.unwrap()(object);
        return answer;
    };

    struct Case {
        char const* name;
        Any plainAnswer;
        Any rawAnswer;
        Any argument;
    };
    // try_property_value_of expects 7 where property_value_of expects 8: the value comes from the
    // property that the property hook supplies, not from the property value hook.
    for (auto const& [name, plainAnswer, rawAnswer, argument] : {
             Case{"field_value_of", 100, 1, String("_x")},
             {"method_of", String("hooked"), String("own"), String("m")},
             {"property_of", 7, 1, String("p")},
             {"property_value_of", 8, 1, String("p")},
             {"try_property_value_of", 7, 1, String("p")},
             {"is_same", true, false, twin},
         }) {
        std::string const plain = name;
        // The raw name is derived, not listed: "is_same" becomes "raw_is_same", while
        // "try_property_value_of" loses its first four characters and becomes
        // "try_raw_property_value_of".
        std::string const raw = plain.starts_with("try_") ? "try_raw_" + plain.substr(4) : "raw_" + plain;
        EXPECT_EQ(value(builtin(plain.c_str())(object, argument)), plainAnswer) << plain;
        EXPECT_EQ(value(builtin(raw.c_str())(object, argument)), rawAnswer) << raw;
    }

    // The plain writes go to the hooks; the raw ones to the fields.
    builtin("set_field_value")(object, "_x", 2);
    builtin("set_property_value")(object, "p", 3);
    EXPECT_EQ(heard, "field _x;property p;");
    // Both fields still hold their default 1, since the hooks wrote down the names and stored
    // nothing.
    EXPECT_EQ(builtin("raw_field_value_of")(object, "_x"), 1);
    EXPECT_EQ(builtin("raw_field_value_of")(object, "_p"), 1);
    builtin("raw_set_field_value")(object, "_x", 4);
    // The raw form passes by the property value hook and uses the property itself, whose write
    // goes to "_p"; that field must then read 5.
    builtin("raw_set_property_value")(object, "p", 5);
    EXPECT_EQ(builtin("raw_field_value_of")(object, "_x"), 4);
    EXPECT_EQ(builtin("raw_field_value_of")(object, "_p"), 5);
    // The log is the same as before the raw writes, so neither of them reached a recording hook.
    EXPECT_EQ(heard, "field _x;property p;");
}

// Covers builtins that can be called with fewer or more arguments than their simplest form.
TEST(Builtins, GetLoggerAndNotifyTakeTheirDefaultsAndCallMethodPacksTheRest)
{
    EXPECT_TRUE(test::same_object(builtin("get_logger")(), get_logger()));
    EXPECT_TRUE(test::same_object(builtin("get_logger")(""), get_logger()));
    EXPECT_FALSE(test::same_object(builtin("get_logger")("builtins.elsewhere"), get_logger()));

    // The const applies to the handle. The list behind it can still grow through call_method, and
    // length and at see the change.
    List<Any> const list;
    test::Recorder recorder(list);
    auto const reset = static_cast<int64_t>(MessageId::RESET);
    // The value is left out, which the recorder reports as "none"; the next call passes 5. The
    // recorder has to be attached before both.
    EXPECT_THAT(test::error_message(builtin("notify")(list, reset)), testing::StartsWith("no error"));
    builtin("notify")(list, reset, 5);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"7 none", "7 5"}));

    // Arguments after the method name are gathered and passed on to the method; append has no
    // result, so the answer is None.
    EXPECT_EQ(builtin("call_method")(list, "append", 1), None());
    builtin("call_method")(list, "append", 2);
    EXPECT_EQ(list.length(), 2);
    // The index comes first and the value second: [1, 2] becomes [9, 1, 2].
    builtin("call_method")(list, "appendAt", 0, 9);
    EXPECT_EQ(list.at(0).unwrap(), 9);
    // Here 2 is both index and result, because the insertion at the front moved the value 2 from
    // index 1 to index 2.
    EXPECT_EQ(builtin("call_method")(list, "at", 2), 2);
}

// First defines a class from many kinds of entries and checks what was attached to it. The second
// half uses a parent with a validator to compare the checked, unchecked and extending paths.
TEST(Builtins, DefineAWholeClassFromAHandMadeListAndRunAParentsValidatorOnlyWhenChecked)
{
    using Kind = internal::DefClassEntries;
    Any const module = test::definition_entry(Kind::module, {String("builtin_handmade")});
    // The method and the property below are kept in variables because the test later asks them
    // which class they belong to.
    I_Callable_Generic const run = method("run", +[](Any const&) { return String("ran"); }, "self").to_method();
    Property const told = property("told").value(1).build();
    // The validators see the class before it becomes the declaring context of its members and takes its lint texts.
    std::vector<bool> seenByValidator;
    // Notes what is already set while the definition is still under way and accepts the class by
    // returning no error.
    I_Callable_Generic const peek = [&](Class_Generic const& type) -> Result<None> {
        seenByValidator = {bool(object_of(run.declaringContext())),
                           bool(String::cast(type.propertyValue("_warnings")))};
        return {};
    };
    // Declared outside the block because it is used after the warning guard has ended.
    Any made;
    {
        // Relates to the warning whose text is expected in "_warnings" further down. The object
        // lives until the end of this block, so it has to enclose the definition.
        test::Warnings const fields(WarningID::CLASS_PERSISTENT_FIELD_PUBLIC);
        test::logged_by([&] {
            made = builtin("defclass")(
                List<Any>{String("Handmade"), module,
                          test::definition_entry(Kind::example, {String("Python"), String("zelk.Handmade()")}),
                          test::definition_entry(Kind::fields_persistent, {String("data")}),
                          test::definition_entry(Kind::methods, {run}),
                          test::definition_entry(Kind::properties, {internal::make_tuple_of({String("told"), told})}),
                          test::definition_entry(Kind::validator, {peek})});
        });
    }
    // The vector starts empty, so two entries also prove that the validator ran.
    EXPECT_EQ(seenByValidator, (std::vector<bool>{false, false}));
    ASSERT_TRUE(Class_Generic::cast(made)) << test::error_message(made);
    Class_Generic const handmade = Class_Generic::cast(made).unwrap();
    EXPECT_TRUE(test::same_object(find_class("builtin_handmade.Handmade").unwrap(), handmade));
    Any const instance = I_Callable_Generic(handmade)();
    EXPECT_TRUE(test::same_object(class_of(instance), handmade));
    EXPECT_EQ(call_method(instance, meta_method_untyped("run")), String("ran"));
    // The validator saw no declaring context on this method; once the definition is complete it is
    // the new class.
    EXPECT_TRUE(test::same_object(run.declaringContext(), handmade));
    EXPECT_TRUE(test::same_object(told.getter().declaringContext(), handmade));
    // Guards the unwrap on the following line.
    ASSERT_TRUE(told.definingClass().has_value());
    EXPECT_TRUE(test::same_object(told.definingClass().unwrap(), handmade));
    EXPECT_TRUE(test::same_object(handmade.declaringContext(), find_module("builtin_handmade").unwrap()));
    // The example entry ends up in an annotation that maps a language name to its sample text.
    auto const examples = HashMap_Generic::cast(I_HasAnnotations::cast(handmade).unwrap().annotationValue("@examples"));
    ASSERT_TRUE(examples);
    EXPECT_EQ(examples.unwrap().get("Python"), String("zelk.Handmade()"));
    EXPECT_EQ(handmade.propertyValue("_warnings"),
              String("[defclass] [Handmade::fields] The persistent field doesn't marked as private: data."));

    // A parent's validator sees every subclass of the checked form, and only those.
    I_Callable_Generic const guard = [](Class_Generic const& type) -> Result<None> {
        if (type.name().startsWith("Refused"))
            return Error(String("{} is refused by its parent.").arg(type.name()));
        return {};
    };
    // A class's own validator runs on it as well, as the first half showed. "Guarded" does not
    // start with "Refused", so it is accepted.
    Any const guarded =
        builtin("defclass")(List<Any>{String("Guarded"), test::definition_entry(Kind::validator, {guard})});
    ASSERT_TRUE(Class_Generic::cast(guarded)) << test::error_message(guarded);
    // Makes the same kind of list for both paths, so the name and the function called are the
    // differences between them.
    auto const child = [&](char const* name) {
        return List<Any>{String(name), test::definition_entry(Kind::extends, {guarded}), module};
    };
    EXPECT_EQ(test::error_message(builtin("defclass")(child("RefusedChecked"))),
              "RefusedChecked is refused by its parent.");
    // A refused class must not stay registered in its module.
    EXPECT_FALSE(find_class("builtin_handmade.RefusedChecked"));
    // The same shape of list without validation: the name would be refused, yet the class is made
    // and registered.
    auto const unchecked = internal::defclass_unchecked_impl(child("RefusedUnchecked"));
    ASSERT_TRUE(unchecked.has_value());
    EXPECT_TRUE(find_class("builtin_handmade.RefusedUnchecked"));

    // A checked extension of it is refused by the same validator, after the class took the new member: nothing is
    // rolled back.
    I_Callable_Generic const late = method("late", +[](Any const&) { return 1; }, "self").to_method();
    EXPECT_EQ(test::error_message(
                  builtin("extension")(List<Any>{unchecked.unwrap(), test::definition_entry(Kind::methods, {late})})),
              "RefusedUnchecked is refused by its parent.");
    // The call answers 1 although the extension returned an Error, so a caller must not take that
    // Error to mean that the class is unchanged.
    EXPECT_EQ(call_method(I_Callable_Generic(unchecked.unwrap())(), meta_method_untyped("late")), 1);
}
