// The style warnings on what a definition writes. Each is off until the host or a script turns it on.

#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/core/WarningID.h"
#include "zelk/definitions/class_info.h"

namespace zelk::internal {
namespace {

bool is_private(member_key key)
{
    return key.name().startsWith('_');
}

bool has_doc(Any const& member, bool isProperty)
{
    if (isProperty) {
        auto const property = Property::cast(member);
        return property && !property.unwrap().doc().isEmpty();
    }
    auto const documented = I_HasDoc::cast(member);
    return documented && !documented.unwrap().doc().isEmpty();
}

void lint_docs(class_info& info, member_map const& members, bool isProperty, char const* text)
{
    for (auto const& [key, member] : members) {
        if (!is_private(key) && !has_doc(member.value, isProperty))
            info.warn(info.message(text, key.name()));
    }
}

} // namespace

void class_info::lint()
{
    if (modules.empty())
        return;
    if (is_warning_enabled(WarningID::CLASS_NAME_FIRST_NOT_UPPER) && !name.isEmpty()) {
        char16_t const first = name.at(0);
        if (first >= u'a' && first <= u'z')
            warn(message("[defclass] [{}] A name of a class must be started with an uppercase letter."));
    }
    if (extension || !is_warning_enabled(WarningID::CLASS_MISSING_DOC))
        return;
    if (auto const text = String::cast(members.doc); !text || text.unwrap().isEmpty())
        warn(message("[defclass] [{}] Missing documentation."));
    lint_docs(*this, methods.defined_abstract, false, "[defclass] [{}:{}] Missing abstract method's documentation.");
    lint_docs(*this, methods.defined, false, "[defclass] [{}:{}] Missing method's documentation.");
    lint_docs(*this, properties.defined_abstract, true,
              "[defclass] [{}:{}] Missing abstract property's documentation.");
    lint_docs(*this, properties.defined, true, "[defclass] [{}:{}] Missing property's documentation.");
}

} // namespace zelk::internal
