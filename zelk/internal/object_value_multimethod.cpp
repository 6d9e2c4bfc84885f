/*
 * Groups overloads behind one callable and picks one for each call. The overload list is shared by
 * pointer and replaced whole under _dispatch_lock, so readers copy the pointer and walk the list
 * unlocked. table() derives a dispatch table from the list and caches it until add_function()
 * replaces the list; calls, parameter queries and generated signatures work from that table.
 * Defaults, doc, declaring context and a textual signature are handed down to overloads that lack
 * their own.
 */
#include "zelk/internal/object_value_multimethod.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/core/BadArgument.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace zelk::internal {

namespace {

/// One overload as seen at one argument count: a mask per argument, none where anything goes.
struct candidate {
    Any callable;
    std::vector<std::optional<Type>> tests;
};

// Needs a test for every argument, which holds because table() files a candidate under count k
// with exactly k tests. Without arguments the answer is true.
bool takes(candidate const& overload, Arguments arguments)
{
    for (size_t position = 0; position < arguments.size(); ++position) {
        auto const& test = overload.tests[position];
        if (test && !mask_accepts(*test, arguments[position]))
            return false;
    }
    return true;
}

/// A computed result is evaluated for the test, and returned as it is.
bool is_bad_argument(Any const& result)
{
    return BadArgument::cast(result).has_value();
}

// An empty list counts as independent.
bool all_independent(any_vector const& functions)
{
    return std::ranges::all_of(
        functions, [](Any const& function) { return borrow<I_Callable_Generic>(function)->isIndependent(); });
}

} // namespace

object_value_multimethod const* multimethod_if(Any const& value) noexcept
{
    auto const* callable = object_if<object_value_callable>(value);
    // The cast relies on is_multimethod() being true for this class alone.
    return callable && callable->is_multimethod() ? static_cast<object_value_multimethod const*>(callable) : nullptr;
}

// A snapshot shared by pointer: a call in progress can finish with it after the overloads have
// changed.
struct object_value_multimethod::dispatch_table {
    /// What the table was built from: it serves only while these are the overloads.
    overload_list source;
    /// Entry k lists, in overload order, the overloads that can take exactly k arguments.
    std::vector<std::vector<candidate>> by_count;
    /// Per position, the union of the overloads' parameter types.
    any_vector parameter_types;
    /// The number of trailing positions that not every overload has.
    size_t optional_positions = 0;
    bool variadic = false;
};

object_value_multimethod::object_value_multimethod() noexcept = default;

object_value_multimethod::object_value_multimethod(Any declared) noexcept : _result_type(std::move(declared)) {}

object_value_multimethod::~object_value_multimethod() = default;

object_value_multimethod::overload_list object_value_multimethod::current_overloads() const
{
    std::lock_guard const lock(_dispatch_lock);
    return _overloads;
}

any_vector object_value_multimethod::functions() const
{
    overload_list const current = current_overloads();
    return current ? *current : any_vector();
}

void object_value_multimethod::add_function(Any const& function)
{
    // The other's overloads are copied under its lock alone; the list is then replaced if no one changed it meanwhile.
    auto const* other = multimethod_if(function);
    // Another multimethod is flattened into its overloads: adding {f, g} to {e} gives {e, f, g}.
    // Duplicates are not filtered out.
    any_vector const added = other ? other->functions() : any_vector{function};
    for (Any const& each : added)
        hand_down(each);

    // Both are declared outside the lock's scope, so the old list and table are destroyed after
    // the lock is released.
    overload_list replaced;
    table_pointer stale;
    for (;;) {
        overload_list const current = current_overloads();
        auto next = std::make_shared<any_vector>(current ? *current : any_vector());
        next->append(added);
        // Asked before locking, so that no overload's code runs under _dispatch_lock.
        bool const independent = all_independent(*next);

        std::unique_lock lock(_dispatch_lock);
        // Comparing pointers is enough: `current` keeps the old list alive, so a new list cannot
        // appear at the same address. On a mismatch the loop starts again from the newer list.
        if (_overloads != current)
            continue;
        replaced = std::exchange(_overloads, std::move(next));
        // The table must go in the same locked step as the list, or table() could serve one built
        // from the old overloads.
        stale = std::exchange(_table, {});
        set_independent(independent);
        return;
    }
}

void object_value_multimethod::hand_down(Any const& function) const
{
    // Callables that are not of this class family are left as they are.
    auto* child = object_if<object_value_callable>(function);
    if (!child)
        return;
    // The flag separates defaults that were given from those that table() derives, which must not
    // reach the overloads.
    if (_defaultsGiven.load(std::memory_order_acquire) && child->defaults_count() == 0)
        child->set_defaults(defaults());
    if (Any const doc = this->doc(); object_of(doc) && !is_none(doc) && !object_of(child->doc()))
        child->set_attribute(Attribute::DOC, doc);
    if (Any const context = declaring_context(); object_of(context) && !object_of(child->declaring_context()))
        child->set_declaring_context(context);
    Any const signature = attribute(Attribute::SIGNATURE);
    if (is_kind(signature, ObjectType::STRING) && !object_of(child->attribute(Attribute::SIGNATURE)))
        child->set_signature(signature);
}

