// The members of `object_value_class` that instantiate a generic class.

#include "zelk/classes/Class.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/string_builder.h"

#include <algorithm>
#include <mutex>

namespace zelk::internal {
namespace {

// The names are joined in parameter order, so a generic class G with the Types A and B gives "G<A,
// B>".
String instantiation_name(object_value_class const& generic, any_vector const& parameters)
{
    string_builder name;
    name.append(generic.name()).append("<");
    for (size_t index = 0; index < parameters.size(); ++index)
        name.append(index == 0 ? "" : ", ").append(borrow<Type>(parameters[index])->name());
    return name.append(">").build();
}

// Seeding with the count and multiplying at each step makes count and order matter: two parameters
// with hashes a and b give (2 * 31 + a) * 31 + b. The flag passed to hash_of_type has to agree
// with the one in same_types, or equal parameters could land under different hashes and be missed.
uint64_t hash_of_parameters(any_vector const& parameters)
{
    constexpr uint64_t MULTIPLIER = 31;
    uint64_t hash = parameters.size();
    for (Any const& parameter : parameters)
        hash = hash * MULTIPLIER + hash_of_type(*borrow<Type>(parameter), true);
    return hash;
}

/// Every text that says "@T" makes a variable of its own, yet all of them ask for one class: a variable stands for its
/// name here.
bool same_types(any_vector const& a, any_vector const& b)
{
    return std::ranges::equal(a, b, [](Any const& x, Any const& y) {
        return compare_types(*borrow<Type>(x), *borrow<Type>(y), true) == ORDER_EQUAL;
    });
}

Result<Class_Generic> apply_rule(instantiation_rule const& rule, any_vector parameters)
{
    if (object_of(rule.map_parameters)) {
        Any const own = make_list_of(std::move(parameters), Type::getType());
        Any const mapped = ZELK_TRY(result_cast<List_Generic>(call_with(rule.map_parameters, own)));
        // The list took the old parameters by move, so the vector is reset before the mapped Types
        // go in. A mapped item that is no Type ends the rule with an Error.
        parameters = {};
        for (Any const& type : items_of(mapped))
            parameters.push_back(ZELK_TRY(result_cast<Type>(type)));
    }
    return object_as<object_value_class>(rule.generic).instantiate(std::move(parameters));
}

} // namespace

// The name is built from `parameters` before they are moved out, which needs `_name` to be
// declared ahead of `_parameters`. The hierarchy stays unset here; link_instantiation has to run
// next.
object_value_class::object_value_class(object_value_class& generic, any_vector parameters)
    : object_value(KIND), _name(instantiation_name(generic, parameters)), _generic(&generic),
      _parameters(std::move(parameters)), _castMask(generic.cast_mask())
{
    _ownProperties.publish(generic.members().properties.concrete);
}

Result<Class_Generic> object_value_class::instantiate(any_vector parameters)
{
    if (!is_generic())
        return Error(String("Must be called for generic classes only: {}.").arg(name()));
    auto const& own = members();
    // Defaults are matched by position: with one parameter given and three defaults, those at 1
    // and 2 are appended.
    for (size_t index = parameters.size(); index < own.parameter_defaults.size(); ++index)
        parameters.push_back(own.parameter_defaults[index]);
    // Checked after the defaults are in. A count of -1 skips the check, since such a class takes
    // any number.
    if (own.parameter_count > 0 && parameters.size() != static_cast<size_t>(own.parameter_count))
        return Error(String("Parameters count mismatch: {}.").arg(name()));

    uint64_t const hash = hash_of_parameters(parameters);
    if (Any known = find_instantiation(hash, parameters); object_of(known))
        return unchecked_cast<Class_Generic>(std::move(known));

    make_immortal();
    auto* made = new object_value_class(*this, parameters);
    auto const instantiation = adopt<Class_Generic>(made);
    ZELK_TRY(made->link_instantiation());
    // Validators get a linked but unregistered class, so a refused one cannot be found by later
    // calls.
    for (Any const& validator : own.validators) {
        if (auto const refusal = Error::cast(call_with(validator, instantiation)))
            return refusal.unwrap();
    }

    // Building ran without this lock, so another thread may have registered the same class
    // meanwhile. The second search makes the first one registered win, and the class made here is
    // dropped with its handle.
    definition_lock const lock;
    if (Any known = find_instantiation(hash, parameters); object_of(known))
        return unchecked_cast<Class_Generic>(std::move(known));
    // The table is given a bare pointer, so the class must be immortal before it is entered.
    made->make_immortal();
    std::lock_guard const instantiationsLock(data_lock());
    _instantiations.add_hashed(hash, made, true);
    return instantiation;
}

Any object_value_class::find_instantiation(uint64_t hash, any_vector const& parameters) const
{
    // Comparing Types may run foreign code, so the candidates are only gathered under the lock.
    small_vector<object_value_class*, 4> candidates;
    {
        std::lock_guard const lock(data_lock());
        _instantiations.find_hashed(hash, [&](object_value_class* candidate) {
            candidates.push_back(candidate);
            return false;
        });
    }
    auto const* found = std::ranges::find_if(
        candidates, [&](auto const* candidate) { return same_types(candidate->_parameters, parameters); });
    return found == candidates.end() ? Any() : share(*found);
}

// Parents are the generic class, then what each rule instantiates, which may recurse into
// instantiate of other classes. A failing rule returns before anything is published.
Result<None> object_value_class::link_instantiation()
{
    any_vector parents{share(_generic)};
    for (auto const& rule : _generic->members().instantiates)
        parents.push_back(ZELK_TRY(apply_rule(rule, _parameters)));

    // Starting from a copy of the generic class's hierarchy keeps its parents and ancestors ahead
    // of the added ones.
    class_hierarchy own = _generic->hierarchy();
    own.add_parents(parents);
    for (Any const& parent : parents)
        set_cast_mask_flag(object_as<object_value_class>(parent).cast_mask());
    _hierarchy.publish(std::move(own));
    return {};
}

} // namespace zelk::internal
