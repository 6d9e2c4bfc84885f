#include "zelk/classes/Field.h"

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/MessageId.h"
#include "zelk/objects/annotation_table.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"

#include <mutex>
#include <string>

namespace zelk {

using namespace internal;

namespace {

/// A property of the descriptor, with its doc and the examples that every one of them has.
property_builder described(property_builder built, char const* doc)
{
    std::string const name = built.name().toStdString();
    return built.doc(doc)
        .example_cpp("Error::getClass().definedFields()[ \"_message\" ].unwrap()." + name + "();")
        .example_js("zelk.Error.definedFields[ '_message' ]." + name)
        .example_py("zelk.LogRecord.definedFields[ '_message' ]." + name);
}

/// A field of the descriptor at the slot of its key. It has no type, so a new descriptor starts with nothing in it.
template <class T>
field_builder untyped(meta_field<T> const& key)
{
    return field_builder(meta_field_untyped(key)).fixed_index(key.index);
}

void set_initial_value_or_none(Field const& self, Option<I_Immutable> const& value)
{
    if (value)
        self.setInitialValue(value.unwrap());
    else
        self.resetInitialValue();
}

void set_resolved_type(Field const& self, Type const& type)
{
    self.setType(type);
}

} // namespace

Class<Field> const& Field::getClass()
{
    return describe_once<Field>([](class_builder& type) {
        type.extends<I_HasAnnotations, I_HasDoc, I_RuntimeOnly>()
            .finalized()
            .doc("Description of a field in a class.")
            .example_cpp("const auto f = Error::getClass().definedFields()[ \"_message\" ].unwrap();")
            .example_js("f = zelk.Error.definedFields[ '_message' ]")
            .example_py("zelk.LogRecord.definedFields[ '_text' ]")
            .override_methods<I_HasAnnotations>(method(I_HasAnnotations::$annotationValue, &Field::annotationValue),
                                                method(I_HasAnnotations::$hasAnnotation, &Field::hasAnnotation),
                                                method(I_HasAnnotations::$removeAnnotation, &Field::removeAnnotation),
                                                method(I_HasAnnotations::$setAnnotation, &Field::setAnnotation))
            .override_properties<I_HasDoc>(
                described(property($$doc).getter(&Field::doc).setter(&Field::setDoc), "Description of the field."))
            .override_properties<I_HasAnnotations>(described(
                property(I_HasAnnotations::$$annotations, &Field::annotations), "An annotations map of the field."))
            .properties(
                described(property($$fixedIndex).getter(&Field::fixedIndex).setter(&Field::setFixedIndex),
                          "A fixed index for direct field access, bypassing hash map lookup."),
                described(property($$indexed).getter(&Field::isIndexed).setter(&Field::setIndexed),
                          "TRUE if the field is indexed."),
                described(property($$initializer).getter(&Field::initializer).setter(&Field::setInitializer),
                          "An initializer function to initialize field's value on object creation."),
                described(property($$initialValue).getter(&Field::initialValue).setter(set_initial_value_or_none),
                          "A value to initialize field on object creation. Also ssed to free value in a storage/dump "
                          "result."),
                described(property($$local).getter(&Field::isLocal).setter(&Field::setLocal),
                          "TRUE if the field is persistent and local."),
                described(property($$persistent).getter(&Field::isPersistent).setter(&Field::setPersistent),
                          "TRUE if the field is persistent."),
                described(property($$versioned).getter(&Field::isVersioned).setter(&Field::setVersioned),
                          "TRUE if the field need to be included in a history of an object."),
                described(property($$type).getter(&Field::type).setter(set_resolved_type), "Field's type."))
            .fields(untyped($_type), untyped($_doc), untyped($_persistent), untyped($_local), untyped($_versioned),
                    untyped($_indexed), untyped($_initialValue), untyped($_annotations), untyped($_initializer),
                    untyped($_fixedIndex));
    });
}

Field::Field() : Any(unsafe_create_instance(descriptor)) {}

void Field::store(uint32_t index, Any value, meta_property_untyped property) const
{
    set_slot_value(*this, index, std::move(value));
    object_of(*this)->notify(MessageId::PROPERTY_CHANGED, property.name());
}

String Field::doc() const
{
    return String::cast(slot_value(*this, $_doc.index)).unwrap_or({});
}

void Field::setDoc(String const& doc) const
{
    store($_doc.index, doc, $$doc);
}

Option<Type> Field::type() const
{
    Any const given = slot_value(*this, $_type.index);
    if (auto const ready = Type::cast(given))
        return ready;
    std::optional<Any> resolved = internal::resolve_field_type(given);
    if (!resolved)
        return {};

    // Another thread, or the function itself, may have set a type meanwhile; that one stays.
    auto& self = object_as<object_value_instance>(*this);
    bool stored = false;
    if (!self.is_frozen()) {
        Any replaced = *resolved;
        std::unique_lock lock(self.data_lock());
        if (object_of(self.slot_unsafe($_type.index)) == object_of(given)) {
            swap(self.slot_unsafe($_type.index), replaced);
            stored = true;
        }
        lock.unlock();
    }
    if (stored)
        self.notify(MessageId::FIELD_CHANGED, $_type.key().name());
    return unchecked_cast<Option<Type>>(std::move(*resolved));
}

void Field::setType(Type const& type) const
{
    store($_type.index, type, $$type);
}

void Field::setType(String const& text) const
{
    store($_type.index, text, $$type);
}

void Field::setType(I_Callable<Type> const& function) const
{
    store($_type.index, function, $$type);
}

void Field::resetType() const
{
    store($_type.index, {}, $$type);
}

Option<Any> Field::initialValue() const
{
    Any value = slot_value(*this, $_initialValue.index);
    return unchecked_cast<Option<Any>>(is_plain_none(value) ? Any() : std::move(value));
}

void Field::setInitialValue(Any const& value) const
{
    store($_initialValue.index, value, $$initialValue);
}

void Field::resetInitialValue() const
{
    store($_initialValue.index, {}, $$initialValue);
}

Option<I_Callable_Generic> Field::initializer() const
{
    Any function = slot_value(*this, $_initializer.index);
    return unchecked_cast<Option<I_Callable_Generic>>(is_plain_none(function) ? Any() : std::move(function));
}

void Field::setInitializer(I_Callable_Generic const& function) const
{
    store($_initializer.index, function, $$initializer);
}

void Field::resetInitializer() const
{
    store($_initializer.index, {}, $$initializer);
}

Option<Integer> Field::fixedIndex() const
{
    Any index = slot_value(*this, $_fixedIndex.index);
    return unchecked_cast<Option<Integer>>(is_plain_none(index) ? Any() : std::move(index));
}

void Field::setFixedIndex(Integer const& index) const
{
    store($_fixedIndex.index, index, $$fixedIndex);
}

void Field::resetFixedIndex() const
{
    store($_fixedIndex.index, {}, $$fixedIndex);
}

bool Field::isPersistent() const
{
    return is_true(slot_value(*this, $_persistent.index));
}

bool Field::isLocal() const
{
    return is_true(slot_value(*this, $_local.index));
}

bool Field::isVersioned() const
{
    return is_true(slot_value(*this, $_versioned.index));
}

bool Field::isIndexed() const
{
    return is_true(slot_value(*this, $_indexed.index));
}

void Field::setPersistent(bool persistent) const
{
    store($_persistent.index, persistent, $$persistent);
}

void Field::setLocal(bool local) const
{
    store($_local.index, local, $$local);
}

void Field::setVersioned(bool versioned) const
{
    store($_versioned.index, versioned, $$versioned);
}

void Field::setIndexed(bool indexed) const
{
    store($_indexed.index, indexed, $$indexed);
}

HashMap<String, Any> Field::annotations() const
{
    return slot_annotations(*this, $_annotations.index).table().copy();
}

Option<Any> Field::annotationValue(String const& name) const
{
    return unchecked_cast<Option<Any>>(slot_annotations(*this, $_annotations.index).table().value(name));
}

bool Field::hasAnnotation(String const& name) const
{
    return slot_annotations(*this, $_annotations.index).table().contains(name);
}

void Field::removeAnnotation(String const& name) const
{
    slot_annotations(*this, $_annotations.index).remove(name);
}

void Field::setAnnotation(String const& name, Any const& value) const
{
    slot_annotations(*this, $_annotations.index).set(name, value);
}

std::optional<Any> internal::resolve_field_type(Any const& given)
{
    if (!object_of(given))
        return std::nullopt;
    if (auto const ready = Type::cast(given))
        return ready.unwrap();
    Any resolved;
    if (auto const text = String::cast(given)) {
        resolved = Type::parse(text.unwrap());
    } else if (is_kind(given, ObjectType::CALLABLE) &&
               borrow<I_Callable_Generic>(given)->resultType().conformsTo(Type::getClass())) {
        resolved = call_value(given, {});
    } else {
        return std::nullopt;
    }
    auto const type = Type::cast(result_cast<Type>(resolved).resolved());
    return type ? Any(type.unwrap()) : Any();
}

} // namespace zelk
