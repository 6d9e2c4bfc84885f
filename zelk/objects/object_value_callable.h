#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/objects/annotation_table.h"
#include "zelk/objects/call.h"

#include <atomic>
#include <span>

namespace zelk::internal {

/// The value of `Importance::DEFAULT`. Importances are plain numbers here, as the enum is itself a described class.
inline constexpr int32_t DEFAULT_IMPORTANCE = 30;
inline constexpr int32_t INTERNAL_IMPORTANCE = 10;
inline constexpr int32_t SECONDARY_IMPORTANCE = 20;
inline constexpr int32_t PRIMARY_IMPORTANCE = 40;

/// The base of everything that is a function: closures, accessors, constants, bindings, multimethods.
/// It holds the attributes, which any thread may read and change, and completes short calls.
class WSHARED_API object_value_callable : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::CALLABLE;

    /// The attributes that are values. Each is empty until it is set.
    enum class Attribute : uint8_t {
        ANNOTATIONS, ///< a hash map, changed through `annotation_table`
        CODE,        ///< a String
        CONTEXT,     ///< a weak reference to the declaring class or module
        DEFAULTS,    ///< a tuple that is replaced whole: the values of the last parameters
        DOC,         ///< a String
        NAME,        ///< a String
        SIGNATURE,   ///< a text, a Signature, or a callable that gives one
        COUNT,
    };

    /// Answers the result or an Error. It may also throw: `call_value` is the way in, and turns that into an Error.
    virtual Any call(Arguments arguments) const = 0;

    /// Negative when the callable cannot say.
    virtual int32_t parameter_count() const = 0;
    virtual Type result_type() const = 0;
    /// The native types, the result's first. It may add one name for each parameter to `names`, if that is given.
    virtual any_vector generate_signature(any_vector* names) const = 0;
    /// A new callable of the same kind with `copy_from_unsafe` applied; empty if the kind has no copies.
    virtual Any clone() const;
    /// Whether `other` is of the same kind and has the same target.
    virtual bool is_same(object_value_callable const& other) const;

    /// The address of the native target: a function pointer, or the functor that the callable holds. Null for a
    /// callable without one.
    virtual void const* as_pointer() const;

    virtual bool has_variadic_parameters() const;
    virtual bool is_method_pointer() const;
    virtual bool is_multimethod() const;
    virtual bool is_value() const;
    virtual bool is_abstract() const;
    /// Whether a call as a watcher would tell nobody now, so that a message need not be delivered to it at all.
    virtual bool tells_nobody() const noexcept;
    /// Whether a stored signature is to be checked against `generate_signature`.
    virtual bool check_generated_signature() const;

    /// The stored Signature; else the stored text or producer, resolved and stored on first use; else one made from
    /// `generate_signature`. A resolved signature that disagrees with the native types throws its Error, once.
    virtual Signature signature() const;
    /// A Signature, which then carries the callable's defaults, or a text, which is read when it is first asked for.
    void set_signature(Any const& signature);
    /// The signature as it is stored: a text, a Signature, a callable that gives one, or an empty handle.
    Any signature_stored() const { return attribute(Attribute::SIGNATURE); }
    /// Stores any of those as it is. It takes the lock all the same.
    virtual void set_signature_stored_unsafe(Any signature);
    /// The handle class of the result, if it is known without making a Type.
    virtual type_descriptor const* result_descriptor() const;

    Any attribute(Attribute which) const;
    /// The old value is released after the callable is unlocked.
    void set_attribute(Attribute which, Any value);

    // The setters whose names end in `_unsafe` take any object and no lock: they serve while the callable is made and
    // not yet shared. The others lock the callable, and release the value that they replace after unlocking it.

    /// Empty for a callable without one.
    virtual String name() const;
    void rename(String const& name);
    void rename_unsafe(Any name);

    any_vector defaults() const;
    size_t defaults_count() const;
    /// The defaults themselves, which stay valid only while nobody replaces them.
    std::span<Any const> defaults_unsafe() const;
    /// Also gives a stored Signature, if there is one, a new list of them in place of its own, so that everything
    /// that shares that Signature (a clone, a wrapper, whoever gave it) shows them.
    virtual void set_defaults(any_vector defaults);
    /// These two replace only the defaults.
    void set_defaults_raw(any_vector defaults);
    void set_defaults_unsafe(any_vector defaults);
    size_t required_parameter_count() const;

