/*
 * Dispatches a call to one of several overloads, first by argument count, then by testing the
 * arguments against predicates made from the parameter types. The overload list and its dispatch
 * tables form one snapshot that is replaced, not edited: add_function installs a stale one, and
 * the next reader in need of the tables has update_data build and publish a valid one, which later
 * calls find without the lock. Both writers build unlocked and install their result if the slot
 * still holds the snapshot they started from. Attributes such as the doc are handed down to
 * functions that have none.
 */
#include "zelk/objects/object_value_multimethod.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/core/BadArgument.h"
#include "zelk/modules/property_access.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zelk::internal {

namespace {

/// One overload as seen at one argument count: per argument, the predicate of its parameter's Type as the data was
/// derived, empty where anything goes (a type variable, `Any`).
struct candidate {
    Any callable;
    // Holds exactly as many predicates as the index of the candidates_by_arity entry that the
    // candidate sits in; takes() indexes it without a bounds check.
    std::vector<mask_predicate> predicates;
};

// The overload must come from the entry for arguments.size(). With no arguments nothing is tested
// and the answer is true, so the first candidate is taken.
bool takes(candidate const& overload, Arguments arguments)
{
    for (size_t position = 0; position < arguments.size(); ++position) {
        auto const& test = overload.predicates[position];
        if (!test.accepts_all() && !test.accepts(arguments[position]))
            return false;
    }
    return true;
}

/// A computed result is evaluated for the test, and returned as it is.
bool is_bad_argument(Any const& result)
{
    return BadArgument::cast(result).has_value();
}

bool all_independent(any_vector const& functions)
{
    // An empty list answers true, so a multimethod without overloads has no dependent functions.
    return std::ranges::all_of(
        functions, [](Any const& function) { return borrow<I_Callable_Generic>(function)->isIndependent(); });
}

} // namespace

object_value_multimethod const* multimethod_if(Any const& value) noexcept
{
    auto const* callable = object_if<object_value_callable>(value);
    // The cast rests on is_multimethod(): a different callable class that answered true would be
    // cast to the wrong type here.
    return callable && callable->is_multimethod() ? static_cast<object_value_multimethod const*>(callable) : nullptr;
}

// Filled in through a non-const pointer while one thread owns it, and const once it is in the
// slot. For overloads that take exactly one argument (A) and one or two (B), entry 0 is empty,
// entry 1 lists A and B, entry 2 lists B, and optional_positions is 2 - 1 = 1.
struct object_value_multimethod::multimethod_data {
    /// The overloads in the order in which they were added.
    any_vector overloads;
    /// Whether the fields below were derived from these overloads.
    bool valid = false;
    bool has_variadic = false;
    /// Per position, the union of the overloads' parameter types.
    any_vector parameter_types;
    /// Entry k lists, in overload order, the overloads that can take exactly k arguments.
    std::vector<std::vector<candidate>> candidates_by_arity;
    /// The number of trailing positions that not every overload has.
    size_t optional_positions = 0;

    /// The stale data of `overloads`.
    static data_pointer stale(any_vector overloads)
    {
        // `valid` stays false, so update_data derives the other fields before a call dispatches on
        // them.
        auto made = std::make_shared<multimethod_data>();
        made->overloads = std::move(overloads);
        return made;
    }
};

object_value_multimethod::object_value_multimethod() noexcept = default;

// An empty handle leaves the type open, and result_type() then works it out as for the default
// constructor.
object_value_multimethod::object_value_multimethod(Any declared) noexcept : _cached_result_type(std::move(declared)) {}

object_value_multimethod::~object_value_multimethod() = default;

object_value_multimethod::data_pointer object_value_multimethod::current_data() const
{
    // The pointer is copied before the temporary lock ends, so the caller's snapshot outlives a
    // replacement of the slot.
    return *data();
}

any_vector object_value_multimethod::functions() const
{
    // The slot is null until a first function is added. The result is a copy, so callers can run
    // the functions' own code while looping over it, even code that adds overloads.
    data_pointer const current = current_data();
    return current ? current->overloads : any_vector();
}

