#pragma once

#include "zelk/base/lock_result.h"
#include "zelk/base/snapshot.h"
#include "zelk/core/spinlock.h"
#include "zelk/objects/object_value_callable.h"

#include <atomic>
#include <memory>

namespace zelk::internal {

/// Several callables under one name. A call with N arguments goes to the first overload that can take N and whose
/// parameter types accept the arguments; a single such overload is called untested. When none accepts, they are tried
/// in order and the first result that is not a BadArgument wins.
///
/// The overloads and the dispatch data derived from them are one immutable snapshot, replaced whole. The data lock
/// only guards taking or replacing it: the data is rebuilt, predicates run and overloads are called without it, so any
/// of them may call the multimethod again. A call, the parameter count and the variadic mark find valid data without
/// the lock and without a count: every snapshot that has served as such lives as long as the multimethod, which the
/// caller holds through the call. So telling a watcher that is a multimethod takes no lock once its data is valid, and
/// a child forked while other threads tell it can tell it too.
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

    // Each of these also goes to every function that has none of its own.

    void set_defaults(any_vector defaults) override;
    void set_declaring_context(Any const& context) override;
    void set_declaring_context_unsafe(Any const& context) override;
    void set_doc(String const& doc) override;
    void set_signature_stored_unsafe(Any signature) override;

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
    struct multimethod_data;
    using data_pointer = std::shared_ptr<multimethod_data const>;

    /// The slot of the current snapshot, held under the data lock until the result ends.
    lock_result<data_pointer> data() const noexcept { return {_dataLock, _data}; }
    data_pointer current_data() const;
    /// The valid snapshot that calls read without the lock, or null while the overloads have changed since the data was
    /// last derived.
    multimethod_data const* published_data() const noexcept;
    /// The snapshot with valid dispatch data, rebuilt first if it is stale. It throws the Error of an unreadable
    /// signature, and the snapshot then stays stale.
    data_pointer update_data() const;
    Any choose_and_call(multimethod_data const& data, Arguments arguments) const;
    /// Makes `valid`, which the data slot holds, the snapshot that calls read without the lock. The data lock is held.
    void publish_unsafe(data_pointer const& valid) const;
    /// Ends the publication of the snapshot in the slot, which is about to be replaced. The data lock is held.
    void retract_unsafe() const;

    void release_contents() noexcept override;
    Any with_functions(any_vector functions, bool independent) const;

    // Each gives `function` one attribute of the multimethod that it lacks.

    static void update_child_defaults(Any const& function, any_vector const& defaults);
    static void update_child_declaring_context(Any const& function, Any const& context);
    static void update_child_doc(Any const& function, String const& doc);
    static void update_child_signature(Any const& function, Any const& signature);

    mutable spinlock _dataLock;
    mutable data_pointer _data;
    /// The valid snapshot in `_data`, or an empty pointer while there is none. Each one published stays for calls that
    /// may still read it, until the contents are released; it is published under the data lock.
    mutable snapshot<data_pointer> _published;
    /// The declared result type, or the one that the first request worked out; guarded by the data lock.
    mutable Any _cached_result_type;
    /// Only defaults given to the multimethod go to its functions, not those that the dispatch data derives.
    std::atomic<bool> _defaultsGiven{false};
};

/// The multimethod that `value` holds, or null.
WSHARED_API object_value_multimethod const* multimethod_if(Any const& value) noexcept;

/// A multimethod called `name` that holds `present` and then `added`. It is `present` itself if that is one.
WSHARED_API Any merge_overloads(String const& name, Any const& present, Any const& added);

} // namespace zelk::internal
