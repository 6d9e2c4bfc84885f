#pragma once

#include "zelk/core/spinlock.h"
#include "zelk/internal/object_value_callable.h"

#include <memory>

namespace zelk::internal {

/// Several callables under one name. A call with N arguments goes to the first overload that can take N and whose
/// parameter types accept the arguments; a single such overload is called untested. When none accepts, they are tried
/// in order and the first result that is not a BadArgument wins.
///
/// The overload list and the dispatch table derived from it are immutable snapshots, replaced whole. The lock only
/// guards taking or replacing them: the table is built, predicates run and overloads are called without it, so any of
/// them may call the multimethod again.
class WSHARED_API object_value_multimethod final : public object_value_callable {
public:
    object_value_multimethod() noexcept;
    /// A multimethod whose result type is `declared` for its whole life.
    explicit object_value_multimethod(Any declared) noexcept;
    ~object_value_multimethod() override;

    /// The overloads, in the order in which they were added.
    any_vector functions() const;
    /// Appends `function`; a multimethod contributes its overloads one by one, so adding one to itself lists each
    /// overload twice. A function gets the defaults given to the multimethod, its doc, its declaring context and its
    /// signature text where it has none of its own. The multimethod is independent when all its functions are, and
    /// its result type stays what it was.
    void add_function(Any const& function);

    bool has_dependent_functions() const;
    bool has_independent_functions() const;
    /// A new multimethod of the functions that take an instance first, or of those that do not; None when there are
    /// none.
    Any dependent_functions() const;
    Any independent_functions() const;
    /// A new, independent multimethod whose dependent functions are bound to `instance`.
    Any bind_instance(Any const& instance) const;

    /// They also go to each function that has none of its own.
    void set_defaults(any_vector defaults) override;
    void set_declaring_context(Any const& context) override;

    Any call(Arguments arguments) const override;
    /// The largest parameter count of any overload; -1 while an overload's signature cannot be read.
    int32_t parameter_count() const override;
    /// The declared type, or the union of the overloads' result types at the first request, kept from then on.
    Type result_type() const override;
    /// Per position, the union of the overloads' parameter types, with None where not every overload reaches. The
    /// names of a position are its overloads' distinct names joined by "_".
    any_vector generate_signature(any_vector* names) const override;
    /// A multimethod with the same overloads, which grows apart from this one.
    Any clone() const override;
    bool has_variadic_parameters() const override;
    bool is_multimethod() const override { return true; }
    bool check_generated_signature() const override { return false; }

private:
    struct dispatch_table;
    using overload_list = std::shared_ptr<any_vector const>;
    using table_pointer = std::shared_ptr<dispatch_table const>;

    overload_list current_overloads() const;
    /// The table for the current overloads, built first if need be. It throws the Error of an unreadable signature.
    table_pointer table() const;
    Any choose_and_call(dispatch_table const& table, Arguments arguments) const;

    void release_contents() noexcept override;
    /// Gives `function` those attributes of this multimethod that it lacks.
    void hand_down(Any const& function) const;
    Any with_functions(any_vector functions, bool independent) const;

    mutable spinlock _dispatch_lock;
    overload_list _overloads;
    mutable table_pointer _table;
    mutable Any _result_type;
    /// Only defaults given to the multimethod go to its functions, not those that the table derives.
    std::atomic<bool> _defaultsGiven{false};
};

/// The multimethod that `value` holds, or null.
WSHARED_API object_value_multimethod const* multimethod_if(Any const& value) noexcept;

/// A multimethod called `name` that holds `present` and then `added`. It is `present` itself if that is one.
WSHARED_API Any merge_overloads(String const& name, Any const& present, Any const& added);

} // namespace zelk::internal
