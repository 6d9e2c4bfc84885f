#pragma once

#include "zelk/base/lock_result.h"
#include "zelk/base/snapshot.h"
#include "zelk/core/Union.h"
#include "zelk/objects/annotation_table.h"
#include "zelk/objects/class_members.h"

namespace zelk::internal {

/// How the fields of a new instance start, and which values they take.
struct field_plan {
    struct field {
        Any type{}; ///< a Type, or empty
        Any initial_value{};
        Any initializer{};
        bool initializer_takes_self = false;
    };

    class_members const* source;
    std::vector<field> fields;
    /// The first value of each field, in slot order; empty where it has none.
    std::vector<Any> initial_values{};
    /// Whether every first value is empty or immortal, so that a new instance takes them without counting.
    bool initial_values_static = true;
    /// The slots whose initialiser runs once the first values are in place, in slot order.
    std::vector<uint32_t> initialized{};
    /// Whether a call of the class with no arguments makes an instance of the first values and does nothing more: the
    /// class is neither abstract nor generic, and has no factory, no "__init__", no initialiser and no
    /// post-initialiser.
    bool bare = false;
};

/// A class. Any thread may read it without a lock: its members and its hierarchy are snapshots, which stay valid for as
/// long as the class lives. Changing it takes the definition lock.
///
/// The class of a handle begins as a shell that knows its name and its cast bit. The first question that needs more
/// runs its `getClass()`, which fills it in place.
class WSHARED_API object_value_class final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::CLASS;

    /// An empty class, for `init_from` to fill.
    explicit object_value_class(String const& name);
    /// A new, immortal shell.
    static object_value_class* create_shell(type_descriptor const& handle);

    String name() const;
    void set_name_unsafe(String const& name);
    /// The handle class that this class stands behind, or null.
    type_descriptor const* handle() const noexcept { return _handle; }

    class_members const& members() const
    {
        auto const* known = members_if_described();
        return known ? *known : describe_members();
    }

    class_hierarchy const& hierarchy() const;

    /// Null for a shell.
    class_members const* members_if_described() const noexcept
    {
        auto const* own = _members.get();
        return own || !_generic ? own : _generic->_members.get();
    }

    /// Tests the cast mask as it stands. That is complete for every class that has instances.
    bool carries(enum_set<CastBit> bits) const noexcept
    {
        return (_castMask.load(std::memory_order_relaxed) & bits.bits()) != 0;
    }

    uint64_t cast_mask() const;
    void set_cast_mask_flag(uint64_t bits) noexcept { _castMask.fetch_or(bits, std::memory_order_relaxed); }

    /// Whether `other` is a proper ancestor, or the generic class of this class or of an ancestor.
    bool is_ancestor(object_value_class const& other) const { return hierarchy().ancestor_set.contains(&other); }
    bool is_or_derives_from(object_value_class const& other) const { return this == &other || is_ancestor(other); }
    /// The living classes that name this one as a parent.
    any_vector children() const;

    // Lookups. They answer null, or -1, for a name that the class does not have.

    member const* find_method(meta_method_untyped key) const { return members().methods.concrete.find(key); }
    member const* find_property(meta_property_untyped key) const { return members().properties.concrete.find(key); }
    /// A member declared and still to be implemented.
    member const* find_abstract_method(meta_method_untyped key) const { return members().methods.abstract.find(key); }
    member const* find_abstract_property(meta_property_untyped key) const
    {
        return members().properties.abstract.find(key);
    }
    int32_t find_field(meta_field_untyped key) const { return members().field_index(key); }

    /// The plan of the current members if it is made already and `bare`; else null.
    field_plan const* bare_plan() const noexcept
    {
        auto const* known = _plan.get();
        return known && known->bare && known->source == members_if_described() ? known : nullptr;
    }

    Option<Type> field_type(uint32_t index) const;
    field_plan const& fields_initialization_info() const
    {
        auto const* known = _plan.get();
        return known && known->source == members_if_described() ? *known : plan_fields();
    }

    /// The Error that refuses to `verb` an instance of an abstract class.
    Error error_abstract(char const* verb) const;

    /// The class's own annotations. Those of an instantiation's generic class are not among them.
    annotation_table annotations() const noexcept { return {_annotationsLock, _annotations}; }
    /// The slot of the annotation map, held under the class's annotation lock until the result ends. `emplace`
    /// replaces the whole map.
    lock_result<Any> annotations_unsafe() const noexcept { return {_annotationsLock, _annotations}; }