void object_value_multimethod::add_function(Any const& function)
{
    // The other's overloads are copied under its lock alone, so no two data locks are ever held together; the data
    // is then replaced if no one changed it meanwhile.
    auto const* other = multimethod_if(function);
    any_vector const added = other ? other->functions() : any_vector{function};

    any_vector const given = _defaultsGiven.load(std::memory_order_acquire) ? defaults() : any_vector();
    String const doc = String::cast(this->doc()).unwrap_or({});
    Any const signature = signature_stored();
    Any const context = declaring_context();
    // The attributes are handed over before the functions join the list, outside the retry loop
    // below, so a retry does not repeat it.
    for (Any const& each : added) {
        if (!given.empty())
            update_child_defaults(each, given);
        if (!doc.isEmpty())
            update_child_doc(each, doc);
        if (object_of(context))
            update_child_declaring_context(each, context);
        // Here a stored signature of another kind than text stays with the multimethod.
        if (is_kind(signature, ObjectType::STRING))
            update_child_signature(each, signature);
    }

    // If two threads add f and g to [a], both start from the same snapshot. The first installs [a,
    // f]; the second finds another pointer in the slot, starts over and installs [a, f, g].
    // Holding `current` keeps its address from being reused, so equal pointers do mean an
    // unchanged list.
    for (;;) {
        data_pointer const current = current_data();
        any_vector overloads = current ? current->overloads : any_vector();
        overloads.append(added);
        bool const independent = all_independent(overloads);
        data_pointer next = multimethod_data::stale(std::move(overloads));

        auto slot = data();
        if (*slot != current)
            continue;
        // Without this step calls would go on finding the old overloads without the lock. After it
        // they turn to update_data, which waits for the lock and then sees the new list. The
        // independent flag is set under the same lock, so it matches the list installed with it.
        retract_unsafe();
        slot.emplace(std::move(next));
        set_independent(independent);
        return;
    }
}

void object_value_multimethod::update_child_defaults(Any const& function, any_vector const& defaults)
{
    if (auto* child = object_if<object_value_callable>(function); child && child->defaults_count() == 0)
        child->set_defaults(defaults);
}

void object_value_multimethod::update_child_declaring_context(Any const& function, Any const& context)
{
    // The context goes through the callable interface, so functions that are not an
    // object_value_callable get it too.
    auto const callable = I_Callable_Generic::cast(function);
    if (callable && is_plain_none(callable.unwrap().declaringContext()))
        callable.unwrap().setDeclaringContext(unchecked_cast<I_Callable_Generic::DeclaringContext>(context));
}

void object_value_multimethod::update_child_doc(Any const& function, String const& doc)
{
    if (auto* child = object_if<object_value_callable>(function)) {
        // Either an empty handle or None counts as having no doc; any other stored doc is kept.
        if (Any const own = child->doc(); !object_of(own) || is_none(own))
            child->set_doc(doc);
        return;
    }
    // Another kind of object takes the doc through the setter of its property, if it has one.
    auto const documented = I_HasDoc::cast(function);
    if (!documented || !documented.unwrap().doc().isEmpty())
        return;
    auto const property = property_of(function, I_HasDoc::$$doc);
    if (!property)
        return;
    // The setter's result is ignored, so the outcome of handing over the doc does not affect the
    // caller.
    if (auto const setter = property.unwrap().setter())
        (void)setter.unwrap()(function, doc);
}

void object_value_multimethod::update_child_signature(Any const& function, Any const& signature)
{
    if (auto* child = object_if<object_value_callable>(function); child && !object_of(child->signature_stored()))
        child->set_signature_stored_unsafe(signature);
}

void object_value_multimethod::set_defaults(any_vector defaults)
{
    // The defaults are stored before the flag is released, so an add_function that sees the flag
    // set reads given defaults. `defaults` is passed on as a copy because the loop below still
    // needs it.
    object_value_callable::set_defaults(defaults);
    _defaultsGiven.store(true, std::memory_order_release);
    for (Any const& function : functions())
        update_child_defaults(function, defaults);
}

void object_value_multimethod::set_doc(String const& doc)
{
    object_value_callable::set_doc(doc);
    for (Any const& function : functions())
        update_child_doc(function, doc);
}

// The functions hear of the context and the signature from a snapshot, not under the data lock: a function may be of
// any kind, and no foreign code runs under a lock.

void object_value_multimethod::set_declaring_context(Any const& context)
{
    object_value_callable::set_declaring_context(context);
    for (Any const& function : functions())
        update_child_declaring_context(function, context);
}

void object_value_multimethod::set_declaring_context_unsafe(Any const& context)
{
    object_value_callable::set_declaring_context_unsafe(context);
    for (Any const& function : functions())
        update_child_declaring_context(function, context);
}

