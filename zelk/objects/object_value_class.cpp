/*
 * Keeps the run-time description of a class: its name, hierarchy, members and cast mask. Asking
 * for the hierarchy makes the type's handle describe itself if that has not happened yet, and
 * init_from() publishes the finished tables. Later changes are made on a copy that is then
 * published whole, under the definition lock, while names, contexts and child lists are guarded by
 * each object's data lock. Parents refer to their children weakly, and update_descendants()
 * follows those references to carry changes down the tree.
 */
#include "zelk/objects/object_value_class.h"

#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/values/string_builder.h"

#include <mutex>

namespace zelk::internal {
namespace {

/// How many class descriptions this thread is in the middle of.
constinit thread_local int t_describing = 0;

// The shared answer when nothing has been described. It is never destroyed, so references to it
// stay valid even while the program's statics are torn down.
template <class T>
T const& empty_one()
{
    static auto const* const empty = new T;
    return *empty;
}

/// Takes over the members that `parent` has gained, or has replaced while the child still inherits them from it.
void take_over(member_table& own, member_table const& inherited, object_value_class const& child)
{
    for (auto const& [key, offered] : inherited.concrete) {
        auto const* present = own.concrete.find(key);
        // A member the child declared itself is kept. An inherited one gives way only to an offer
        // from the same origin or a class derived from it: if the child has `f` from A and its
        // parent B, derived from A, gains its own `f`, B's is taken; one from an unrelated class
        // stays.
        if (!present || (present->origin != &child && offered.origin->is_or_derives_from(*present->origin))) {
            own.concrete[key] = offered;
            // The concrete member fulfils an inherited abstract declaration, but not one made by
            // the child itself.
            if (auto const* declared = own.abstract.find(key); declared && declared->origin != &child)
                own.abstract.extract(key);
        }
    }
}

} // namespace

object_value_class::object_value_class(String const& name) : object_value(KIND), _name(name) {}

object_value_class::~object_value_class()
{
    leave_parents();
}

// A handle named `List_Generic` gives a class named `List`. The shell keeps a pointer to the
// handle, which must therefore live as long as the shell, and that is immortal.
object_value_class* object_value_class::create_shell(type_descriptor const& handle)
{
    constexpr std::string_view UNTYPED_SUFFIX = "_Generic";
    std::string_view name = handle.name;
    if (name.ends_with(UNTYPED_SUFFIX))
        name.remove_suffix(UNTYPED_SUFFIX.size());

    auto* shell = new object_value_class(result_text(name));
    shell->_handle = &handle;
    shell->set_cast_mask_flag(handle.rule.bit.bits() | handle.rule.shell_bits.bits());
    shell->make_immortal();
    return shell;
}

void object_value_class::release_contents() noexcept
{
    // Must come before the hierarchy is reset, as the parents are read from it. The destructor's
    // own call then finds no hierarchy and returns.
    leave_parents();
    _plan.reset();
    _enumItems.reset();
    _members.reset();
    _hierarchy.reset();
    _parameters = {};
    _children = {};
    for (Any* value : {&_name, &_annotations, &_context, &_typemask})
        *value = {};
}

String object_value_class::name() const
{
    std::lock_guard const lock(data_lock());
    return unchecked_cast<String>(_name);
}

void object_value_class::set_name_unsafe(String const& name)
{
    // Declared before the lock, so the old name, swapped into it, is released only after the lock
    // is.
    Any replaced = name;
    std::lock_guard const lock(data_lock());
    swap(_name, replaced);
}

void object_value_class::describe() const
{
    // The instances of a class of which descriptions are made turn up in the middle of any description, perhaps that of
    // one of its own parents. It waits until it is asked for outside one.
    if (!_handle || (_handle->rule.shell_fields != 0 && t_describing > 0))
        return;
    // Other threads wait here until a running description ends. Only the describing thread itself
    // can therefore find the flag set, and it returns instead of starting over.
    definition_lock const lock;
    if (!_beingDescribed)
        _handle->describe();
}

void object_value_class::describe_with(function_ref<void()> describe)
{
    struct mark {
        bool& flag;
        ~mark()
        {
            flag = false;
            --t_describing;
        }
    };

    definition_lock const lock;
    _beingDescribed = true;
    ++t_describing;
    // Created after both changes, so it undoes exactly those, also when describe() throws.
    mark const marked{_beingDescribed};
    describe();
}

class_members const& object_value_class::describe_members() const
{
    describe();
    auto const* known = members_if_described();
    return known ? *known : empty_one<class_members>();
}

class_hierarchy const& object_value_class::hierarchy() const
{
    if (!_hierarchy.get()) [[unlikely]]
        describe();
    // May still be null, for a class without a handle or one that has to wait for an outer
    // description. The empty answer is not stored, so the next call tries again.
    auto const* known = _hierarchy.get();
    return known ? *known : empty_one<class_hierarchy>();
}

uint64_t object_value_class::cast_mask() const
{
    // Called for its effect: the bits inherited from the parents are added during description.
    hierarchy();
    return _castMask.load(std::memory_order_relaxed);
}

any_vector object_value_class::children() const
{
    std::unique_lock lock(data_lock());
    any_vector const references = _children;
    // Unwrapped outside the lock, because dropping the last reference to a child runs its
    // destructor, and leave_parents() there takes this same lock.
    lock.unlock();

    any_vector living;
    for (Any const& reference : references) {
        if (Any child = unwrap(reference); object_of(child))
            living.push_back(std::move(child));
    }
    return living;
}

void object_value_class::add_child(object_value_class& child)
{
    // Weak, so a parent does not keep its children alive.
    Any const reference = make_weak_ref(share(&child));
    std::lock_guard const lock(data_lock());
    _children.push_back(reference);
}

void object_value_class::leave_parents() noexcept
{
    auto const* known = _hierarchy.get();
    if (!known)
        return;
    for (Any const& value : known->parents) {
        auto& parent = object_as<object_value_class>(value);
        // Outlives the lock below, so the extracted reference is released after unlocking. The
        // search compares addresses and takes no reference to this object, which may already be in
        // its destructor.
        any_vector removed;
        std::lock_guard const lock(parent.data_lock());
        auto const* found = std::ranges::find(parent._children, this, [](Any const& reference) {
            return object_as<object_value_weak_ref>(reference).target_address();
        });
        if (found != parent._children.end())
            removed = parent._children.extract(found - parent._children.begin(), 1);
    }
}

Error object_value_class::error_abstract(char const* verb) const
{
    auto const& all = members();
    // Missing properties are listed only when no method is missing.
    bool const byMethods = !all.methods.abstract.empty();
    string_builder text;
    text.append(String("[{}] Unable to {} instance of the abstract class, unimplemented {}:")
                    .arg(name(), verb, byMethods ? "methods" : "properties"));
    for (auto const& missing : (byMethods ? all.methods : all.properties).abstract)
        text.append("\n - ").append(missing.key.name());
    return Error(text.build());
}

Any object_value_class::declaring_context() const
{
    std::unique_lock lock(data_lock());
    Any reference = _context;
    lock.unlock();
    return unwrap(std::move(reference));
}

void object_value_class::set_declaring_context(Any const& context)
{
    Any reference = make_weak_ref(context);
    std::lock_guard const lock(data_lock());
    swap(_context, reference);
}

int32_t object_value_class::importance() const
{
    // A negative value means none was given. The class's own value comes first, then that of the
    // generic class it was made from, then the one among its members, then the default.
    for (auto const* type = this; type; type = type->_generic) {
        if (int32_t const given = type->_importance.load(std::memory_order_relaxed); given >= 0)
            return given;
    }
    return members().importance.value_or(DEFAULT_IMPORTANCE);
}

Any object_value_class::typemask() const
{
    std::lock_guard const lock(data_lock());
    return _typemask;
}

// The first mask stored wins: a caller that comes second gets the earlier one back and must use
// that. set_typemask() replaces it regardless.
Any object_value_class::keep_typemask(Any const& mask)
{
    make_immortal();
    std::lock_guard const lock(data_lock());
    if (!object_of(_typemask))
        _typemask = mask;
    return _typemask;
}

void object_value_class::set_typemask(Any mask)
{
    make_immortal();
    std::lock_guard const lock(data_lock());
    swap(_typemask, mask);
}

hash_table<int64_t, Any> const& object_value_class::enum_items() const
{
    members();
    auto const* items = _enumItems.get();
    return items ? *items : empty_one<hash_table<int64_t, Any>>();
}

void object_value_class::set_enum_items(hash_table<int64_t, Any> items)
{
    definition_lock const lock;
    _enumItems.publish(std::move(items));
}

void object_value_class::init_from(class_members members, class_hierarchy hierarchy)
{
    members.derive();
    definition_lock const lock;
    auto const* previous = _hierarchy.get();
    // Parents known before must come first in the new list. With one known and two given, only
    // index 1 registers this class, which avoids a duplicate child entry.
    size_t const knownParents = previous ? previous->parents.size() : 0;
    for (size_t index = 0; index < hierarchy.parents.size(); ++index) {
        auto& parent = object_as<object_value_class>(hierarchy.parents[index]);
        // Bits go in before the hierarchy is published, because cast_mask() takes a published
        // hierarchy as the sign that the mask is complete.
        set_cast_mask_flag(parent.cast_mask());
        if (index >= knownParents)
            parent.add_child(*this);
    }
    _hierarchy.publish(std::move(hierarchy));
    _members.publish(std::move(members));
}

void object_value_class::change_members(function_ref<void(class_members&)> change)
{
    definition_lock const lock;
    // The change works on a copy and is published after derive(), so readers never meet a
    // half-made table, and nothing is published if the change throws.
    class_members changed = members();
    change(changed);
    changed.derive();
    _members.publish(std::move(changed));
}

void object_value_class::add_parent_unsafe(Class_Generic const& parent)
{
    definition_lock const lock;
    class_hierarchy changed = hierarchy();
    Any const added = parent;
    changed.add_parents({&added, 1});
    // Set before publishing, as in init_from().
    set_cast_mask_flag(object_as<object_value_class>(parent).cast_mask());
    _hierarchy.publish(std::move(changed));
}

void object_value_class::set_factory_unsafe(Any factory)
{
    change_members([&](class_members& members) { members.factory = std::move(factory); });
}

void object_value_class::set_finalized_unsafe(bool finalized)
{
    change_members([&](class_members& members) { members.finalized = finalized; });
}

void object_value_class::update_descendants()
{
    // Held for the whole walk and taken again by change_members(), so this lock has to nest within
    // a thread.
    definition_lock const lock;
    any_vector followers = children();
    {
        std::lock_guard const instantiationsLock(data_lock());
        for (auto const& instantiation : _instantiations)
            followers.push_back(share(instantiation.key));
    }
    // Each follower is updated before its own descendants, which read from it: a change in A
    // reaches B first, and C then takes it from B.
    for (Any const& value : followers) {
        auto& follower = object_as<object_value_class>(value);
        follower.update_from_parent(*this);
        follower.update_descendants();
    }
}

void object_value_class::update_from_parent(object_value_class& parent)
{
    class_hierarchy extended = hierarchy();
    for (Any const& ancestor : parent.hierarchy().ancestors)
        extended.add_ancestor(ancestor);
    // Ancestors are only ever added here, so an equal count means nothing new and no need to
    // publish.
    if (extended.ancestors.size() != hierarchy().ancestors.size())
        _hierarchy.publish(std::move(extended));
    set_cast_mask_flag(parent.cast_mask());

    // Without published members there is no table to amend; the ancestors and the cast mask are
    // updated all the same.
    if (_members.get()) {
        change_members([&](class_members& own) {
            take_over(own.methods, parent.members().methods, *this);
            take_over(own.properties, parent.members().properties, *this);
        });
    }
}

} // namespace zelk::internal
