#include "zelk/classes/I_Connectable.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"

namespace zelk {

using namespace internal;

Class<I_Connectable> const& I_Connectable::getClass()
{
    return describe_once<I_Connectable>([](class_builder& type) {
        type.abstract()
            .doc("Interface for objects that can be connected and disconnected.")
            .methods_abstract(abstract_method($connect, "( self: @Self ) -> Boolean").doc("Connects the object."),
                              abstract_method($disconnect, "( self: @Self ) -> Boolean").doc("Disconnects the object."))
            .properties_abstract(property($$isConnected).doc("Connection state."));
    });
}

Result<Boolean> I_Connectable::connect() const
{
    return call_meta_method($connect, *this);
}

Result<Boolean> I_Connectable::disconnect() const
{
    return call_meta_method($disconnect, *this);
}

bool I_Connectable::isConnected() const
{
    return property_value_cast(*this, $$isConnected).unwrap_or(false).value();
}

} // namespace zelk