void object_value_multimethod::set_signature_stored_unsafe(Any signature)
{
    object_value_callable::set_signature_stored_unsafe(signature);
    for (Any const& function : functions())
        update_child_signature(function, signature);
}

bool object_value_multimethod::has_dependent_functions() const
{
    return !all_independent(functions());
}

bool object_value_multimethod::has_independent_functions() const
{
    // For an empty list this answers false, as has_dependent_functions() does, so the two are not
    // opposites.
    return std::ranges::any_of(functions(),
                               [](Any const& f) { return borrow<I_Callable_Generic>(f)->isIndependent(); });
}

Any object_value_multimethod::dependent_functions() const
{
    any_vector chosen;
    for (Any const& function : functions()) {
        if (!borrow<I_Callable_Generic>(function)->isIndependent())
            chosen.push_back(function);
    }
    // The flag can be a constant, since each function chosen has just answered that it is
    // dependent.
    return chosen.empty() ? Any(None()) : with_functions(std::move(chosen), false);
}

Any object_value_multimethod::independent_functions() const
{
    any_vector chosen;
    for (Any const& function : functions()) {
        if (borrow<I_Callable_Generic>(function)->isIndependent())
            chosen.push_back(function);
    }
    return chosen.empty() ? Any(None()) : with_functions(std::move(chosen), true);
}

Any object_value_multimethod::bind_instance(Any const& instance) const
{
    any_vector bound;
    // Dependent or not, each function goes through its own bindInstance. The overload order is
    // kept, and with it the priority among overloads that accept the same arguments.
    for (Any const& function : functions())
        bound.push_back(borrow<I_Callable_Generic>(function)->bindInstance(instance));
    return with_functions(std::move(bound), true);
}

Any object_value_multimethod::with_functions(any_vector functions, bool independent) const
{
    auto* made = new object_value_multimethod;
    // The handle owns the object before the steps that may throw, so a failure in one of them does
    // not leak it.
    Any const result = adopt(made);
    made->copy_from_unsafe(*this);
    // The signature stored for the whole set is dropped, as the new multimethod has its own list
    // of functions. The qualified call bypasses the override, which would pass the value on to
    // functions.
    made->object_value_callable::set_signature_stored_unsafe({});
    // The slot is written without the lock because nobody else holds the new object yet.
    made->_data = multimethod_data::stale(std::move(functions));
    made->set_independent(independent);
    return result;
}

object_value_multimethod::data_pointer object_value_multimethod::update_data() const
{
    data_pointer current;
    {
        auto const slot = data();
        current = *slot;
        if (current && current->valid) {
            // Valid data may still be unpublished: a clone shares the snapshot of its source but
            // starts with nothing published.
            publish_unsafe(current);
            return current;
        }
    }

    // From here on the work is unlocked, as reading signatures may run code that calls this
    // multimethod again, and the spinlock would then wait for itself.
    auto built = std::make_shared<multimethod_data>();
    if (current)
        built->overloads = current->overloads;
    // With no overloads this stays at the maximum, and the comparison below then gives 0 optional
    // positions instead of a wrapped difference.
    size_t shortest = std::numeric_limits<size_t>::max();
    for (Any const& function : built->overloads) {
        auto const overload = borrow<I_Callable_Generic>(function);
        built->has_variadic = built->has_variadic || overload->hasVariadicParameters();
        Signature const signature = overload->signature();
        any_vector const types = parameter_types_of(signature);
        size_t const declared = types.size();
        // The cap guarantees that the loop over counts runs at least once, so an overload is a
        // candidate at its full parameter count whatever its signature reports as required.
        size_t const required = std::min<size_t>(signature.requiredParameterCount(), declared);
        shortest = std::min(shortest, declared);

        auto& positions = built->parameter_types;
        for (size_t position = 0; position < positions.size(); ++position) {
            Any const& added = position < declared ? types[position] : Any(None::getType());
            positions[position] = Type::unionOf({positions[position], added});
        }
        if (declared > positions.size())
            positions.append(std::span<Any const>(types).subspan(positions.size()));

        std::vector<mask_predicate> predicates;
        for (Any const& type : types) {
            Type const mask = unchecked_cast<Type>(type);
            bool const free = !object_of(type) || mask.isTypeVariable() || is_unconstrained(mask);
            predicates.push_back(free ? mask_predicate() : mask_predicate::of(mask));
        }
        // Entry 0 serves calls without arguments, hence the extra one. The table ends at the
        // largest declared count, and choose_and_call refuses longer calls by its size.
        if (built->candidates_by_arity.size() < declared + 1)
            built->candidates_by_arity.resize(declared + 1);
        // An overload with three parameters, one of them required, enters entries 1, 2 and 3 with
        // its first 1, 2 and 3 predicates.
        for (size_t count = required; count <= declared; ++count)
            built->candidates_by_arity[count].push_back({function, {predicates.begin(), predicates.begin() + count}});
    }
    size_t const widest = built->parameter_types.size();
    // Overloads that declare one and three parameters give 3 - 1 = 2.
    built->optional_positions = widest > shortest ? widest - shortest : 0;
    built->valid = true;

    // Another thread may have rebuilt the same data, or changed the overloads; the data answers this call either way.
    if (auto slot = data(); *slot == current) {
        // Stored only over the snapshot it was derived from; otherwise overloads added meanwhile
        // would be lost.
        slot.emplace(built);
        publish_unsafe(built);
    }

    // The optional positions make the trailing parameters of the generated signature optional. Like the data, these
    // defaults are derived from the overloads, which is why a reader may set them; defaults given to the multimethod
    // stay, as its functions may still be handed them.
    if (!_defaultsGiven.load(std::memory_order_acquire) && defaults_count() != built->optional_positions)
        const_cast<object_value_multimethod*>(this)->object_value_callable::set_defaults(
            any_vector(std::vector<Any>(built->optional_positions)));
    return built;
}

