#include "zelk/internal/field_accessors.h"

#include "zelk/internal/object_value_callable.h"
#include "zelk/internal/object_value_class.h"
#include "zelk/modules/field_access.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

#include <typeinfo>

namespace zelk::internal {
namespace {

class field_accessor : public object_value_callable {
public:
    explicit field_accessor(field_reference field) noexcept : _field(field) {}

    field_reference const& field() const noexcept { return _field; }

    bool is_same(object_value_callable const& other) const override
    {
        return typeid(*this) == typeid(other) && static_cast<field_accessor const&>(other)._field.key == _field.key;
    }

protected:
    Type field_type() const
    {
        if (_field.type)
            return type_of_handle(*_field.type);
        Any const context = declaring_context();
        auto* owner = object_if<object_value_class>(context);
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
        if (arguments.size() == 0)
            return call_with_defaults(arguments);
        return field().is_fixed() ? field_value_by_index_impl(arguments[0], field().index)
                                  : field_value_of_impl(arguments[0], field().key);
    }

    int32_t parameter_count() const override { return 1; }
    Type result_type() const override { return field_type(); }
    any_vector generate_signature(any_vector*) const override { return {field_type(), self_type()}; }
    Any clone() const override { return finish_clone(new object_value_getter_field(field())); }
    bool has_variadic_parameters() const override { return true; }
    bool check_generated_signature() const override { return false; }
    type_descriptor const* result_descriptor() const override { return field().type; }
};

class object_value_setter_field final : public field_accessor {
public:
    object_value_setter_field(field_reference field, Any transaction) noexcept
        : field_accessor(field), _transaction(std::move(transaction))
    {}

    Any call(Arguments arguments) const override
    {
        if (arguments.size() != 2)
            return call_with_defaults(arguments);
        Any const& self = arguments[0];
        announce(self, MessageId::TRANSACTION_BEGIN);
        Any result = field().is_fixed() ? set_field_value_by_index_impl(self, field().index, arguments[1])
                                        : set_field_value_impl(self, field().key, arguments[1]);
        announce(self, MessageId::TRANSACTION_END);
        return result;
    }

    int32_t parameter_count() const override { return 2; }
    Type result_type() const override { return None::getType(); }
    Any clone() const override { return finish_clone(new object_value_setter_field(field(), _transaction)); }

    any_vector generate_signature(any_vector* names) const override
    {
        if (names)
            *names = {"self", "value"};
        return {None::getType(), self_type(), field_type()};
    }

private:
    void announce(Any const& self, MessageId message) const
    {
        if (object_of(_transaction) && object_of(self))
            object_of(self)->notify(message, _transaction);
    }

    Any const _transaction;
};

} // namespace

Any make_field_getter(field_reference field)
{
    return adopt(new object_value_getter_field(field));
}

Any make_field_setter(field_reference field, Any transaction)
{
    return adopt(new object_value_setter_field(field, std::move(transaction)));
}

field_reference const* field_read_by(Any const& callable)
{
    auto const* getter = dynamic_cast<object_value_getter_field const*>(object_of(callable));
    return getter ? &getter->field() : nullptr;
}

} // namespace zelk::internal
