#pragma once

#include <cstdint>

namespace zelk {

/// What a watcher is told about a change. The comments give the value that comes with the message.
enum class MessageId : uint32_t {
    DESTROYING = 1,
    FIELD_CHANGED = 2,    ///< the field's name
    METHOD_CALLED = 3,    ///< [name, arguments...]
    METHOD_CHANGED = 4,   ///< the method's name
    PROPERTY_CHANGED = 5, ///< the property's name
    REMOVE = 6,
    RESET = 7,
    MAP_CLEARED = 8,
    MAP_INSERTED = 9, ///< the key
    MAP_REMOVED = 10, ///< the key
    SEQUENCE_CLEARED = 11,
    SEQUENCE_EXTENDED = 12, ///< the list of added items
    SEQUENCE_INSERTED = 13, ///< [index, item]
    SEQUENCE_REMOVED = 14,  ///< [index, count]
    SEQUENCE_UPDATED = 15,  ///< [index, old item, new item]
    SET_CLEARED = 16,
    SET_INSERTED = 17, ///< the item
    SET_REMOVED = 18,  ///< the item
    HISTORY_ADD_REVISION = 19,
    HISTORY_CLEAR = 20,
    HISTORY_FREEZE = 21,
    HISTORY_SET_AUTO_SQUASH_KEY = 22,
    HISTORY_THAW = 23,
    TRANSACTION_BEGIN = 24, ///< the transaction's name
    TRANSACTION_END = 25,   ///< the transaction's name
    USER_NOTICE = 255,
};

} // namespace zelk