Any object_value_multimethod::call(Arguments arguments) const
{
    // MAX_ARGUMENTS itself is already refused.
    if (arguments.size() >= MAX_ARGUMENTS)
        return error_arguments_count(arguments.size());
    if (auto const* published = published_data()) [[likely]]
        return choose_and_call(*published, arguments);
    // The local pointer keeps the tables alive through the call, even if the overload that runs
    // adds to this multimethod and replaces the snapshot.
    data_pointer const current = update_data();
    return choose_and_call(*current, arguments);
}

void object_value_multimethod::publish_unsafe(data_pointer const& valid) const
{
    // Published snapshots are kept until the contents are released, so publishing the same one
    // again would only pile up entries.
    if (auto const* published = _published.get(); !published || *published != valid)
        _published.publish(valid);
}

void object_value_multimethod::retract_unsafe() const
{
    // An empty pointer is published rather than the storage reset, since other threads may still
    // be reading an earlier snapshot. When nothing is published there is nothing to end, so adding
    // overloads before the first call publishes nothing.
    if (auto const* published = _published.get(); published && *published)
        _published.publish({});
}

Any object_value_multimethod::choose_and_call(multimethod_data const& data, Arguments arguments) const
{
    size_t const count = arguments.size();
    if (count < data.candidates_by_arity.size()) {
        auto const& candidates = data.candidates_by_arity[count];
        // A lone candidate's own result goes back as it is, even a BadArgument, which says more
        // than the general Error below.
        if (candidates.size() == 1)
            return call_value(candidates.front().callable, arguments);
        for (candidate const& each : candidates)
            if (takes(each, arguments))
                return call_value(each.callable, arguments);
        // Reached when no candidate passed its predicates. This pass really runs the overloads, so
        // one that answers BadArgument has already been called. Any other result ends the search,
        // including a different Error.
        for (candidate const& each : candidates)
            if (Any result = call_value(each.callable, arguments); !is_bad_argument(result))
                return result;
    }
    // Also the answer where no overload fits the count: with overloads of exactly one and three
    // parameters, entry 2 exists but is empty.
    return Error(String("Unable to find matched overload for {} with {} argument(s).").arg(name(), count));
}

object_value_multimethod::multimethod_data const* object_value_multimethod::published_data() const noexcept
{
    // Two levels can be empty: the outer pointer before anything is published, the inner one after
    // a retraction.
    auto const* published = _published.get();
    return published && *published ? published->get() : nullptr;
}

int32_t object_value_multimethod::parameter_count() const
{
    // A watcher's count is asked at every message, as each watched object dies: valid data answers it without the lock.
    if (auto const* published = published_data()) [[likely]]
        return static_cast<int32_t>(published->parameter_types.size());
    try {
        return static_cast<int32_t>(update_data()->parameter_types.size());
    } catch (...) {
        return -1;
    }
}

