/*
 * Implements the callables that serve as bodies for getters, setters and call notifications. Each
 * is made by a factory below and keeps little more than the key of its member; the types in its
 * signature come from the descriptor it was made with or from the class that declares it, looked
 * up at each request. The functions at the end go the other way and recover the key from a
 * callable, so that a caller can tell a plain accessor from other code.
 */
#include "zelk/objects/member_accessors.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"
#include "zelk/modules/field_access.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/field_slots.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"

#include <typeinfo>

namespace zelk::internal {
namespace {

class field_accessor : public object_value_callable {
public:
    explicit field_accessor(field_reference field) noexcept : _field(field) {}

    field_reference const& field() const noexcept { return _field; }

    // Comparing the dynamic types first makes the `static_cast` valid and keeps a getter from
    // equalling a setter of the same field. Only the key counts after that: accessors that differ
    // in stored type, slot or transaction are the same.
    bool is_same(object_value_callable const& other) const override
    {
        return typeid(*this) == typeid(other) && static_cast<field_accessor const&>(other)._field.key == _field.key;
    }

protected:
    /// The type that the accessor was made with, or `Any`.
    Type stored_type() const { return _field.type ? type_of_handle(*_field.type) : Any::getType(); }

    // The type that came with the key wins, then the one that the declaring class gives the field,
    // then `Any`. The setter's signature asks in the other order, class first.
    Type field_type() const
    {
        if (_field.type)
            return type_of_handle(*_field.type);
        // Must stay in a local handle, because `owner` is a bare pointer to the object that it
        // holds.
        Any const context = declaring_context();
        auto* owner = object_if<object_value_class>(context);
        // -1 stands both for no declaring class and for a class without such a field, so one test
        // covers the two.
        int32_t const index = owner ? owner->find_field(_field.key) : -1;
        return index < 0 ? Any::getType() : owner->field_type(index).unwrap_or(Any::getType());
    }

private:
    field_reference const _field;
};

class object_value_getter_field final : public field_accessor {
public:
    using field_accessor::field_accessor;

    Any call(Arguments arguments) const override
    {
        // Only an empty list goes to the defaults. Arguments after the first are accepted, as the
        // getter is variadic, and are ignored.
        if (arguments.size() == 0)
            return call_with_defaults(arguments);
        // A key with a fixed slot reads by index and needs no search by name; a reference made
        // from a bare name has no index and must search.
        return field().is_fixed() ? field_value_by_index_impl(arguments[0], field().index)
                                  : field_value_of_impl(arguments[0], field().key);
    }

    int32_t parameter_count() const override { return parameter_count_from_signature(); }
    Type result_type() const override { return field_type(); }
    any_vector generate_signature(any_vector*) const override { return {field_type(), self_type()}; }
    Any clone() const override { return finish_clone(new object_value_getter_field(field())); }
    bool has_variadic_parameters() const override { return true; }
    bool check_generated_signature() const override { return false; }
    // Null for a getter made from a bare name, so callers must test it before reading the form.
    type_descriptor const* result_descriptor() const override { return field().type; }
};

/// The setter of a field, found by name or by its fixed slot, which may bracket the write in a transaction.
class object_value_setter_base final : public field_accessor {
public:
    object_value_setter_base(field_reference field, Any transaction) noexcept
        : field_accessor(field), _transaction(std::move(transaction))
    {}

    Any call(Arguments arguments) const override
    {
        if (arguments.size() != 2)
            return call_with_defaults(arguments);
        Any const& self = arguments[0];
        // Both announcements are sent outside the check of the result, so watchers that heard the
        // beginning also hear the end when the write answers an Error.
        announce(self, MessageId::TRANSACTION_BEGIN);
        Any result = field().is_fixed() ? set_field_value_by_index_impl(self, field().index, arguments[1])
                                        : set_field_value_impl(self, field().key, arguments[1]);
        announce(self, MessageId::TRANSACTION_END);
        // The write answers the previous value, but a setter answers None, as its type says: an "__init__" that
        // writes a field must not put the old value in place of the new instance.
        return is_error_result(result) ? result : Any();
    }

    int32_t parameter_count() const override { return 2; }
    Type result_type() const override { return None::getType(); }
    Any clone() const override { return finish_clone(new object_value_setter_base(field(), _transaction)); }

    /// The value is of the type that the declaring class gives the field, else of the type that the setter was
    /// made with.
    any_vector generate_signature(any_vector* names) const override
    {
        if (names)
            *names = {"self", "value"};
        Any const context = declaring_context();
        auto* owner = object_if<object_value_class>(context);
        int32_t const index = owner ? owner->find_field(field().key) : -1;
        // The stored type is the fallback twice: when the class has no such field and when the
        // field has no resolved type. A setter made with type A for a field that its class
        // declares as B reports B.
        Type const value = index < 0 ? stored_type() : owner->field_type(index).unwrap_or(stored_type());
        return {None::getType(), self_type(), value};
    }

private:
    void announce(Any const& self, MessageId message) const
    {
        // Without a transaction nothing is sent. An empty `self` is passed over too, and it is
        // left to the write to answer for it.
        if (object_of(_transaction) && object_of(self))
            object_of(self)->notify(message, _transaction);
    }

