// The reader of the entries that give a class enum classes of its own.

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Enum.h"
#include "zelk/classes/I_StringEnum.h"
#include "zelk/classes/Property.h"
#include "zelk/definitions/class_info.h"
#include "zelk/definitions/property_builder.h"
#include "zelk/types/Importance.h"

namespace zelk::internal {
namespace {

/// The first one under a name stays.
void add_class_property(class_info& info, String const& name, Any const& value)
{
    // The same Property goes into both tables, so a name is defined for the class and also listed
    // among its class-level properties.
    meta_property_untyped const key = name;
    Property const property =
        property_builder(key, Any::descriptor).value(value).importance(Importance::INTERNAL).build();
    info.properties.defined.insert(key, {.value = property});
    info.class_properties.insert(key, property);
}

template <class Constant, class NameOf>
void expose_constants(class_info& info, I_Sequence<Constant> const& constants, NameOf const& nameOf)
{
    int64_t const count = constants.length().unwrap().value();
    for (int64_t index = 0; index < count; ++index) {
        Constant const constant = constants.at(index).unwrap();
        add_class_property(info, nameOf(constant), constant);
    }
}

} // namespace

// Stops at the first invalid item, and what earlier items added to `info` stays there. For an enum
// Color with RED and GREEN, `enums` adds the property Color, while `enums_expose` adds Color, RED
// and GREEN.
Result<None> read_enums(class_info& info, DefClassEntries kind, entry_items items)
{
    bool const expose = kind == DefClassEntries::enums_expose;
    for (Any const& item : items) {
        auto const given = Class_Generic::cast(item);
        // False both for a failed cast and for an enum of texts, so the next test has to check
        // `given` again before it unwraps. A class that descends from both interfaces counts as
        // one of numbers.
        bool const ofNumbers = given && given.unwrap().isAncestor(I_Enum::getClass());
        if (!ofNumbers && !(given && given.unwrap().isAncestor(I_StringEnum::getClass())))
            return info.fault(expose ? "[{}::enums_expose] Invalid entry." : "[{}::enums] Invalid entry.");

        // When two entries share a name, the first property stays, yet both classes are pushed to
        // `info.enums`.
        add_class_property(info, given.unwrap().name(), given);
        info.enums.push_back(given);
        if (!expose)
            continue;
        // The two interfaces name their constants differently: one of numbers has `name`, one of
        // texts is named by its own text.
        if (ofNumbers) {
            expose_constants(info, I_Enum::values(*borrow<Class<I_Enum>>(given)),
                             [](I_Enum const& constant) { return constant.name(); });
        } else {
            expose_constants(info, I_StringEnum::values(*borrow<Class<I_StringEnum>>(given)),
                             [](I_StringEnum const& constant) { return constant.toString(); });
        }
    }
    return {};
}

} // namespace zelk::internal
