/*
 * Lists the generic collection classes and interfaces as core classes, with one call for each. The
 * calls pass nothing to one another and the function keeps no state of its own. A further
 * collection class is listed here only if it gets both its include and its own call.
 */
#include "zelk/modules/registration.h"

#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/I_Iterable.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/I_MutableSet.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/I_Set.h"
#include "zelk/collections/I_Tuple.h"
#include "zelk/collections/List.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/collections/Tuple.h"

namespace zelk::internal {

void register_collections()
{
    // The calls follow the alphabetical order of the class names, which makes a missing class easy
    // to spot.
    list_core_class<HashMap_Generic>();
    list_core_class<HashSet_Generic>();
    list_core_class<I_Iterable_Generic>();
    list_core_class<I_Iterator_Generic>();
    list_core_class<I_Map_Generic>();
    list_core_class<I_MutableMap_Generic>();
    list_core_class<I_MutableSequence_Generic>();
    list_core_class<I_MutableSet_Generic>();
    list_core_class<I_Sequence_Generic>();
    list_core_class<I_Set_Generic>();
    list_core_class<I_Tuple_Generic>();
    list_core_class<List_Generic>();
    list_core_class<SequenceIterator_Generic>();
    list_core_class<Tuple_Generic>();
}

} // namespace zelk::internal