    Any const _transaction;
};

// Calls a method of the object it is given, looked up by key at each call, so one getter can serve
// objects whose classes define the method differently.
class object_value_getter_method final : public object_value_callable {
public:
    explicit object_value_getter_method(meta_method_untyped key) noexcept : _key(key) {}

    Any call(Arguments arguments) const override
    {
        if (arguments.size() != 1)
            return call_with_defaults(arguments);
        // `self` goes in as the receiver, so the list of further arguments is empty.
        return call_method_impl(arguments[0], _key, {});
    }

    int32_t parameter_count() const override { return 1; }
    Type result_type() const override
    {
        // The context is held only by a weak reference: the class may lose its last other holder meanwhile.
        Any const context = declaring_context();
        auto const* owner = object_if<object_value_class>(context);
        if (!owner)
            return Any::getType();
        member const* found = owner->find_method(_key);
        if (!found)
            found = owner->find_abstract_method(_key);
        return found ? borrow<I_Callable_Generic>(found->value)->resultType() : Any::getType();
    }
    any_vector generate_signature(any_vector*) const override { return {result_type(), self_type()}; }
    Any clone() const override { return finish_clone(new object_value_getter_method(_key)); }

    bool is_same(object_value_callable const& other) const override
    {
        auto const* getter = dynamic_cast<object_value_getter_method const*>(&other);
        return getter && getter->_key == _key;
    }

    meta_method_untyped const& key() const noexcept { return _key; }

private:
    meta_method_untyped const _key;
};

// Stands in for a method whose only effect is that watchers hear of the call. Its name is part of
// the message, so it must be renamed after it is made, as `create_notify_call_function` does.
class notify_call_function final : public object_value_callable {
public:
    Any call(Arguments arguments) const override
    {
        if (arguments.size() == 0)
            return call_with_defaults(arguments);
        // The receiver is left out of the list: a function named "move" called with (self, 1, 2)
        // sends ["move", 1, 2].
        any_vector call{name()};
        for (Any const* argument : arguments.after(1).pointers())
            call.push_back(*argument);
        if (auto* self = object_of(arguments[0]))
            self->notify(MessageId::METHOD_CALLED, adopt(new object_value_list(Any::getType(), std::move(call))));
        return {};
    }

    int32_t parameter_count() const override { return parameter_count_from_signature(); }
    Type result_type() const override { return None::getType(); }
    // Only `self` is listed; the other arguments are admitted by the variadic flag and have no
    // declared types.
    any_vector generate_signature(any_vector*) const override { return {None::getType(), Untyped::getType()}; }
    Any clone() const override { return finish_clone(new notify_call_function()); }
    bool has_variadic_parameters() const override { return true; }
    bool check_generated_signature() const override { return false; }

    bool is_same(object_value_callable const& other) const override
    {
        // There is no key to compare, so the name decides: two notifiers with different names send
        // different messages.
        return dynamic_cast<notify_call_function const*>(&other) && other.name() == name();
    }
};

} // namespace

Any make_method_getter(meta_method_untyped key)
{
    return adopt(new object_value_getter_method(key));
}

Any create_notify_call_function(String const& name)
{
    auto* function = new notify_call_function();
    // Adopted before the rename, so that the handle owns the object if renaming throws. The bare
    // pointer stays valid while `made` lives.
    Any made = adopt(function);
    function->rename(name);
    return made;
}

Any make_field_getter(field_reference field)
{
    return adopt(new object_value_getter_field(field));
}

Any make_field_setter(field_reference field, Any transaction)
{
    return adopt(new object_value_setter_base(field, std::move(transaction)));
}

field_reference const* field_read_by(Any const& callable)
{
    // A `dynamic_cast` of null gives null, so an empty handle is answered like a callable of
    // another class.
    auto const* getter = dynamic_cast<object_value_getter_field const*>(object_of(callable));
    // Points into the getter itself and takes no reference, so it may be used only while
    // `callable` is alive.
    return getter ? &getter->field() : nullptr;
}

field_reference const* field_written_by(Any const& callable)
{
    auto const* setter = dynamic_cast<object_value_setter_base const*>(object_of(callable));
    return setter ? &setter->field() : nullptr;
}

meta_method_untyped const* method_called_by(Any const& callable)
{
    auto const* getter = dynamic_cast<object_value_getter_method const*>(object_of(callable));
    // The key belongs to the getter, as the field references above belong to their accessors, and
    // must be copied to outlast it.
    return getter ? &getter->key() : nullptr;
}

} // namespace zelk::internal
