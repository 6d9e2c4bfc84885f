#include "zelk/objects/element_copy.h"

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/elements.h"
#include "zelk/core/Error.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_external.h"

namespace zelk::internal {

Result<None> element_copy::replace_with_clone(Any& element) const
{
    if (_guard.reentered())
        return Error(String(_refusal).arg(share(&_container)));
    if (!object_of(element))
        return {};

    bool const loaded = is_kind(element, ObjectType::EXTERNAL);
    Any const value = load_if_external(element);
    if (_errors == Errors::HELD) {
        if (Any const error = error_of_element(value); object_of(error))
            return result_error(error);
    } else if (loaded) {
        // A loaded value is an Error also when it gives one as a computed value, or through its prototype.
        if (auto const error = Error::cast(value))
            return error.unwrap();
    }
    auto const cloneable = I_Cloneable::cast(value);
    if (!cloneable)
        return Error(String(_refusal).arg(display(value)));
    element = ZELK_TRY(cloneable.unwrap().deepClone());
    return {};
}

} // namespace zelk::internal
