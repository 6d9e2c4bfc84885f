// Turns the description of an enum of numbers into its class.

#include "zelk/definitions/enum_builder.h"

#include "zelk/definitions/enum_definition.h"
#include "zelk/objects/enum_values.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_enum_value.h"

namespace zelk::internal {
namespace {

using constant_table = hash_table<String, Any>;

// Flags and open enums both count as not closed: they can have values for numbers that no constant
// declares.
template <class Interface>
constexpr bool IS_CLOSED = std::same_as<Interface, I_Enum>;
template <class Interface>
constexpr bool IS_FLAGS = std::same_as<Interface, I_Flags>;

// Numbers the constants and registers each by name and by number. Undeclared flags run 0, 1, 2, 4:
// after 0 the next is one more, after that it doubles, and a declared 3 is followed by 6. Other
// enums count up by one. The arithmetic is unsigned, so a step past the largest number wraps
// instead of being undefined.
void add_constants(enum_definition& definition, enum_builder_base const& description, bool areFlags)
{
    hash_table<int64_t, Any> byNumber;
    uint64_t next = 0;
    for (auto const& declared : description.enumerators) {
        int64_t const number = declared.has_value ? declared.value : static_cast<int64_t>(next);
        String const label = description.label_of(declared.name);
        Any const constant = adopt(new object_value_enum_value(definition.type(), number, declared.name, label));
        definition.add_constant(declared.name, label, constant);
        // An existing entry stays, so of two constants with the same number the first is the one
        // found by number. Both remain reachable by name.
        byNumber.insert(number, constant);

        next = static_cast<uint64_t>(number);
        next = areFlags && next != 0 ? next * 2 : next + 1;
    }
    definition.type().set_enum_items(std::move(byNumber));
}

/// The constants by name, with each alias in the place of any name that it equals.
std::shared_ptr<constant_table const> with_aliases(std::shared_ptr<constant_table const> constants,
                                                   hash_table<String, String> const& aliases)
{
    if (aliases.empty())
        return constants;
    // The aliases go into a copy, because the plain table is shared with lookups that must not see
    // them.
    auto merged = std::make_shared<constant_table>(*constants);
    for (auto const& [alias, name] : aliases) {
        // Names are looked up in the plain table, so an alias of an alias does not resolve. An
        // alias of an unknown name is stored with a null handle.
        Any const* constant = constants->find(name);
        (*merged)[alias] = constant ? *constant : Any();
    }
    return merged;
}

/// The value of "A | B", or None unless every part names a constant.
Option<I_Flags> combine_flags(object_value_class& type, constant_table const& constants, std::string_view text)
{
    // A text without a bar has already been tried as a single name by the caller.
    if (text.find('|') == text.npos)
        return {};
    int64_t bits = 0;
    // In "A | B" the bar is at 2, so the parts are "A " and " B", and start moves from 0 to 3 to
    // 6, past the size of 5. With A = 1 and B = 4 the result is 5. The test is <= so that "A|"
    // still yields its empty last part, which names no constant.
    for (size_t start = 0; start <= text.size();) {
        std::string_view const part = text.substr(start, text.find('|', start) - start);
        start += part.size() + 1;
        auto const flag = find_constant<I_Flags>(constants, result_text(part).trimmed());
        if (!flag)
            return {};
        bits |= flag.unwrap().value();
    }
    return unchecked_cast<I_Flags>(make_enum_instance(type, bits));
}

template <class Interface>
Interface value_for(object_value_class& type, int64_t number)
{
    return unchecked_cast<Interface>(make_enum_instance(type, number));
}

template <class Interface>
Option<Interface> constant_for(object_value_class const& type, int64_t number)
{
    Any const* constant = type.enum_items().find(number);
    return unchecked_cast<Option<Interface>>(constant ? *constant : Any());
}

template <class Interface>
void add_constructor(enum_definition& definition)
{
    // The class is held by plain reference, since it is the class that carries this closure. An
    // unknown name leaves through unwrap as an error.
    auto const convert = [&type = definition.type()](Union<Integer, String> const& value) -> Interface {
        if (auto const number = Integer::cast(value))
            return value_for<Interface>(type, number.unwrap().value());
        return Interface::tryFromName(*borrow<String>(value), share<Class<Interface>>(&type)).unwrap();
    };
    // One constructor object serves twice, as the factory of the class and as its __init__.
    Any const constructor =
        definition.constructor<Interface>(method(Any::$__init__, convert, "value").independent().to_method());
    definition.entries()
        .factory(constructor)
        .override_methods<Interface>(method(Any::$__init__, constructor).independent());
}

template <class Interface>
void add_lookups(enum_definition& definition, enum_builder_base const& description)
{
    auto& type = definition.type();
    auto const constants = definition.constants_by_name();

    // The closure outlives this call. The default capture reaches only `type`, which refers to the
    // class itself, and the tables are held by shared pointers; using another local in it would
    // leave a dangling reference.
    auto const tryFromName = [&, constants, named = with_aliases(constants, description.aliases)](String const& name) {
        auto found = find_constant<Interface>(*named, name);
        // A combination is tried only after the whole text has failed as a name or alias. Its
        // parts are looked up without aliases.
        if constexpr (IS_FLAGS<Interface>) {
            if (!found)
                return combine_flags(type, *constants, name);
        }
        return found;
    };
    // Only open enums make a value for an undeclared number here; flags give None, unlike in
    // tryFrom below.
    auto const tryFromValue = [&type](int64_t number) -> Option<Interface> {
        if constexpr (std::same_as<Interface, I_OpenEnum>)
            return value_for<Interface>(type, number);
        else
            return constant_for<Interface>(type, number);
    };
    // With flags 1 and 2, tryFrom(3) makes a value while tryFromValue(3) finds nothing. Texts are
    // matched against single constants only, so neither aliases nor "A | B" are accepted here.
    auto const tryFrom = [&type, constants](Any const& value, Option<Class_Generic> const&) -> Option<Interface> {
        if (auto const given = Integer::cast(value)) {
            int64_t const number = given.unwrap().value();
            return IS_CLOSED<Interface> ? constant_for<Interface>(type, number) : value_for<Interface>(type, number);
        }
        auto const name = String::cast(value);
        return name ? find_constant<Interface>(*constants, name.unwrap()) : Option<Interface>();
    };

    definition.entries().override_methods<Interface>(
        method(I_Enum::$tryFromName, tryFromName, "name")
            .independent()
            .doc("Try to find an enum constant by its name."),
        method(I_Enum::$tryFromValue, tryFromValue, "value").independent().doc(FIND_BY_VALUE_DOC),
        method(Any::$__tryFrom__, tryFrom, "value, enumClass").independent());

    if constexpr (!IS_CLOSED<Interface>) {
        auto const fromValue = [&type](int64_t number) { return value_for<Interface>(type, number); };
        definition.entries().override_methods<Interface>(
            method(Interface::$fromValue, fromValue, "value").independent().doc(FIND_OR_CREATE_DOC));
    }
}

} // namespace

template <class Interface>
Result<Class<Interface>> define_enum_class_impl(enum_builder_base const& description, object_value_class* shell)
{
    return errors_as_values([&]() -> Result<Class<Interface>> {
        enum_definition definition(description, shell);
        // Constants come first: add_lookups copies their table when there are aliases, and that
        // copy would miss any constant added later.
        add_constants(definition, description, IS_FLAGS<Interface>);
        definition.implement<Interface>();
        add_constructor<Interface>(definition);
        add_lookups<Interface>(definition, description);
        return unchecked_cast<Class<Interface>>(definition.finish(Integer::descriptor));
    });
}

// The template is defined only in this source file, so each interface that callers use needs its
// instantiation here.
template Result<Class<I_Enum>> define_enum_class_impl<I_Enum>(enum_builder_base const&, object_value_class*);
template Result<Class<I_Flags>> define_enum_class_impl<I_Flags>(enum_builder_base const&, object_value_class*);
template Result<Class<I_OpenEnum>> define_enum_class_impl<I_OpenEnum>(enum_builder_base const&, object_value_class*);

} // namespace zelk::internal
