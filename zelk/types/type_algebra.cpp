// The union, the intersection and the difference of masks.

#include "zelk/core/Computed.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/String.h"

#include <algorithm>
#include <vector>

namespace zelk {
namespace internal {
namespace {

// The part must be a class; callers check its kind first.
object_value_class const& class_in(Any const& part)
{
    return object_as<object_value_class>(part);
}

// An instantiation is judged by its generic class, so `Computed<T>` counts for every `T`. A class
// that merely derives from Computed does not count here.
bool is_computed_class(object_value_class const& type)
{
    auto const& origin = type.parent_generic() ? *type.parent_generic() : type;
    return origin.handle() == &Computed_Generic::descriptor;
}

/// How two different objects of one kind of part stand in a mask. Those that are equal are one part.
int32_t canonical_order(PartKind kind, Any const& a, Any const& b)
{
    // The address breaks a tie of names, so two different classes that share a name both stay in a
    // mask instead of one being taken for a duplicate.
    auto const byName = [&](String const& first, String const& second) {
        int32_t const order = compare_objects_value(first, second);
        return order == ORDER_EQUAL ? address_order(a, b) : order;
    };
    // Both parts must be of `kind`, since each case borrows them as that type without asking
    // again. Literals are ordered by their values, so two literal objects with equal values are
    // one part.
    switch (kind) {
    case PartKind::CLASS:
        // Computed classes come first, so that they are offered a computed value before another test evaluates it.
        if (is_computed_class(class_in(a)) != is_computed_class(class_in(b)))
            return is_computed_class(class_in(a)) ? ORDER_LESS : ORDER_GREATER;
        return byName(class_in(a).name(), class_in(b).name());
    case PartKind::LITERAL: return compare_objects_value(borrow<TypeValue>(a)->value(), borrow<TypeValue>(b)->value());
    case PartKind::MASK: return compare_types(*borrow<Type>(a), *borrow<Type>(b));
    case PartKind::VARIABLE: return byName(borrow<TypeVariable>(a)->name(), borrow<TypeVariable>(b)->name());
    default: return address_order(a, b);
    }
}

// Unlike `canonical_order`, this also takes parts of different kinds, and it is what `difference`
// and `without` use to find a part to remove.
bool is_same_part(Any const& a, Any const& b)
{
    PartKind const kind = part_kind_of(a);
    if (object_of(a) == object_of(b))
        return true;
    // Classes and type variables are the same only as the same object, which the line above has
    // settled; an equal name is not enough.
    if (kind != part_kind_of(b) || kind == PartKind::CLASS || kind == PartKind::VARIABLE)
        return false;
    // Predicates are ordered by address alone, which would miss two equal ones, so they are
    // compared with `==`.
    return kind == PartKind::PREDICATE ? a == b : canonical_order(kind, a, b) == ORDER_EQUAL;
}

bool holds_part(any_vector const& parts, Any const& wanted)
{
    return std::ranges::any_of(parts, [&](Any const& part) { return is_same_part(part, wanted); });
}

// Builds a new vector and keeps the order, so parts in canonical order stay in it.
template <class Test>
any_vector without_those(any_vector const& parts, Test const& isDropped)
{
    any_vector kept;
    for (Any const& part : parts) {
        if (!isDropped(part))
            kept.push_back(part);
    }
    return kept;
}

/// Puts `part` in its canonical place, unless it is there already or is no part. Inserting by a scan stays within
/// bounds whatever a literal's comparison answers.
void insert_part(any_vector& parts, Any const& part)
{
    // The parts stand in groups by ascending `PartKind`, so the order of that enum's values
    // decides the layout. An item that is no part is dropped without an error.
    PartKind const kind = part_kind_of(part);
    if (kind == PartKind::NO_PART)
        return;

    // The scan runs from the back and moves `place` down to the foremost part that must follow the
    // new one. With classes A and C present, B is less than C, so the place becomes 1; it is
    // greater than A, so the place stays, giving A, B, C.
    size_t place = parts.size();
    for (size_t index = parts.size(); index-- > 0;) {
        Any const& present = parts[index];
        PartKind const presentKind = part_kind_of(present);
        if (presentKind < kind)
            break;
        // Identity is asked before order, so the same object is never added twice, whatever its
        // comparison answers.
        if (object_of(present) == object_of(part))
            return;
        int32_t const order = presentKind > kind ? ORDER_LESS : canonical_order(kind, part, present);
        if (order == ORDER_EQUAL)
            return;
        // The scan goes on through the whole group after a place is found, because an equal part
        // may still stand further ahead.
        if (order == ORDER_LESS)
            place = index;
    }
    parts.insert(place, part);
}

void insert_parts_of(any_vector& parts, Type const& mask)
{
    for (Any const& part : parts_of(mask))
        insert_part(parts, part);
}

/// Drops each class for which another class among the parts `absorbs(other, class)`.
template <class Absorbs>
any_vector absorb_classes(any_vector const& parts, Absorbs const& absorbs)
{
    auto const isClass = [](Any const& part) { return is_kind(part, ObjectType::CLASS); };
    // Every class is measured against the full original list, not the thinned one, so the result
    // does not depend on the order in which classes are dropped. Comparing element addresses keeps
    // a class from absorbing itself.
    return without_those(parts, [&](Any const& part) {
        return isClass(part) && std::ranges::any_of(parts, [&](Any const& other) {
                   return isClass(other) && &other != &part && absorbs(class_in(other), class_in(part));
               });
    });
}

/// The tests of a combination's parts, each as a function of the value. Type variables test nothing.
std::vector<value_test> tests_of(any_vector const& parts)
{
    // Unions and intersections stop at the first test that settles the answer, so this order of
    // kinds decides which tests run at all. Masks are made here once, not for each value, and the
    // closures own them.
    std::vector<value_test> tests;
    for (PartKind const kind : {PartKind::CLASS, PartKind::PREDICATE, PartKind::MASK, PartKind::LITERAL}) {
        for (Any const& part : parts) {
            if (part_kind_of(part) != kind)
                continue;
            // Only an answer equal to true passes; any other result of the call counts as no.
            if (kind == PartKind::PREDICATE)
                tests.emplace_back([part](Any const& value) { return call_with(part, value) == true; });
            else if (kind == PartKind::MASK)
                tests.emplace_back([mask = type_from_any(part)](Any const& value) { return mask.matches(value); });
            else
                tests.emplace_back(
                    [mask = type_from_any(part)](Any const& value) { return mask_accepts(mask, value); });
        }
    }
    return tests;
}

/// The kinds whose objects all belong to one of the classes.
enum_set<ObjectType> kinds_of_classes(any_vector const& parts)
{
    // These kinds let the native test say yes without running the tests. Only a union may use
    // them: belonging to one class is enough there, but not in an intersection. A class without a
    // handle adds no kinds.
    enum_set<ObjectType> kinds;
    for (Any const& part : parts) {
        auto const* type = object_if<object_value_class>(part);
        if (type && type->handle())
            kinds |= type->handle()->rule.kinds;
    }
    return kinds;
}

// Nothing left means a mask that accepts nothing. A single part gives that part's own mask, not a
// combination of one.
Type mask_of_lone_part(any_vector const& parts)
{
    return parts.empty() ? void_type() : type_from_any(parts[0]);
}

} // namespace

Type type_union_of_unsafe(std::span<Any const> items)
{
    if (items.size() == 1)
        return type_from_any(items[0]);

    any_vector parts;
    for (Any const& given : items) {
        Any const item = unwrap(given);
        auto const mask = borrow<Type>(item);
        // A nested union is opened into its parts, while an intersection or a difference goes in
        // whole, since its parts taken singly would accept more. For example, the items `A | B`,
        // `B` and `C` give the parts A, B and C.
        if (part_kind_of(item) != PartKind::MASK ||
            has_type_flag(*mask, {TypeFlag::INTERSECTION, TypeFlag::DIFFERENCE}))
            insert_part(parts, item);
        else if (is_unconstrained(*mask))
            return *mask;
        else
            insert_parts_of(parts, *mask);
    }
    // The widest class wins: a derived class beside its ancestor adds no values and is dropped.
    parts = absorb_classes(parts, [](auto const& ancestor, auto const& type) { return type.is_ancestor(ancestor); });
    if (parts.size() < 2)
        return mask_of_lone_part(parts);

    auto const passesOne = [tests = tests_of(parts)](Any const& value) {
        return std::ranges::any_of(tests, [&](value_test const& test) { return test(value); });
    };
    return make_mask(make_type_test(passesOne, kinds_of_classes(parts)), parts, TypeFlag::UNION);
}

Type type_intersection_unsafe(std::span<Any const> items)
{
    if (items.size() == 1)
        return type_from_any(items[0]);

    any_vector parts;
    for (Any const& given : items) {
        Any const item = unwrap(given);
        auto const mask = borrow<Type>(item);
        // Only an intersection or the mask of one class is opened. A union must stay one part,
        // because its parts would otherwise all be demanded at once.
        if (part_kind_of(item) == PartKind::MASK &&
            (mask->isIntersection() || object_of(single_part_of(*mask, PartKind::CLASS))))
            insert_parts_of(parts, *mask);
        else
            insert_part(parts, item);
    }
    // Masks such as Any narrow nothing, so they go once something else remains. If all the parts
    // are of that sort, the first in canonical order is the answer.
    any_vector const narrowing = without_those(parts, [](Any const& part) {
        return part_kind_of(part) == PartKind::MASK && is_unconstrained(*borrow<Type>(part));
    });
    if (narrowing.empty())
        return mask_of_lone_part(parts);

    // The reverse of the union: the most derived class stays and its ancestors go, as each of its
    // values is already theirs.
    parts = absorb_classes(narrowing, [](auto const& child, auto const& type) { return child.is_ancestor(type); });
    if (parts.size() < 2)
        return mask_of_lone_part(parts);
    // A bare literal beside another part gives the void mask at once; its value is not tested
    // against the other parts.
    if (std::ranges::find(parts, PartKind::LITERAL, part_kind_of) != parts.end())
        return void_type();

    auto const passesAll = [tests = tests_of(parts)](Any const& value) {
        return std::ranges::all_of(tests, [&](value_test const& test) { return test(value); });
    };
    return make_mask(make_type_test(passesAll), parts, TypeFlag::INTERSECTION);
}

} // namespace internal

using namespace internal;

Type Type::unionOf(std::initializer_list<Any> parts)
{
    return type_union_of_unsafe(parts);
}

Type Type::intersection(std::initializer_list<Any> parts)
{
    return type_intersection_unsafe(parts);
}

Type Type::difference(Type const& other) const
{
    if (isUnion()) {
        any_vector const own = parts_of(*this);
        any_vector removed = parts_of(other);
        // `other` counts as one part when the union holds it whole, or when it is a combination
        // other than a union, whose parts must not be removed singly.
        if (holds_part(own, other) || (removed.size() != 1 && !other.isUnion()))
            removed = {other};
        // The union is shortened only if everything to be removed is among its parts: `A | B | C`
        // less `B | C` is the mask of A. Otherwise a mask with its own test is made below.
        if (std::ranges::all_of(removed, [&](Any const& part) { return holds_part(own, part); }))
            return type_union_of_unsafe(without_those(own, [&](Any const& part) { return holds_part(removed, part); }));
    }
    auto const isLeft = [base = *this, excluded = other](Any const& value) {
        return base.matches(value) && !excluded.matches(value);
    };
    // The order of the two parts matters: conformance and `without` read the first as the base and
    // the second as what is excluded.
    return make_mask(make_type_test(isLeft), {*this, other}, TypeFlag::DIFFERENCE);
}

// Removes parts by structure, where `difference` may also add a test. If nothing is found to
// remove, the mask itself comes back.
Type Type::without(Type const& part) const
{
    any_vector const own = parts_of(*this);
    // The part is taken out of the base, and the exclusion is then applied again to what is left.
    if (isDifference())
        return own.size() == 2 ? type_from_any(own[0]).without(part).difference(type_from_any(own[1])) : *this;

    any_vector removed = parts_of(part);
    // Of a difference only the base is looked for, so `A | B` without `A` less `X` is `B`.
    if (part.isDifference())
        return removed.size() == 2 ? without(type_from_any(removed[0])) : *this;

    // A combination may be taken apart only against one of the same sort. From `A | B | C`, the
    // union `A | B` removes both A and B; from an intersection it could be removed only as a whole
    // part.
    bool const sameKind = (isUnion() && part.isUnion()) || (isIntersection() && part.isIntersection());
    if (removed.size() != 1 && !sameKind)
        removed = {};
    removed.push_back(part);

    any_vector const kept = without_those(own, [&](Any const& present) { return holds_part(removed, present); });
    if (kept.size() == own.size())
        return *this;
    // If no part is kept, either call gets an empty list and answers the void mask.
    return isUnion() ? type_union_of_unsafe(kept) : type_intersection_unsafe(kept);
}

} // namespace zelk
