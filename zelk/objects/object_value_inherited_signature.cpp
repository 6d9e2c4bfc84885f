/*
 * Answers for an overriding method with the signature of the method it overrides. A signature
 * stored as text is parsed with the child's native types, one in another form is taken from the
 * parent ready made, and the result is bound to the child's class. The child is passed in for each
 * request and not remembered.
 */
#include "zelk/objects/object_value_inherited_signature.h"

#include "zelk/callables/Signature.h"
#include "zelk/callables/signature_reader.h"
#include "zelk/classes/Class.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

Any object_value_inherited_signature::signature_for(object_value_callable const& child) const
{
    auto const type = Class_Generic::cast(child.declaring_context());
    auto const* parent = object_if<object_value_callable>(_parent);
    if (!type || !parent)
        return {};

    Any const stored = parent->attribute(Attribute::SIGNATURE);
    Any read;
    if (is_kind(stored, ObjectType::STRING)) {
        // Null means that the names are not wanted; the native types alone guide the parser.
        any_vector const native = child.generate_signature(nullptr);
        read = parse_signature(unchecked_cast<String>(stored), &native);
    } else {
        read = parent->signature();
    }
    auto const signature = Signature::cast(read);
    // Whatever is no signature, such as the Error of a text that does not parse, goes back to the
    // caller unchanged.
    if (!signature)
        return read;

    // A parent may have no class as its declaring context, which is passed on as None.
    auto const defining = Class_Generic::cast(parent->declaring_context());
    Union<Class_Generic, None> const definingClass =
        defining ? Union<Class_Generic, None>(defining.unwrap()) : Union<Class_Generic, None>(None());
    return signature.unwrap().bindInstance(type.unwrap(), definingClass, true);
}

Any object_value_inherited_signature::call(Arguments arguments) const
{
    if (arguments.size() != 0)
        return error_arguments_count(arguments.size());
    auto const* parent = object_if<object_value_callable>(_parent);
    // Once the contents are released the parent is gone, and the answer is an empty handle.
    return parent ? Any(parent->signature()) : Any();
}

Type object_value_inherited_signature::result_type() const
{
    return Any::getType();
}

any_vector object_value_inherited_signature::generate_signature(any_vector*) const
{
    // There are no parameters, so the sole entry is the result type.
    return {Any::getType()};
}

Any object_value_inherited_signature::clone() const
{
    return finish_clone(new object_value_inherited_signature(_parent));
}

void object_value_inherited_signature::release_contents() noexcept
{
    object_value_callable::release_contents();
    _parent = {};
}

} // namespace zelk::internal
