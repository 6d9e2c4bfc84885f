/*
 * Describes the symbol interface and its kind enum, and reads the two abstract properties that an
 * implementing class supplies. Both readers turn a value of the wrong type into a neutral answer,
 * so callers get no Error from them.
 */
#include "zelk/classes/I_Symbol.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/type_descriptor.h"
#include "zelk/types/describe_enum.h"

namespace zelk {

Class<I_Symbol::Kind> const& I_Symbol::Kind::getClass()
{
    return describe_enum<Kind>([](auto& type) {
        // The list is kept by hand beside the constants of `Kind`: a constant added there needs
        // its label added here.
        type.doc("Language symbol kind.");
        // Each label is the constant's name in another letter case.
        for (char const* label :
             {"Unknown", "Class", "Constant", "Enum", "Field", "Function", "Keyword", "Label", "Method", "Module",
              "Namespace", "Parameter", "Property", "Type", "Value", "Variable"})
            type.label(label, label);
    });
}

Class<I_Symbol> const& I_Symbol::getClass()
{
    return describe_once<I_Symbol>([](class_builder& type) {
        type.abstract()
            .extends<I_HasName>()
            .doc("Language symbol.")
            .enums<Kind>()
            .properties_abstract(property($$containingSymbol).doc("Immediately containing symbol if any."),
                                 property($$kind).doc("Symbol kind."));
    });
}

Option<I_Symbol> I_Symbol::containingSymbol() const
{
    // The value is matched against the option's descriptor first, since `unchecked_cast` alone
    // would wrap whatever the property gave.
    return internal::unchecked_cast<Option<I_Symbol>>(
        internal::matched_value(Option<I_Symbol>::descriptor, propertyValue($$containingSymbol)));
}

I_Symbol::Kind I_Symbol::kind() const
{
    return Kind::cast(propertyValue($$kind)).unwrap_or(Kind::UNKNOWN);
}

} // namespace zelk
