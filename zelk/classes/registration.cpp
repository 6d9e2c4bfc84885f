/*
 * Announces the types that describe classes, and the interfaces beside them, to the runtime with
 * one call per type; it keeps no state and has no result to test.
 */
#include "zelk/modules/registration.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Enum.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasCode.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/classes/I_Signal.h"
#include "zelk/classes/I_Symbol.h"
#include "zelk/classes/I_Table.h"
#include "zelk/classes/Property.h"

namespace zelk::internal {

void register_classes()
{
    list_core_class<Class_Generic>();
    list_core_class<Field>();
    list_core_class<I_Cloneable>();
    list_core_class<I_Enum>();
    list_core_class<I_HasAnnotations>();
    list_core_class<I_HasCode>();
    list_core_class<I_HasDoc>();
    list_core_class<I_HasName>();
    list_core_class<I_Immutable>();
    list_core_class<I_Language>();
    list_core_class<I_RuntimeOnly>();
    list_core_class<I_Signal>();
    // I_Symbol goes through queue_class and I_Table through queue_core_class, unlike the lines
    // around them. Keep each type with its own call when adding or sorting lines.
    queue_class<I_Symbol>();
    queue_core_class<I_Table>();
    list_core_class<Property>();
}

} // namespace zelk::internal
