/*
 * Builds a short JSON-like text that describes a change to a database object, looking up the names
 * of action and kind in tables.
 */
#include "XEB/publ/Util_classes/ChangeMessage.h"

#include <span>

namespace xeb {
namespace {

// Both enumerations count from 1.
constexpr char const* kActionNames[] = {"kCreateActionType", "kDeleteActionType", "kAlterActionType"};
constexpr char const* kObjectNames[] = {
    "kDatabaseObjectType",   "kTableObjectType", "kViewObjectType",  "kLinkObjectType",     "kTriggerObjectType",
    "kConstraintObjectType", "kSPObjectType",    "kFieldObjectType", "kKeyValueObjectType", "kUDF_AggrObjectType",
};

template <class Enum>
void AddMember(String& message, char const* key, std::span<char const* const> names, Enum value)
{
    message << '"' << key << "\": ";
    // Value 1 picks the first name. A value of 0 wraps to the largest size_t, so the one
    // comparison turns away values on both sides of the table.
    if (size_t const index = static_cast<size_t>(value) - 1; index < names.size())
        message << '"' << names[index] << "\", ";
}

} // namespace

String CreateMessage(ActionType action, ObjectType kind, String name)
{
    String message = "{ ";
    AddMember(message, "Action", kActionNames, action);
    AddMember(message, "ObjectType", kObjectNames, kind);
    // Comes last because AddMember ends a named member with a comma. The name is free text and so
    // is encoded, unlike the fixed names.
    message << "\"ObjectName\": \"" << name.addJsonEncoding() << "\" }";
    return message;
}

} // namespace xeb
