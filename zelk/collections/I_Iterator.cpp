/*
 * Describes the iterator interface at runtime and forwards a request for the next element to the
 * object's own method. An iterator is an iterable whose "iter" answers the same object, so looping
 * over a partly used one goes on from where it stands instead of starting again.
 */
#include "zelk/collections/I_Iterator.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"

namespace zelk {

using namespace internal;

namespace {

I_Iterator_Generic itself(I_Iterator_Generic const& self)
{
    return self;
}

} // namespace

Generic<I_Iterator_Generic> const& I_Iterator_Generic::getClass()
{
    return describe_once<I_Iterator_Generic>([](class_builder& type) {
        type.name("I_Iterator<T>")
            .abstract()
            .default_parameters<Any>()
            .extends<I_Iterable_Generic, I_RuntimeOnly>()
            .importance(PRIMARY_IMPORTANCE)
            .instantiates<I_Iterable_Generic>()
            .doc("An iterator over a collection.")
            .override_methods<I_Iterable_Generic>(
                method($iter, itself, "( self: @Self ) -> I_Iterator<@T>").doc("Returns itself."))
            .methods_abstract(
                abstract_method($next, "( self: @Self ) -> @T")
                    .importance(PRIMARY_IMPORTANCE)
                    .doc(
                        "Returns a next element in the iteration. When no more elements are available, returns StopIteration."));
    });
}

Result<Any> I_Iterator_Generic::next() const
{
    // The end of the iteration comes back through this same Result, as `StopIteration`, so a
    // caller must tell it from an element and from other failures.
    return call_interface_method($next, *this);
}

} // namespace zelk
