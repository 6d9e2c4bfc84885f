/*
 * Implements the mask as an instance whose slots hold its predicate, parts, flags, name, doc,
 * context and annotations. Unions and intersections first gather their parts into a vector; the
 * questions about a mask's kind read flag bits, and the conversions ask for its single part of one
 * kind. Matching tries the mask's own test before any prototype. A name that was not given is
 * built from the parts on first request and then kept in its slot.
 */
#include "zelk/types/Type.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/string_builder.h"

#include <mutex>

namespace zelk {

using namespace internal;

namespace {

/// Whether the mask is that of one class, whose instance test goes on to a value's prototype, whatever the class's cast
/// does with it. Only the instantiations of a generic whose typed casts keep to the value itself keep to it too.
bool is_prototyped_class_mask(Type const& type)
{
    // A class that never made its Type may be held by nothing else than the parts, which another thread may replace.
    Any const held = single_part_of(type, PartKind::CLASS);
    auto const* part = object_if<object_value_class>(held);
    // A mask without a single class part, such as a union or a literal, never follows prototypes.
    if (!part)
        return false;
    auto const* generic = part->parent_generic();
    if (!generic)
        return true;
    // The handle of the generic decides for its instantiations, and the part's own handle is asked
    // only if the generic has none. With neither, prototypes are followed.
    type_descriptor const* const handle = generic->handle() ? generic->handle() : part->handle();
    return !handle || handle->rule.typed_prototype;
}

/// The items of a list as they are; those of any other iterable made parts, as a collection of parts would make them.
/// None if that fails.
any_vector collect_parts(I_Iterable_Generic const& parts)
{
    if (is_kind(parts, ObjectType::LIST))
        return items_of(parts);
    any_vector items;
    iterator_iterable part(TypePart::getType(), parts);
    for (; !part.ended(); ++part)
        items.push_back(*part);
    // A refused item or a failed iteration also drops the parts gathered before it, so no mask is
    // made from half of an iterable.
    if (object_of(part.refused()) || part.outcome().is_error())
        return {};
    return items;
}

String name_of_part(Any const& part)
{
    // Nested masks give their own name, which may be one set by rename, and a literal gives its
    // displayed value.
    switch (part_kind_of(part)) {
    case PartKind::CLASS: return object_as<object_value_class>(part).name();
    case PartKind::MASK: return borrow<Type>(part)->name();
    case PartKind::VARIABLE: return borrow<TypeVariable>(part)->name();
    case PartKind::LITERAL: return display(borrow<TypeValue>(part)->value());
    // Predicates end up here. One that has no name gives the empty text, which type_text writes as
    // "{function}".
    default: {
        auto const named = I_HasName::cast(part);
        return named ? named.unwrap().name() : String();
    }
    }
}

slot_annotations annotations_of(Type const& type)
{
    // All annotation methods go through this view of the one slot: table() for reading, set and
    // remove for changes.
    return {type, Type::$_annotations.index};
}

} // namespace

String internal::type_text(Type const& type, function_ref<String(Any const&)> name_of)
{
    bool const intersection = type.isIntersection();
    char const* const separator = intersection ? " & " : type.isDifference() ? " - " : " | ";

    string_builder text;
    char const* before = "";
    for (Any const& part : parts_of(type)) {
        // The first part gets the empty text and each later one the separator, so three parts of a
        // union read "A | B | C".
        text.append(std::exchange(before, separator));
        String const name = name_of(part);
        // A union within an intersection is put in parentheses, as in "( A | B ) & C"; without
        // them the text would read as a union of A with "B & C". The test looks at the part's
        // kind, so a renamed union gets them too.
        if (name.isEmpty())
            text.append("{function}");
        else if (intersection && part_kind_of(part) == PartKind::MASK && borrow<Type>(part)->isUnion())
            text.append("( ").append(name).append(" )");
        else
            text.append(name);
    }
    return text.build();
}

Type::Type(Class_Generic const& type) : Any(type_class(object_as<object_value_class>(type))) {}

Type::Type(I_Callable<Boolean> const& predicate) : Any(type_callable(predicate)) {}

Type::Type(TypeValue const& literal) : Any(type_value(literal)) {}

Type::Type(TypeVariable const& variable) : Any(type_variable(variable)) {}

Type Type::unionOf(I_Iterable_Generic const& parts)
{
    return type_union_of_unsafe(collect_parts(parts));
}

Type Type::intersection(I_Iterable_Generic const& parts)
{
    return type_intersection_unsafe(collect_parts(parts));
}

bool Type::matches(Any const& value) const
{
    // Most of the rules are in the mask's own test; what follows can only turn a refusal into a
    // match.
    if (mask_accepts(*this, value))
        return true;
    auto const* object = object_of(value);
    if (!object || !object->has_prototype() || !is_prototyped_class_mask(*this))
        return false;

    // The walk steps to the first prototype before the body runs, as the value itself was refused
    // above. One accepted prototype is enough.
    for (object_walk walk(value); walk.to_prototype();) {
        if (mask_accepts(*this, *walk))
            return true;
    }
    return false;
}

bool Type::isAny() const
{
    return has_type_flag(*this, TypeFlag::ANY);
}

bool Type::isDifference() const
{
    return has_type_flag(*this, TypeFlag::DIFFERENCE);
}

bool Type::isIntersection() const
{
    return has_type_flag(*this, TypeFlag::INTERSECTION);
}

bool Type::isTypeValue() const
{
    return has_type_flag(*this, TypeFlag::TYPE_VALUE);
}

bool Type::isTypeVariable() const
{
    return has_type_flag(*this, TypeFlag::TYPE_VARIABLE);
}

bool Type::isUnion() const
{
    return has_type_flag(*this, TypeFlag::UNION);
}

bool Type::isUntyped() const
{
    return has_type_flag(*this, TypeFlag::UNTYPED);
}

List<TypePart> Type::parts() const
{
    // The list is made with TypePart as its item type, which is what lets the unchecked cast hold.
    return unchecked_cast<List<TypePart>>(make_list_of(parts_of(*this), TypePart::getType()));
}

CppCallable<Boolean> Type::predicate() const
{
    // A mask that stores no callable answers with the predicate of Void. The Void mask must
    // therefore store one itself, or this call would not end.
    Any stored = slot_value(*this, $_predicate.index);
    return is_kind(stored, ObjectType::CALLABLE) ? unchecked_cast<CppCallable<Boolean>>(std::move(stored))
                                                 : void_type().predicate();
}

Option<I_Callable<Boolean>> Type::toCallable() const
{
    // A predicate part is taken first, then a class part, since a class is a callable too. A mask
    // of several parts has neither and gives an empty option.
    Any const predicate = single_part_of(*this, PartKind::PREDICATE);
    return unchecked_cast<Option<I_Callable<Boolean>>>(object_of(predicate) ? predicate
                                                                            : single_part_of(*this, PartKind::CLASS));
}

Option<Class_Generic> Type::toClass() const
{
    return unchecked_cast<Option<Class_Generic>>(single_part_of(*this, PartKind::CLASS));
}

Option<TypeValue> Type::toTypeValue() const
{
    return unchecked_cast<Option<TypeValue>>(single_part_of(*this, PartKind::LITERAL));
}

Option<TypeVariable> Type::toTypeVariable() const
{
    return unchecked_cast<Option<TypeVariable>>(single_part_of(*this, PartKind::VARIABLE));
}

String Type::name() const
{
    // Covers both a name given by rename and a text built by an earlier call.
    if (Any stored = slot_value(*this, $_name.index); is_kind(stored, ObjectType::STRING))
        return unchecked_cast<String>(std::move(stored));

    // A name that was given meanwhile stays.
    Any text = type_text(*this, [](Any const& part) { return name_of_part(part); });
    auto const& mask = object_as<object_value_instance>(*this);
    // The text is built before the lock is taken, because naming the parts can run their own code
    // and lock other masks.
    std::lock_guard const lock(mask.data_lock());
    Any& slot = mask.slot_unsafe($_name.index);
    // The slot is looked at again, as another thread may have filled it since the first look.
    // After the swap, text holds the old slot value; it is declared before the lock, so that value
    // is released once the lock is gone.
    if (!is_kind(slot, ObjectType::STRING))
        swap(slot, text);
    // The handle is copied while the lock is still held, so a rename cannot replace it halfway.
    return unchecked_cast<String>(slot);
}

void Type::rename(String const& name) const
{
    // The bit is added to those already there, because the same slot says whether the mask is a
    // union, an intersection and so on.
    set_slot_value(*this, $_flags.index, type_flags_of(*this) | enum_set<TypeFlag>(TypeFlag::EXPLICIT_NAME).bits());
    set_slot_value(*this, $_name.index, name);
}

bool Type::hasExplicitName() const
{
    return has_type_flag(*this, TypeFlag::EXPLICIT_NAME);
}

String Type::doc() const
{
    // A doc that was never set reads as the empty text.
    return String::cast(slot_value(*this, $_doc.index)).unwrap_or({});
}

void Type::setDoc(String const& doc) const
{
    set_slot_value(*this, $_doc.index, doc);
}

Type::DeclaringContext Type::declaringContext() const
{
    // An empty slot is a valid answer here, since the union of contexts includes None.
    return unchecked_cast<DeclaringContext>(slot_value(*this, $_decl.index));
}

void Type::setDeclaringContext(DeclaringContext const& context) const
{
    set_slot_value(*this, $_decl.index, context);
}

HashMap<String, Any> Type::annotations() const
{
    // Handing out the table itself would let a caller change annotations without going through
    // setAnnotation.
    return annotations_of(*this).table().copy();
}

Option<Any> Type::annotationValue(String const& name) const
{
    return annotations_of(*this).table().value(name);
}

bool Type::hasAnnotation(String const& name) const
{
    return annotations_of(*this).table().contains(name);
}

void Type::setAnnotation(String const& name, Any const& value) const
{
    annotations_of(*this).set(name, value);
}

void Type::removeAnnotation(String const& name) const
{
    annotations_of(*this).remove(name);
}

} // namespace zelk