void object_value_multimethod::set_defaults(any_vector defaults)
{
    // The defaults are stored before the flag is raised, so whoever sees the flag finds them in
    // place. table() calls the base version directly, because this override would mark its derived
    // defaults as given.
    object_value_callable::set_defaults(defaults);
    _defaultsGiven.store(true, std::memory_order_release);
    for (Any const& function : functions()) {
        if (auto* child = object_if<object_value_callable>(function); child && child->defaults_count() == 0)
            child->set_defaults(defaults);
    }
}

bool object_value_multimethod::has_dependent_functions() const
{
    // Without any functions, both this and has_independent_functions() answer false.
    return !std::ranges::all_of(functions(),
                                [](Any const& f) { return borrow<I_Callable_Generic>(f)->isIndependent(); });
}

bool object_value_multimethod::has_independent_functions() const
{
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
    // The caller gets None, not a multimethod without overloads.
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
    // Each overload is bound by itself, and the order, which decides between matching overloads,
    // is kept.
    for (Any const& function : functions())
        bound.push_back(borrow<I_Callable_Generic>(function)->bindInstance(instance));
    return with_functions(std::move(bound), true);
}

Any object_value_multimethod::with_functions(any_vector functions, bool independent) const
{
    auto* made = new object_value_multimethod;
    // Owned at once, so that the object is released if a later step throws.
    Any const result = adopt(made);
    made->copy_from_unsafe(*this);
    // The copied signature describes this multimethod's overloads, not the selected or bound ones
    // that the new object gets.
    made->set_attribute(Attribute::SIGNATURE, {});
    made->_overloads = std::make_shared<any_vector const>(std::move(functions));
    made->set_independent(independent);
    return result;
}

// Gives the cached table, or builds one with the lock released, since asking overloads for their
// signatures runs their code. Two threads may therefore build at the same time.
object_value_multimethod::table_pointer object_value_multimethod::table() const
{
    std::unique_lock lock(_dispatch_lock);
    if (_table) [[likely]]
        return _table;
    overload_list const source = _overloads;
    lock.unlock();

    auto built = std::make_shared<dispatch_table>();
    built->source = source;
    size_t shortest = std::numeric_limits<size_t>::max();
    for (Any const& function : source ? *source : any_vector()) {
        auto const overload = borrow<I_Callable_Generic>(function);
        built->variadic = built->variadic || overload->hasVariadicParameters();
        Signature const signature = overload->signature();
        any_vector const types = parameter_types_of(signature);
        size_t const declared = types.size();
        // Clamped so that the loop over counts below files every overload at least once.
        size_t const required = std::min<size_t>(signature.requiredParameterCount(), declared);
        shortest = std::min(shortest, declared);

        auto& positions = built->parameter_types;
        for (size_t position = 0; position < positions.size(); ++position) {
            Any const& added = position < declared ? types[position] : Any(None::getType());
            positions[position] = Type::unionOf({positions[position], added});
        }
        if (declared > positions.size())
            positions.append(std::span<Any const>(types).subspan(positions.size()));

        std::vector<std::optional<Type>> tests;
        for (Any const& type : types) {
            Type const mask = unchecked_cast<Type>(type);
            // A missing type, a type variable and an unconstrained mask all accept anything, so
            // such a position gets no test.
            bool const free = !object_of(type) || mask.isTypeVariable() || is_unconstrained(mask);
            tests.push_back(free ? std::nullopt : std::optional<Type>(mask));
        }
        if (built->by_count.size() < declared + 1)
            built->by_count.resize(declared + 1);
        // An overload with 3 parameters of which 1 is required is filed under counts 1, 2 and 3,
        // each time with that many leading tests. This is why by_count needs declared + 1 entries.
        for (size_t count = required; count <= declared; ++count)
            built->by_count[count].push_back({function, {tests.begin(), tests.begin() + count}});
    }
    size_t const widest = built->parameter_types.size();
    // Overloads of 1 and 3 parameters leave 2 optional positions. With no overloads `shortest` is
    // still the maximum, and the test prevents the subtraction from wrapping around.
    built->optional_positions = widest > shortest ? widest - shortest : 0;

    // Another thread may have built the same table, or changed the overloads; the table answers this call either way.
    table_pointer stale;
    lock.lock();
    // A table is cached only for the list it was built from; otherwise later calls would be sent
    // to replaced overloads.
    if (_overloads == source && !_table)
        stale = std::exchange(_table, built);
    lock.unlock();

    // The optional positions make the trailing parameters of the generated signature optional. Like the table, these
    // defaults are derived from the overloads, which is why a reader may set them; defaults given to the multimethod
    // stay, as its functions may still be handed them.
    if (!_defaultsGiven.load(std::memory_order_acquire) && defaults_count() != built->optional_positions)
        const_cast<object_value_multimethod*>(this)->object_value_callable::set_defaults(
            any_vector(std::vector<Any>(built->optional_positions)));
    return built;
}

