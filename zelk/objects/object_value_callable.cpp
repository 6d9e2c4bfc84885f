/*
 * Keeps the attributes of a function and completes calls that come with too few arguments. The
 * attributes live in a separate block behind an atomic pointer, made on the first write and kept
 * until the destructor; a null pointer reads as all empty. Locked readers copy a value out, and
 * locked setters swap a new one in and release the old one after unlocking. A short call takes a
 * copy of the defaults, appends the ones it needs and goes back through the virtual `call`. Clones
 * are filled from the same attributes, but get an annotation table of their own.
 */
#include "zelk/objects/object_value_callable.h"

#include "zelk/callables/Signature.h"
#include "zelk/callables/signature_text.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/Error.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/objects/annotation_table.h"
#include "zelk/objects/change_scope.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>

namespace zelk::internal {

Any object_value_callable::clone() const
{
    return {};
}

bool object_value_callable::is_same(object_value_callable const&) const
{
    return false;
}

void const* object_value_callable::as_pointer() const
{
    return nullptr;
}

bool object_value_callable::has_variadic_parameters() const
{
    return false;
}

bool object_value_callable::is_method_pointer() const
{
    return false;
}

bool object_value_callable::is_multimethod() const
{
    return false;
}

bool object_value_callable::is_value() const
{
    return false;
}

bool object_value_callable::is_abstract() const
{
    return false;
}

bool object_value_callable::tells_nobody() const noexcept
{
    return false;
}

bool object_value_callable::check_generated_signature() const
{
    return true;
}

type_descriptor const* object_value_callable::result_descriptor() const
{
    return nullptr;
}

Any object_value_callable::attribute(Attribute which) const
{
    // The value is copied out while the lock is held, so a concurrent setter can't release it
    // under the reader. Reading never makes the block.
    std::lock_guard const lock(data_lock());
    auto const* slots = _attributes.load(std::memory_order_acquire);
    return slots ? slots->values[static_cast<size_t>(which)] : Any();
}

object_value_callable::attribute_slots& object_value_callable::make_attribute_slots() const
{
    // A reader that refers to a slot, as `annotations()` does, may make the block without the lock, so the first of two
    // threads to store it wins and the other frees its own.
    auto* made = new (allocate_block(sizeof(attribute_slots))) attribute_slots{};
    // A failed exchange writes the winning block into `expected`, which is why that pointer can be
    // returned after our own block is freed.
    attribute_slots* expected = nullptr;
    if (_attributes.compare_exchange_strong(expected, made, std::memory_order_acq_rel, std::memory_order_acquire))
        return *made;
    made->~attribute_slots();
    free_block(made, sizeof(attribute_slots));
    return *expected;
}

// Only the values are emptied. The block stays, since an `annotation_table` may still refer to a
// slot in it, and the destructor frees it.
void object_value_callable::release_attributes() noexcept
{
    if (auto* slots = _attributes.load(std::memory_order_acquire))
        for (Any& value : slots->values)
            value = {};
}

void object_value_callable::set_attribute(Attribute which, Any value)
{
    std::lock_guard const lock(data_lock());
    // After the swap `value` holds the old attribute. As a parameter it outlives the lock guard,
    // so the old object's destructor runs without the lock.
    swap(slot_unsafe(which), value);
}

String object_value_callable::name() const
{
    // `rename_unsafe` accepts any object, so a name that is not a String reads as an empty one.
    return String::cast(attribute(Attribute::NAME)).unwrap_or({});
}

Any object_value_callable::doc() const
{
    return attribute(Attribute::DOC);
}

void object_value_callable::set_doc(String const& doc)
{
    set_attribute(Attribute::DOC, doc);
}

void object_value_callable::set_signature_stored_unsafe(Any signature)
{
    set_attribute(Attribute::SIGNATURE, std::move(signature));
}

void object_value_callable::rename(String const& name)
{
    set_attribute(Attribute::NAME, name);
}

void object_value_callable::rename_unsafe(Any name)
{
    slot_unsafe(Attribute::NAME) = std::move(name);
}

void object_value_callable::set_doc_unsafe(Any doc)
{
    slot_unsafe(Attribute::DOC) = std::move(doc);
}

Any object_value_callable::code() const
{
    return attribute(Attribute::CODE);
}

void object_value_callable::set_code(String const& code)
{
    set_attribute(Attribute::CODE, code);
}

any_vector object_value_callable::defaults() const
{
    Any const stored = attribute(Attribute::DEFAULTS);
    return object_of(stored) ? object_as<object_value_tuple>(stored).copy_items_unsafe() : any_vector();
}

size_t object_value_callable::defaults_count() const
{
    Any const stored = attribute(Attribute::DEFAULTS);
    return object_of(stored) ? object_as<object_value_tuple>(stored).length() : 0;
}

std::span<Any const> object_value_callable::defaults_unsafe() const
{
    // No lock is taken and nothing is copied: the span points into the stored tuple and keeps no
    // reference to it.
    auto const* slots = _attributes.load(std::memory_order_acquire);
    if (!slots)
        return {};
    Any const& stored = slots->values[static_cast<size_t>(Attribute::DEFAULTS)];
    return object_of(stored) ? object_as<object_value_tuple>(stored).items_unsafe() : std::span<Any const>();
}

void object_value_callable::set_defaults(any_vector defaults)
{
    // A stored Signature keeps its place, shared with whoever gave or read it and with clones and wrappers, and takes a
    // new list of the new defaults in place of its own. Its readers hold its lock, so the list goes in under both
    // locks, and what was replaced is released after them.
    Any const stored = signature_stored();
    auto const found = Signature::cast(stored);
    auto* const signature = found ? object_if<object_value_instance>(found.unwrap()) : nullptr;
    // The list has to be made before the next line moves `defaults` away. Both containers are
    // allocated before any lock is taken.
    Any list = signature ? make_list_of(defaults) : Any();
    Any tuple = defaults.empty() ? Any() : make_tuple_of(std::move(defaults));
    if (!signature) {
        std::lock_guard const lock(data_lock());
        swap(slot_unsafe(Attribute::DEFAULTS), tuple);
        return;
    }
    uint32_t const index = Signature::$_defs.index;
    // `list` and `tuple` are declared before this scope and so destroyed after it, which puts the
    // release of the replaced values outside both locks.
    change_scope const both(*this, *signature);
    swap(slot_unsafe(Attribute::DEFAULTS), tuple);
    // The signature was read before the locks were taken, so another thread may have stored a
    // different one since. The list goes in only if the slot still holds the same object;
    // otherwise just the defaults change.
    if (object_of(slot_unsafe(Attribute::SIGNATURE)) == signature && index < signature->slot_count())
        swap(signature->slot_unsafe(index), list);
}

void object_value_callable::set_defaults_raw(any_vector defaults)
{
    set_attribute(Attribute::DEFAULTS, defaults.empty() ? Any() : make_tuple_of(std::move(defaults)));
}

void object_value_callable::set_defaults_unsafe(any_vector defaults)
{
    slot_unsafe(Attribute::DEFAULTS) = defaults.empty() ? Any() : make_tuple_of(std::move(defaults));
}

size_t object_value_callable::required_parameter_count() const
{
    // With 3 parameters and 1 default the answer is 2. An unknown count of -1, or more defaults
    // than parameters, gives 0.
    return std::max<int64_t>(parameter_count() - static_cast<int64_t>(defaults_count()), 0);
}

Any object_value_callable::declaring_context() const
{
    return unwrap(attribute(Attribute::CONTEXT));
}

void object_value_callable::set_declaring_context(Any const& context)
{
    // The reference is weak so that a class and its members don't keep each other alive.
    set_attribute(Attribute::CONTEXT, make_weak_ref(context));
}

void object_value_callable::set_declaring_context_unsafe(Any const& context)
{
    slot_unsafe(Attribute::CONTEXT) = make_weak_ref(context);
}

Any object_value_callable::annotation_value(String const& name) const
{
    Any value = annotations().value(name);
    return object_of(value) ? value : share(g_value_none);
}

void object_value_callable::set_annotation(String const& name, Any value)
{
    annotations().set(name, std::move(value));
}

Result<None> object_value_callable::set_annotations(I_Map<String, Any> const& map)
{
    HashMap<String, Any> const replacement = annotation_table::copy_of({});
    // A failure returns here, before the attribute is touched. The pairs gather in a separate map,
    // so a partly read one is never seen.
    ZELK_TRY(replacement.extend(map));
    set_attribute(Attribute::ANNOTATIONS, replacement);
    return {};
}

void object_value_callable::copy_from_unsafe(object_value_callable const& source)
{
    using enum Attribute;
    // These values are shared with the source, not duplicated. A stored Signature is therefore the
    // same object in both, which `set_defaults` relies on.
    for (auto const which : {CODE, DEFAULTS, DOC, NAME, SIGNATURE})
        set_attribute(which, source.attribute(which));
    // Annotations are changed in place, so the copy needs its own table; with a shared one,
    // `set_annotation` on the clone would also change the source.
    if (Any const annotations = source.attribute(ANNOTATIONS); object_of(annotations))
        set_attribute(ANNOTATIONS, annotation_table::copy_of(annotations));
    set_independent(source.is_independent());
}

Any object_value_callable::error_arguments_count(size_t count) const
{
    // Building the message allocates. Running out of memory here is answered as an error value,
    // like any other failed call, and not thrown.
    try {
        return Error(String("Unable to call function '{}{}' with {} arguments")
                         .arg(name(), signature_text(*this, SignatureText::WITH_DEFAULTS), count));
    } catch (std::bad_alloc const&) {
        return BadAlloc();
    }
}

object_value_callable::~object_value_callable()
{
    if (auto* slots = _attributes.load(std::memory_order_acquire)) {
        slots->~attribute_slots();
        free_block(slots, sizeof(attribute_slots));
    }
}

void object_value_callable::release_contents() noexcept
{
    release_attributes();
}

Any object_value_callable::call_with_defaults(Arguments arguments) const
{
    // With 3 parameters, 1 argument and 2 defaults, `missing` is 2 and both defaults are appended.
    // A negative parameter count or a surplus of arguments makes `missing` zero or less, which is
    // refused.
    int64_t const missing = parameter_count() - static_cast<int64_t>(arguments.size());
    // One copy serves both the check and the call. It also keeps the values alive while `all`
    // points at them, even if another thread replaces the defaults meanwhile.
    any_vector const stored = defaults();
    if (missing <= 0 || missing > static_cast<int64_t>(stored.size()))
        return error_arguments_count(arguments.size());
    if (arguments.size() + missing > MAX_ARGUMENTS)
        return error_arguments_count(arguments.size() + missing);

    small_vector<Any const*, MAX_ARGUMENTS> all(arguments.pointers());
    // Defaults belong to the last parameters, so the missing ones are taken from the end: with 1
    // missing and 2 stored, only the second is used.
    for (Any const& value : std::span(stored).last(missing))
        all.push_back(&value);
    // The list now has exactly `parameter_count()` entries, so an override that comes here only
    // for other counts does not come back a second time.
    return call({all.data(), all.size()});
}

int32_t object_value_callable::parameter_count_from_signature() const
{
    Any const stored = signature_stored();
    if (is_kind(stored, ObjectType::STRING))
        return count_parameters(unchecked_cast<String>(stored));
    if (auto const ready = Signature::cast(stored))
        return static_cast<int32_t>(ready.unwrap().parameterCount());
    // A producer has to be run to learn the count, and `signature()` does that and stores what it
    // gives. The branches above answer without resolving anything.
    if (is_kind(stored, ObjectType::CALLABLE))
        return static_cast<int32_t>(signature().parameterCount());
    return -1;
}

Type object_value_callable::self_type() const
{
    Any const context = declaring_context();
    auto* owner = object_if<object_value_class>(context);
    return owner ? type_class(*owner) : Any::getType();
}

Any object_value_callable::finish_clone(object_value_callable* copy) const
{
    // The copy is owned before its attributes are filled in, so it is released if copying throws.
    Any owned = adopt(copy);
    copy->copy_from_unsafe(*this);
    return owned;
}

} // namespace zelk::internal
