/*
 * Describes the native enumerations `MessageId` and `WarningID` as classes for scripts. Each list
 * pairs a name with its native value, and a builder turns the list into a class on the first
 * request. A function-local `once` keeps that class, so later calls return the same one.
 */
#include "zelk/modules/native_enums.h"

#include "zelk/core/WarningID.h"
#include "zelk/definitions/enum_builder.h"
#include "zelk/modules/registry.h"

namespace zelk {

using namespace internal;

namespace {

// The text and the enumerator are passed separately and nothing compares them, so a renamed
// enumerator needs its string changed by hand.
template <class Enum>
enumerator named(char const* name, Enum value)
{
    return {true, name, static_cast<int64_t>(value)};
}

// This list is not derived from the enumeration: a new `MessageId` stays invisible to scripts
// until it gets a line here, and the compiler does not point out a missing one.
std::vector<enumerator> messages()
{
    using enum MessageId;
    return {
        named("DESTROYING", DESTROYING),
        named("FIELD_CHANGED", FIELD_CHANGED),
        named("METHOD_CHANGED", METHOD_CHANGED),
        named("PROPERTY_CHANGED", PROPERTY_CHANGED),
        named("REMOVE", REMOVE),
        named("RESET", RESET),
        named("MAP_CLEARED", MAP_CLEARED),
        named("MAP_INSERTED", MAP_INSERTED),
        named("MAP_REMOVED", MAP_REMOVED),
        named("SEQUENCE_CLEARED", SEQUENCE_CLEARED),
        named("SEQUENCE_EXTENDED", SEQUENCE_EXTENDED),
        named("SEQUENCE_INSERTED", SEQUENCE_INSERTED),
        named("SEQUENCE_REMOVED", SEQUENCE_REMOVED),
        named("SEQUENCE_UPDATED", SEQUENCE_UPDATED),
        named("SET_CLEARED", SET_CLEARED),
        named("SET_INSERTED", SET_INSERTED),
        named("SET_REMOVED", SET_REMOVED),
        named("HISTORY_ADD_REVISION", HISTORY_ADD_REVISION),
        named("HISTORY_CLEAR", HISTORY_CLEAR),
        named("HISTORY_FREEZE", HISTORY_FREEZE),
        named("HISTORY_SET_AUTO_SQUASH_KEY", HISTORY_SET_AUTO_SQUASH_KEY),
        named("HISTORY_THAW", HISTORY_THAW),
        named("TRANSACTION_BEGIN", TRANSACTION_BEGIN),
        named("TRANSACTION_END", TRANSACTION_END),
        named("USER_NOTICE", USER_NOTICE),
    };
}

// The numbers come from the enumerators themselves, so the order of the lines does not affect
// them.
std::vector<enumerator> warnings()
{
    using enum WarningID;
    return {
        named("ANONYMOUS_ASYNC_FUNC", ANONYMOUS_ASYNC_FUNC),
        named("CLASS_ABSTRACT_METHOD_WITHOUT_SIGNATURE", CLASS_ABSTRACT_METHOD_WITHOUT_SIGNATURE),
        named("CLASS_MISSING_DOC", CLASS_MISSING_DOC),
        named("CLASS_NAME_FIRST_NOT_UPPER", CLASS_NAME_FIRST_NOT_UPPER),
        named("CLASS_PERSISTENT_FIELD_DEFAULT_OPTIONAL_TYPE", CLASS_PERSISTENT_FIELD_DEFAULT_OPTIONAL_TYPE),
        named("CLASS_PERSISTENT_FIELD_PUBLIC", CLASS_PERSISTENT_FIELD_PUBLIC),
        named("LAZY_EVALUATION_IN_MAIN_THREAD", LAZY_EVALUATION_IN_MAIN_THREAD),
        named("WARNING_IS_ERROR", WARNING_IS_ERROR),
    };
}

} // namespace

Class<I_Enum> const& message_id_class()
{
    // `constinit` makes the holder ready before any code runs, so a call during the start of the
    // program finds it usable. The builder itself runs inside `get`. The returned reference relies
    // on the holder being static.
    static constinit once<Class<I_Enum>> described;
    return described.get("MessageId", [] {
        return enum_builder("MessageId", messages())
            .parent_module(CORE_MODULE)
            .doc("Messages to notify about changes in objects.")
            .unwrap();
    });
}

Class<I_Flags> const& warning_id_class()
{
    static constinit once<Class<I_Flags>> described;
    return described.get("WarningID", [] {
        // Uses `flags_builder` where "MessageId" uses `enum_builder`, in keeping with the return
        // type `I_Flags`.
        return flags_builder("WarningID", warnings()).parent_module(CORE_MODULE).doc("Runtime warnings.").unwrap();
    });
}

} // namespace zelk
