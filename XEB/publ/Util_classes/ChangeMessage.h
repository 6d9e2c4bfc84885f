#pragma once

#include "XEB/publ/Core/String.h"

namespace xeb {

enum class ActionType : int32_t { kCreateActionType = 1, kDeleteActionType, kAlterActionType };

enum class ObjectType : int32_t {
    kDatabaseObjectType = 1,
    kTableObjectType,
    kViewObjectType,
    kLinkObjectType,
    kTriggerObjectType,
    kConstraintObjectType,
    kSPObjectType,
    kFieldObjectType,
    kKeyValueObjectType,
    kUDF_AggrObjectType,
};

/// The message that tells of a change to a schema object:
///
///     { "Action": "kCreateActionType", "ObjectType": "kTableObjectType", "ObjectName": "T1" }
///
/// An action or kind that is not listed leaves its key without a value.
WSHARED_API String CreateMessage(ActionType action, ObjectType kind, String name);

} // namespace xeb