Any object_value_multimethod::call(Arguments arguments) const
{
    if (arguments.size() >= MAX_ARGUMENTS)
        return error_arguments_count(arguments.size());
    // This pointer keeps the table alive even if the called overload adds functions and thereby
    // clears the cache.
    table_pointer const current = table();
    return choose_and_call(*current, arguments);
}

Any object_value_multimethod::choose_and_call(dispatch_table const& table, Arguments arguments) const
{
    size_t const count = arguments.size();
    if (count < table.by_count.size()) {
        auto const& candidates = table.by_count[count];
        // A sole candidate is called untested, so the caller sees that overload's own error for a
        // wrong argument.
        if (candidates.size() == 1)
            return call_value(candidates.front().callable, arguments);
        // The first overload whose masks accept all arguments wins, so the order of adding decides
        // between several that fit.
        for (candidate const& each : candidates)
            if (takes(each, arguments))
                return call_value(each.callable, arguments);
        // No masks fit, so the candidates are really called in turn. Any result but a BadArgument
        // ends the search, other errors included; if all refuse, the general error below is
        // returned.
        for (candidate const& each : candidates)
            if (Any result = call_value(each.callable, arguments); !is_bad_argument(result))
                return result;
    }
    return Error(String("Unable to find matched overload for {} with {} argument(s).").arg(name(), count));
}

int32_t object_value_multimethod::parameter_count() const
{
    try {
        return static_cast<int32_t>(table()->parameter_types.size());
    } catch (...) {
        // An exception from building the table becomes a count of -1.
        return -1;
    }
}

bool object_value_multimethod::has_variadic_parameters() const
{
    try {
        return table()->variadic;
    } catch (...) {
        return false;
    }
}

Type object_value_multimethod::result_type() const
{
    std::unique_lock lock(_dispatch_lock);
    if (object_of(_result_type))
        return unchecked_cast<Type>(_result_type);
    overload_list const source = _overloads;
    // Unlocked while the overloads are asked, because resultType() may run code that comes back to
    // this object.
    lock.unlock();

    any_vector types;
    for (Any const& function : source ? *source : any_vector())
        types.push_back(borrow<I_Callable_Generic>(function)->resultType());
    Type const computed = type_union_of_unsafe(types);

    // The first request fixes the type: one that finished earlier wins.
    lock.lock();
    if (!object_of(_result_type))
        _result_type = computed;
    // Read while still locked, as release_contents() moves the field away under the same lock.
    return unchecked_cast<Type>(_result_type);
}

any_vector object_value_multimethod::generate_signature(any_vector* names) const
{
    // The result type is entry 0 and the parameter types follow, whereas `names` gets entries for
    // parameters alone.
    any_vector types{result_type()};
    table_pointer const current = table();
    types.append(current->parameter_types);
    if (!names)
        return types;

    std::vector<std::vector<String>> seen(current->parameter_types.size());
    for (Any const& function : current->source ? *current->source : any_vector()) {
        any_vector const parameters = parameters_of(borrow<I_Callable_Generic>(function)->signature());
        for (size_t position = 0; position < parameters.size() && position < seen.size(); ++position) {
            String name = Parameter::cast(parameters[position]).unwrap().name();
            // Numbered from one: a nameless parameter at position 0 becomes arg1.
            if (name.isEmpty())
                name = String("arg{}").arg(position + 1);
            if (std::ranges::find(seen[position], name) == seen[position].end())
                seen[position].push_back(name);
        }
    }
    // Distinct names are joined in order of first appearance: a position called x, y and x by
    // three overloads becomes x_y.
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
    // One locked step copies the list together with the table that belongs to it. Sharing both by
    // pointer works because they are replaced and not modified.
    std::lock_guard const lock(_dispatch_lock);
    copy->_overloads = _overloads;
    copy->_table = _table;
    copy->_result_type = _result_type;
    return owned;
}

void object_value_multimethod::release_contents() noexcept
{
    // Declared before the guard's block, so the contents are destroyed after the lock is released
    // and their destructors may use this object's lock.
    overload_list overloads;
    table_pointer table;
    Any result_type;
    {
        std::lock_guard const lock(_dispatch_lock);
        overloads = std::move(_overloads);
        table = std::move(_table);
        result_type = std::move(_result_type);
    }
    object_value_callable::release_contents();
}

void object_value_multimethod::set_declaring_context(Any const& context)
{
    object_value_callable::set_declaring_context(context);
    for (Any const& function : functions()) {
        auto* callable = object_if<object_value_callable>(function);
        // An overload that already has a context keeps it.
        if (callable && !object_of(callable->declaring_context()))
            callable->set_declaring_context(context);
    }
}

Any merge_overloads(String const& name, Any const& present, Any const& added)
{
    // An existing multimethod is extended in place, so everyone who holds it sees the new
    // overload, and `name` is not used.
    if (multimethod_if(present)) {
        object_as<object_value_multimethod>(present).add_function(added);
        return present;
    }
    auto* made = new object_value_multimethod;
    Any merged = adopt(made);
    made->rename(name);
    // Added first, so the present function takes precedence where the masks of both accept the
    // arguments.
    made->add_function(present);
    made->add_function(added);
    return merged;
}

} // namespace zelk::internal