    /// A String, or an empty handle.
    virtual Any doc() const;
    virtual void set_doc(String const& doc);
    void set_doc_unsafe(Any doc);

    /// The source text: a String, or an empty handle.
    Any code() const;
    void set_code(String const& code);

    /// The class or module, or an empty handle when none was set or it has died.
    virtual Any declaring_context() const;
    virtual void set_declaring_context(Any const& context);
    /// The same without the callable's lock, for one that no other thread uses yet.
    virtual void set_declaring_context_unsafe(Any const& context);

    annotation_table annotations() const { return {*this, slot_unsafe(Attribute::ANNOTATIONS)}; }
    /// The value, or the none object for a missing name and for one stored empty.
    Any annotation_value(String const& name) const;
    bool has_annotation(String const& name) const { return annotations().contains(name); }
    void set_annotation(String const& name, Any value);
    /// Replaces the annotations by the pairs of `map`, which is read before the callable is locked: reading a map may
    /// run a script. A map that cannot be read, or that holds a key that is not a String, changes nothing.
    Result<None> set_annotations(I_Map<String, Any> const& map);
    void remove_annotation(String const& name) { annotations().remove(name); }
    /// Back to no annotations.
    void reset_annotations() { set_attribute(Attribute::ANNOTATIONS, {}); }

    int32_t importance() const noexcept { return _importance.load(std::memory_order_relaxed); }
    void set_importance(int32_t importance) noexcept { _importance.store(importance, std::memory_order_relaxed); }

    /// An independent member is called without its object.
    bool is_independent() const noexcept { return _independent.load(std::memory_order_relaxed); }
    void set_independent(bool independent) noexcept { _independent.store(independent, std::memory_order_relaxed); }

    /// A class watcher of the library's own that does nothing with DESTROYING: a class whose watchers all are so
    /// need not call them when an instance dies. Marked once, before the watcher is shared; a clone is not marked.
    bool ignores_destroying() const noexcept { return _ignoresDestroying; }
    void set_ignores_destroying() noexcept { _ignoresDestroying = true; }

    /// Copies the attributes, except the declaring context and the importance, into a callable not yet shared.
    void copy_from_unsafe(object_value_callable const& source);

    /// The Error for a call with `count` arguments that the callable cannot take.
    Any error_arguments_count(size_t count) const;

protected:
    object_value_callable() noexcept : object_value(KIND) {}
    ~object_value_callable() override;

    void release_contents() noexcept override;

    /// For `call` with a count other than `parameter_count()`: completes the arguments from one snapshot of the
    /// defaults and calls again, or answers `error_arguments_count`.
    Any call_with_defaults(Arguments arguments) const;

    /// The signature made from the native types and the defaults.
    Signature generated_signature() const;

    /// The number of parameters in the stored signature, found without parsing it; -1 if there is none.
    int32_t parameter_count_from_signature() const;

    /// The Type of the declaring class, or `Any`: the type of a member's first parameter.
    Type self_type() const;

    /// `copy`, which is new, with the attributes of this callable.
    Any finish_clone(object_value_callable* copy) const;

private:
    /// Throws the Error of the first disagreement between a resolved signature and the native types.
    void check_against(Signature const& declared, any_vector const& native) const;

    /// The attributes, in a block of their own that the first use of a slot makes, so that a callable that never has
    /// one, as a watcher, keeps a pointer in their place.
    struct attribute_slots {
        Any values[static_cast<size_t>(Attribute::COUNT)];
    };

    /// The slot of an attribute, to be changed or referred to: its block is made if it was not.
    Any& slot_unsafe(Attribute which) const
    {
        auto* slots = _attributes.load(std::memory_order_acquire);
        return (slots ? *slots : make_attribute_slots()).values[static_cast<size_t>(which)];
    }
    /// Makes the block of the attributes, which another thread may have made meanwhile.
    attribute_slots& make_attribute_slots() const;
    /// Lets go of the attributes, leaving them empty.
    void release_attributes() noexcept;

    mutable std::atomic<attribute_slots*> _attributes{nullptr};
    std::atomic<int32_t> _importance{DEFAULT_IMPORTANCE};
    std::atomic<bool> _independent{false};
    bool _ignoresDestroying = false;
};

} // namespace zelk::internal
