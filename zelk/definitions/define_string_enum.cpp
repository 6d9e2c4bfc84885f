// Turns the description of an enum of texts into its class.

#include "zelk/definitions/string_enum_builder.h"

#include "zelk/definitions/enum_definition.h"
#include "zelk/objects/enum_values.h"
#include "zelk/objects/object_value_instance.h"

namespace zelk::internal {
namespace {

template <class Interface>
constexpr bool IS_OPEN = std::same_as<Interface, I_OpenStringEnum>;

void add_constants(enum_definition& definition, string_enum_builder_base const& description)
{
    // The class is not defined yet; it will have the fields of its interface.
    auto const slotCount = static_cast<uint32_t>(class_of_handle(I_StringEnum::descriptor).members().fields.size());
    // The text is at once the value and the name of a constant, so an empty text is refused by
    // add_constant with an error.
    for (String const& text : description.items) {
        String const label = description.label_of(text);
        // The slots are written directly by index, so the slot count must cover both $_value and
        // $_label.
        Any const constant = adopt(object_value_instance::create(definition.type(), slotCount));
        set_slot_value(constant, I_StringEnum::$_value.index, text);
        set_slot_value(constant, I_StringEnum::$_label.index, label);
        definition.add_constant(text, label, constant);
    }
}

/// The text of a value of the class, which the class gives itself, as every class that extends String must.
template <class Interface>
String text_of_value(Interface const& self)
{
    // Values of open enums keep their text in the same slot as those of closed ones, so one index
    // serves both interfaces.
    return unchecked_cast<String>(slot_value(self, I_StringEnum::$_value.index));
}

template <class Interface>
Interface new_value(object_value_class& type, String const& text)
{
    return unchecked_cast<Interface>(make_string_enum_instance(share<Class_Generic>(&type), text));
}

template <class Interface>
void add_constructor(enum_definition& definition)
{
    // An open enum makes a value from the text, whatever it is. A closed one must find a constant,
    // and unwrap raises the error when there is none.
    auto const convert = [&type = definition.type()](String const& text) -> Interface {
        if constexpr (IS_OPEN<Interface>)
            return new_value<Interface>(type, text);
        else
            return I_StringEnum::tryFromString(text, share<Class<I_StringEnum>>(&type)).unwrap();
    };
    auto& entries = definition.entries();
    // The factory is built on the form that needs a text; only __init__ below may go without one.
    entries.factory(
        definition.constructor<Interface>(method(Any::$__init__, convert, "value").independent().to_method()));

    // Without constants there is nothing to fall back on, so the value stays a required argument.
    if (definition.constants().empty()) {
        entries.override_methods<Interface>(method(Any::$__init__, convert, "value").independent());
        return;
    }
    // A call without a text gives the first declared constant: with the items "a" and "b" it gives
    // "a". The closure keeps its own handle to that constant, and the null default is what arrives
    // as an empty option.
    auto const convertOrFirst = [convert, first = definition.constants()[0]](Option<String> const& text) {
        return text ? convert(text.unwrap()) : unchecked_cast<Interface>(first);
    };
    entries.override_methods<Interface>(method(Any::$__init__, convertOrFirst, "value").defaults(Any()).independent());
}

template <class Interface>
void add_lookups(enum_definition& definition)
{
    auto const tryFromString = [constants = definition.constants_by_name()](String const& text) {
        return find_constant<Interface>(*constants, text);
    };
    // Known texts give the existing constant, and only others make a new value. With the single
    // item "red", "red" yields the constant and "blue" a new value.
    auto const fromString = [&type = definition.type(), tryFromString](String const& text) {
        auto const constant = tryFromString(text);
        return constant ? constant.unwrap() : new_value<Interface>(type, text);
    };
    // Copies the two closures above, and with them the shared table and the reference to the
    // class. A value that is not a text gives None, not an error.
    auto const tryFrom = [=](Any const& value, Option<Class_Generic> const&) -> Option<Interface> {
        auto const text = String::cast(value);
        if (!text)
            return {};
        return IS_OPEN<Interface> ? fromString(text.unwrap()) : tryFromString(text.unwrap());
    };

    definition.entries().override_methods<Interface>(
        method(I_StringEnum::$tryFromString, tryFromString, "value").independent().doc(FIND_BY_VALUE_DOC),
        method(Any::$__tryFrom__, tryFrom, "value, enumClass").defaults(Any()).independent());
    // The closure exists for both interfaces, but only an open enum offers it as a method.
    if constexpr (IS_OPEN<Interface>) {
        definition.entries().override_methods<Interface>(
            method(Interface::$fromString, fromString, "value").independent().doc(FIND_OR_CREATE_DOC));
    }
}

} // namespace

template <class Interface>
Result<Class<Interface>> create_string_enum(string_enum_builder_base const& description, object_value_class* shell)
{
    return errors_as_values([&]() -> Result<Class<Interface>> {
        enum_definition definition(description, shell);
        // The constants must be in before add_constructor runs, since that decides by them whether
        // the value may be left out and which constant stands in.
        add_constants(definition, description);
        definition.implement<Interface>();
        definition.entries().override_methods<Interface>(method(String::$toString, text_of_value<Interface>));
        add_constructor<Interface>(definition);
        add_lookups<Interface>(definition);
        // The String descriptor makes plain texts acceptable where a value of the enum is
        // expected.
        return unchecked_cast<Class<Interface>>(definition.finish(String::descriptor));
    });
}

// These are the only interfaces for which the template is instantiated; another one needs its own
// line here.
template Result<Class<I_StringEnum>> create_string_enum<I_StringEnum>(string_enum_builder_base const&,
                                                                      object_value_class*);
template Result<Class<I_OpenStringEnum>> create_string_enum<I_OpenStringEnum>(string_enum_builder_base const&,
                                                                              object_value_class*);

} // namespace zelk::internal
