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
    queue_core_class<Class_Generic>();
    queue_core_class<Field>();
    queue_core_class<I_Cloneable>();
    queue_core_class<I_Enum>();
    queue_core_class<I_HasAnnotations>();
    queue_core_class<I_HasCode>();
    queue_core_class<I_HasDoc>();
    queue_core_class<I_HasName>();
    queue_core_class<I_Immutable>();
    queue_core_class<I_Language>();
    queue_core_class<I_RuntimeOnly>();
    queue_core_class<I_Signal>();
    queue_class<I_Symbol>();
    queue_core_class<I_Table>();
    queue_core_class<Property>();
}

} // namespace zelk::internal
