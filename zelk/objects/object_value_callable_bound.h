#pragma once

#include "zelk/base/hash_table.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/objects/object_value_callable.h"

// Callables made from another, their target, with part of every call fixed in advance. What they hold never changes
// after they are made, so any thread may call them; each query about the target goes through the target's own locks.

namespace zelk::internal {

/// What the bindings of arguments share. Where they have no name, doc or context of their own, they answer the
/// target's. They are independent when they are made.
class WSHARED_API object_value_bound : public object_value_callable {
public:
    I_Callable_Generic const& target() const noexcept { return _target; }

    String name() const override;
    Any doc() const override;
    Any declaring_context() const override;
    Type result_type() const override;
    bool has_variadic_parameters() const override;
    any_vector generate_signature(any_vector* names) const override;

protected:
    explicit object_value_bound(I_Callable_Generic target);

    void release_contents() noexcept override;

    /// The target's signature with @Self and the declaring class's type variables made those of `instance`'s class.
    Signature specialised_target_signature(Any const& instance) const;

private:
    I_Callable_Generic _target;
};

/// Leading arguments, which come before those of every call. One bound argument and several are told apart by
/// `is_same` alone.
class WSHARED_API object_value_bind_args final : public object_value_bound {
public:
    enum class Form : uint8_t { ONE, MANY };

    object_value_bind_args(I_Callable_Generic target, any_vector bound, Form form);

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Signature signature() const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override;

private:
    void release_contents() noexcept override;

    any_vector _bound;
    Form _form;
};

/// Arguments by the names of the target's parameters. The other parameters take the arguments of a call in order.
class WSHARED_API object_value_bind_named_args final : public object_value_bound {
public:
    object_value_bind_named_args(I_Callable_Generic target, hash_table<String, Any> bound);

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Signature signature() const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override;

private:
    void release_contents() noexcept override;

    hash_table<String, Any> _bound;
};

/// Calls the target and refuses a result that is not of the bound type; an Error passes as it is. Unlike the
/// bindings of arguments it is dependent, and keeps the target's doc, signature and defaults as its own.
class WSHARED_API object_value_bind_result_type final : public object_value_callable {
public:
    object_value_bind_result_type(I_Callable_Generic target, Type const& type);

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Type result_type() const override;
    bool has_variadic_parameters() const override;
    any_vector generate_signature(any_vector* names) const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override;

private:
    void release_contents() noexcept override;

    I_Callable_Generic _target;
    Any _type; ///< a Type
};

} // namespace zelk::internal
