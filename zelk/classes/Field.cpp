#include "zelk/classes/Field.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/MessageId.h"
#include "zelk/internal/annotation_table.h"
#include "zelk/internal/object_value_instance.h"

namespace zelk {

using namespace internal;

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
                property($$doc).getter(&Field::doc).setter(&Field::setDoc).doc("Description of the field."))
            .override_properties<I_HasAnnotations>(
                property(I_HasAnnotations::$$annotations, &Field::annotations).doc("An annotations map of the field."))
            .fields($_type, $_doc, $_persistent, $_local, $_versioned, $_indexed, $_initialValue, $_annotations,
                    $_initializer, $_fixedIndex);
    });
}

Field::Field() : Any(unsafe_create_instance(descriptor)) {}

String Field::doc() const
{
    return String::cast(slot_value(*this, $_doc.index)).unwrap_or({});
}

void Field::setDoc(String const& doc) const
{
    set_slot_value(*this, $_doc.index, doc);
    object_of(*this)->notify(MessageId::PROPERTY_CHANGED, $$doc.key().name());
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

} // namespace zelk
