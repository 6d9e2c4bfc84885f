/*
 * Works out the Signature that a callable answers. What is stored may be a ready Signature, a
 * text, an inherited signature or something to call; signature() resolves the last three when
 * asked, adds the callable's defaults and stores the result in their place. With nothing usable
 * stored, a Signature is built from the native types. These come as a list with the result first
 * and the parameters after it, a layout the indices here rely on. A resolved Signature may then be
 * held against that list, and a mismatch throws an Error.
 */
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/callables/signature_reader.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_inherited_signature.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/types/None.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"
#include "zelk/values/string_builder.h"

#include <algorithm>
#include <map>

// How a callable object comes by its Signature, and how a declared one is held against the native types.

namespace zelk::internal {
namespace {

// Looks into nested masks and class arguments, so a variable deep inside, as in a list of lists of
// T, is found too. check_against() skips the conformance tests for declared types that contain
// one.
bool has_type_variables(Type const& type)
{
    if (has_type_flag(type, TypeFlag::TYPE_VARIABLE))
        return true;
    for (Any const& part : parts_of(type)) {
        switch (part_kind_of(part)) {
        case PartKind::VARIABLE: return true;
        case PartKind::MASK:
            if (has_type_variables(unchecked_cast<Type>(part)))
                return true;
            break;
        case PartKind::CLASS:
            for (Any const& argument : object_as<object_value_class>(part).parameter_values()) {
                if (has_type_variables(unchecked_cast<Type>(argument)))
                    return true;
            }
            break;
        default: break;
        }
    }
    return false;
}

/// Whether, None apart, the Type is made of boxed-value classes only, and of one at least.
bool is_boxed(Type const& type)
{
    any_vector const parts = parts_of(type);
    // For a difference the first part alone decides; the other parts are not looked at.
    if (has_type_flag(type, TypeFlag::DIFFERENCE))
        return !parts.empty() && part_kind_of(parts[0]) == PartKind::MASK && is_boxed(unchecked_cast<Type>(parts[0]));
    bool boxed = false;
    for (Any const& part : parts) {
        auto const* type = part_kind_of(part) == PartKind::CLASS ? &object_as<object_value_class>(part) : nullptr;
        // None neither counts nor disqualifies: boxed-or-None is boxed, None alone is not, and
        // boxed-or-String is not. A part that is no class leaves `type` null and so ends in the
        // false branch.
        if (type && type->carries(CastBit::Boxed))
            boxed = true;
        else if (type != &class_of_handle(None::descriptor))
            return false;
    }
    return boxed;
}

// Lets check_against() accept two boxed types for each other even when neither conforms to the
// other.
bool both_boxed(Type const& a, Type const& b)
{
    return is_boxed(a) && is_boxed(b);
}

/// Whether a native computed value, which says nothing of its policy or result, is declared as a narrower one.
bool narrows_computed(Type const& native, Type const& declared)
{
    return object_of(native) == object_of(Computed_Generic::getType()) && declared.conformsTo(native);
}

String joined_names(std::span<Any const> types)
{
    string_builder text;
    for (size_t index = 0; index < types.size(); ++index)
        text.append(index ? ", " : "").append(unchecked_cast<Type>(types[index]).name());
    return text.build();
}

/// The name of a generated parameter that has none, from its type.
String derived_name(Type const& type)
{
    // A type that does not come down to one class has no class name to borrow.
    auto const single = unwrapped_type(type).toClass();
    if (!single)
        return "arg";
    auto& found = object_as<object_value_class>(single.unwrap());
    // This test goes by inheritance, while the value classes below must match exactly. What is
    // left takes its class name in lower case, so `Point` gives `point`.
    if (found.is_or_derives_from(class_of_handle(Class_Generic::descriptor)))
        return "c";
    if (found.carries(CastBit::Boxed))
        return "boxed";
    for (auto const& [handle, name] : {std::pair{&Integer::descriptor, "n"}, std::pair{&Float::descriptor, "f"},
                                       std::pair{&Boolean::descriptor, "b"}, std::pair{&String::descriptor, "s"}}) {
        if (&found == &class_of_handle(*handle))
            return name;
    }
    return found.name().toLower();
}

} // namespace

Signature object_value_callable::signature() const
{
    Any const stored = signature_stored();
    // The generated Signature is not stored: it is rebuilt at each question and so follows a later
    // change of context or defaults.
    if (!object_of(stored))
        return generated_signature();
    if (auto const ready = Signature::cast(stored))
        return ready.unwrap();

    // No names are asked for, as the parser and the check below need the types alone.
    any_vector const native = generate_signature(nullptr);
    Any resolved;
    if (is_kind(stored, ObjectType::STRING))
        resolved = parse_signature(unchecked_cast<String>(stored), &native);
    else if (auto const* inherited = dynamic_cast<object_value_inherited_signature const*>(object_of(stored)))
        resolved = inherited->signature_for(*this);
    else
        resolved = call_value(stored, {});
    auto const found = Signature::cast(resolved);
    // Whatever did not resolve to a Signature stays stored as it was, so the next question tries
    // it again.
    if (!found)
        return generated_signature();

    // The Signature is shared, so the callable's defaults go into a copy of it.
    any_vector own = defaults();
    Signature const result = own.empty() ? found.unwrap() : with_defaults(found.unwrap(), std::move(own));
    // Takes the place of the unresolved form, so later questions return at the cast above without
    // parsing or calling again.
    const_cast<object_value_callable*>(this)->set_attribute(Attribute::SIGNATURE, result);
    if (check_generated_signature() && !native.empty())
        check_against(result, native);
    return result;
}

// Defaults are merged at once into a ready Signature only. Any other form is stored as given, and
// signature() adds the defaults when it resolves it.
void object_value_callable::set_signature(Any const& signature)
{
    auto const given = Signature::cast(signature);
    any_vector own = defaults();
    if (given && !own.empty())
        set_attribute(Attribute::SIGNATURE, with_defaults(given.unwrap(), std::move(own)));
    else
        set_attribute(Attribute::SIGNATURE, signature);
}

Signature object_value_callable::generated_signature() const
{
    any_vector names;
    any_vector const native = generate_signature(&names);
    // `self` is assumed only when no names were supplied. An independent callable is given no
    // object, so its first parameter is named like the others.
    bool const self = names.empty() && is_kind(declaring_context(), ObjectType::CLASS) && !is_independent();
    size_t const count = native.empty() ? 0 : native.size() - 1;

    any_vector parameters;
    std::map<std::string, int64_t> numbers;
    for (size_t index = 1; index < native.size(); ++index) {
        Type const type = unchecked_cast<Type>(native[index]);
        String name;
        if (index == 1 && self) {
            name = "self";
        } else if (index - 1 < names.size() && String::cast(names[index - 1]) &&
                   unchecked_cast<String>(names[index - 1]).length() > 0) {
            name = unchecked_cast<String>(names[index - 1]);
        } else {
            name = derived_name(type);
            // The count includes `self`: a plain function of one Integer gets `n`, a method taking
            // one gets `self, n1`. Integer, Float, Integer become `n1, f1, n2`, as each base name
            // has its own counter.
            if (count >= 2)
                name = string_builder(name, Integer(++numbers[name.toStdString()]).toString()).build();
        }
        parameters.push_back(Parameter(std::move(name), type));
    }
    // An empty native list gives a Signature without parameters whose result is None.
    Type const result = native.empty() ? None::getType() : unchecked_cast<Type>(native[0]);
    return make_signature(result, std::move(parameters), defaults());
}

// Needs a native list that is not empty, as its first entry is read without a test; signature()
// makes sure of that. Result, count and parameters are checked in this order, and the first
// mismatch throws.
void object_value_callable::check_against(Signature const& declared, any_vector const& native) const
{
    Any const context = declaring_context();
    auto const* owner = object_if<object_value_class>(context);
    String const name = String::cast(attribute(Attribute::NAME)).unwrap_or({});
    // The format is completed before it is filled, so the placeholders in `what` take `values`
    // after those for the class and callable names.
    auto const fail = [&](char const* what, auto const&... values) {
        string_builder format;
        if (owner)
            format.append("[{}::{}]: ");
        else
            format.append("{}: ");
        format.append(what);
        String const message =
            owner ? format.build().arg(owner->name(), name, values...) : format.build().arg(name, values...);
        throw Error(message);
    };

    Type const nativeResult = unchecked_cast<Type>(native[0]);
    Type const declaredResult = declared.resultType();
    // The declared result may be wider than the native one but not narrower, except for a computed
    // value.
    if (!has_type_variables(declaredResult) && !nativeResult.conformsTo(declaredResult) &&
        !both_boxed(nativeResult, declaredResult) && !narrows_computed(nativeResult, declaredResult))
        fail("Return type mismatch: {} and {}.", display(nativeResult), display(declaredResult));

    any_vector const types = parameter_types_of(declared);
    size_t const nativeCount = native.size() - 1;
    // With (A) declared against native {R, A, B}, 1 differs from 2; the + 1 skips the result R,
    // and B is reported as extra. Abstract callables and values may differ in count.
    if (types.size() != nativeCount && !is_abstract() && !is_value()) {
        String const detail =
            types.size() > nativeCount
                ? string_builder("missing parameters: ", joined_names(std::span(types).subspan(nativeCount))).build()
                : string_builder("extra parameters: ", joined_names(std::span(native).subspan(types.size() + 1)))
                      .build();
        fail("Parameter count mismatch: {}.", detail);
    }
    // Stops at the shorter list, since the counts may still differ here. Unlike for the result,
    // conformance in either direction is enough.
    for (size_t index = 0; index < std::min(types.size(), nativeCount); ++index) {
        Type const written = unchecked_cast<Type>(types[index]);
        Type const actual = unchecked_cast<Type>(native[index + 1]);
        if (!has_type_variables(written) && !written.conformsTo(actual) && !actual.conformsTo(written) &&
            !both_boxed(written, actual))
            fail("Parameter type mismatch: {} and {}.", display(written), display(actual));
    }
}

} // namespace zelk::internal