    /// The module or class in which this one was declared, or an empty handle.
    Any declaring_context() const;
    void set_declaring_context(Any const& context);

    /// The importance last given to the class, else that of its generic class, else the one it was described with,
    /// else the default. A negative one given counts as none.
    int32_t importance() const;
    void set_importance(int32_t importance) noexcept { _importance.store(importance, std::memory_order_relaxed); }

    /// The Type stored for the class, or an empty handle. `type_class` makes it.
    Any typemask() const;
    /// Stores `mask` unless one is there, and answers the one that stays. The class becomes immortal: it and its mask
    /// hold each other.
    Any keep_typemask(Any const& mask);
    void set_typemask(Any mask);

    /// The first constant of an enum class for each number; empty for any other class.
    hash_table<int64_t, Any> const& enum_items() const;
    /// For the definition of an enum class, before the class has its members.
    void set_enum_items(hash_table<int64_t, Any> items);

    // Generic classes.

    bool is_generic() const { return !_generic && members().parameter_count != 0; }
    /// The table of properties that the class lists as its own: an instantiation's is the copy that it took of its
    /// generic class's when it was made, which later changes of the generic class leave as it was. Lookups of one
    /// key search the generic class's table.
    member_map const& listed_properties() const
    {
        auto const* own = _ownProperties.get();
        return own ? *own : members().properties.concrete;
    }
    object_value_class* parent_generic() const noexcept { return _generic; }
    /// The Types with which an instantiation was made.
    any_vector const& parameter_values() const noexcept { return _parameters; }

    /// The one class for these Types, after missing ones are filled from the defaults. A failure is not remembered.
    Result<Class_Generic> instantiate(any_vector parameters);

    // Changes.

    /// Replaces what the class holds, and registers it with the parents that are new.
    void init_from(class_members members, class_hierarchy hierarchy);

    /// Publishes a changed copy of the members. An instantiation then no longer follows its generic class.
    void change_members(function_ref<void(class_members&)> change);

    /// Adds a parent to a class that has no instances and no children yet, such as an instantiation that its generic
    /// class's validator completes. The parent's members are not handed down.
    void add_parent_unsafe(Class_Generic const& parent);
    /// Replaces what calling the class calls in place of constructing an instance, for a class as yet unused.
    void set_factory_unsafe(Any factory);
    /// Whether the class refuses to be a parent of classes described from now on.
    void set_finalized_unsafe(bool finalized);

    /// Hands what this class has gained or replaced on to all its descendants.
    void update_descendants();

    /// Runs `describe`, which is to fill this shell. Meanwhile, questions to it get the answers of an empty class.
    void describe_with(function_ref<void()> describe);

private:
    object_value_class(object_value_class& generic, any_vector parameters);
    ~object_value_class() override;

    void release_contents() noexcept override;
    void describe() const;
    class_members const& describe_members() const;
    /// Works out the plan of the current members, unless another thread has just published it.
    field_plan const& plan_fields() const;
    void add_child(object_value_class& child);
    void leave_parents() noexcept;
    void update_from_parent(object_value_class& parent);
    Any find_instantiation(uint64_t hash, any_vector const& parameters) const;
    Result<None> link_instantiation();

    Any _name;
    type_descriptor const* _handle = nullptr;
    object_value_class* _generic = nullptr; ///< immortal
    any_vector _parameters;
    std::atomic<uint64_t> _castMask{0};
    std::atomic<int32_t> _importance{-1}; ///< negative until one is given

    snapshot<class_members> _members;
    snapshot<member_map> _ownProperties; ///< of an instantiation
    snapshot<class_hierarchy> _hierarchy;
    mutable snapshot<field_plan> _plan;
    snapshot<hash_table<int64_t, Any>> _enumItems;
    bool _beingDescribed = false; ///< guarded by the definition lock

    mutable spinlock _annotationsLock; ///< guards `_annotations` and nothing else
    mutable Any _annotations;

    // Guarded by the object's lock.
    Any _context;
    Any _typemask;
    any_vector _children; ///< weak references
    mutable hash_table<object_value_class*, bool> _instantiations;
};

} // namespace zelk::internal