bool object_value_multimethod::has_variadic_parameters() const
{
    if (auto const* published = published_data()) [[likely]]
        return published->has_variadic;
    try {
        return update_data()->has_variadic;
    } catch (...) {
        // An unreadable signature counts as not variadic, and the data stays stale for the next
        // request to try again.
        return false;
    }
}

Type object_value_multimethod::result_type() const
{
    data_pointer source;
    {
        auto const slot = data();
        if (object_of(_cached_result_type))
            return unchecked_cast<Type>(_cached_result_type);
        // The pointer is copied under the lock and the overloads are asked after it ends, because
        // a resultType() may come back to this multimethod.
        source = slot.get_unsafe();
    }

    any_vector types;
    for (Any const& function : source ? source->overloads : any_vector())
        types.push_back(borrow<I_Callable_Generic>(function)->resultType());
    Type const computed = type_union_of_unsafe(types);

    // The first request fixes the type: one that finished earlier wins.
    auto const slot = data();
    // Tested again because the lock was released meanwhile. If one thread worked out A and
    // another, after an overload was added, A or B, the first to store decides the answer for
    // both.
    if (!object_of(_cached_result_type))
        _cached_result_type = computed;
    return unchecked_cast<Type>(_cached_result_type);
}

any_vector object_value_multimethod::generate_signature(any_vector* names) const
{
    // The result type comes first, so the type of the parameter called names[i] is at index i + 1.
    any_vector types{result_type()};
    data_pointer const current = update_data();
    types.append(current->parameter_types);
    if (!names)
        return types;

    std::vector<std::vector<String>> seen(current->parameter_types.size());
    for (Any const& function : current->overloads) {
        any_vector const parameters = parameters_of(borrow<I_Callable_Generic>(function)->signature());
        // Signatures are read anew here and could be longer than when the data was derived; the
        // second bound keeps the index within `seen`.
        for (size_t position = 0; position < parameters.size() && position < seen.size(); ++position) {
            String name = Parameter::cast(parameters[position]).unwrap().name();
            // Positions are counted from 1 in made-up names. Overloads (x, y) and (x, unnamed)
            // give "x" and "y_arg2".
            if (name.isEmpty())
                name = String("arg{}").arg(position + 1);
            if (std::ranges::find(seen[position], name) == seen[position].end())
                seen[position].push_back(name);
        }
    }
    for (auto const& distinct : seen) {
        String joined;
        for (String const& name : distinct)
            joined = joined.isEmpty() ? name : String("{}_{}").arg(joined, name);
        names->push_back(joined);
    }
    return types;
}

Any object_value_multimethod::clone() const
{
    auto* copy = new object_value_multimethod;
    Any owned = finish_clone(copy);
    auto const slot = data();
    // Sharing the snapshot is enough to let the two grow apart, since add_function replaces the
    // slot of its own object. The functions themselves are shared, so an attribute handed to one
    // shows through both.
    copy->_data = slot.get_unsafe();
    copy->_cached_result_type = _cached_result_type;
    return owned;
}

void object_value_multimethod::release_contents() noexcept
{
    // Declared outside the locked block so that the overloads are destroyed after the lock ends;
    // their destructors may run code that needs it.
    data_pointer released;
    Any result_type;
    {
        auto slot = data();
        released = std::move(slot.get_unsafe());
        result_type = std::move(_cached_result_type);
    }
    // With the last strong reference gone nobody calls, so the published snapshots go too.
    _published.reset();
    object_value_callable::release_contents();
}

Any merge_overloads(String const& name, Any const& present, Any const& added)
{
    // If `present` is a multimethod it is renamed and extended in place, so its other holders see
    // the change too.
    Any merged = present;
    if (!multimethod_if(present)) {
        merged = adopt(new object_value_multimethod);
        object_as<object_value_multimethod>(merged).add_function(present);
    }
    auto& overloads = object_as<object_value_multimethod>(merged);
    overloads.rename(name);
    overloads.add_function(added);

    // The merged method is documented by the first of the two that has a doc, and carries the annotations of both.
    auto const doc_of = [](Any const& function) {
        auto const documented = I_HasDoc::cast(function);
        return documented ? documented.unwrap().doc() : String();
    };
    String const doc = doc_of(present).isEmpty() ? doc_of(added) : doc_of(present);
    if (!doc.isEmpty())
        overloads.set_doc(doc);
    copy_annotations(present, merged);
    copy_annotations(added, merged);
    return merged;
}

} // namespace zelk::internal
