/*
 * Holds the state that the builders of members share. Annotations live in a map made at first
 * need, and the examples are a second map stored inside it under `EXAMPLES_ANNOTATION`. Copying a
 * builder makes a new outer map but keeps the same inner one, which is why examples are shared
 * between copies.
 */
#include "zelk/definitions/member_builder.h"

#include "zelk/collections/HashMap.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/types/Type.h"
#include "zelk/values/String.h"

namespace zelk::internal {
namespace {

/// The map of annotations in `slot`, made at first need.
object_value_hash_map& map_in(Any& slot)
{
    // A builder without annotations keeps an empty handle, so no map is made for it.
    if (!object_of(slot))
        slot = adopt(new object_value_hash_map);
    return object_as<object_value_hash_map>(slot);
}

} // namespace

void record_example(Any& examples, Any const& language, Any const& text)
{
    // The Type of a String is that of its class's shell, so it can be made while that class is described.
    if (!object_of(examples))
        examples = adopt(new object_value_hash_map(String::getType(), String::getType()));
    object_as<object_value_hash_map>(examples).set(language, text);
}

member_builder_base::member_builder_base(member_key name) noexcept : _name(name) {}

member_builder_base::member_builder_base(member_builder_base const& other)
    : _name(other._name), _doc(other._doc), _annotations(other.copied_annotations()), _importance(other._importance)
{}

member_builder_base& member_builder_base::operator=(member_builder_base const& other)
{
    if (this != &other) {
        _name = other._name;
        _doc = other._doc;
        _annotations = other.copied_annotations();
        _importance = other._importance;
    }
    return *this;
}

member_builder_base::member_builder_base(member_builder_base&& other) noexcept
    : _name(other._name), _doc(std::move(other._doc)), _annotations(std::move(other._annotations)),
      _importance(other._importance)
{}

member_builder_base& member_builder_base::operator=(member_builder_base&& other)
{
    if (this == &other)
        return *this;
    std::swap(_name, other._name);
    std::swap(_doc, other._doc);
    // The target's examples must be fetched before the next step overwrites its map. With the
    // target holding `a` and examples, and the source holding `b`, the target ends with `b` alone
    // and the source with the examples alone, while `a` is dropped.
    auto const* annotations = object_if<object_value_hash_map>(_annotations);
    Any const examples = annotations ? annotations->get(EXAMPLES_ANNOTATION, {}) : Any();
    _annotations = std::exchange(other._annotations, Any());
    // The source's map has just been taken out, so this makes a new one that holds nothing but the
    // examples.
    if (object_of(examples))
        other.assign_annotation(EXAMPLES_ANNOTATION, examples);
    _importance = other._importance;
    return *this;
}

member_builder_base::~member_builder_base() = default;

void member_builder_base::assign_doc(std::string_view doc)
{
    // An empty text withdraws an earlier doc.
    _doc = doc.empty() ? Any() : result_text(doc).trimmed();
}

void member_builder_base::assign_example(String (*language)() noexcept, std::string_view text)
{
    Any examples = map_in(_annotations).get(EXAMPLES_ANNOTATION, {});
    record_example(examples, language(), text);
    // `record_example` may have just made the map, and then only the local handle knows it, so it
    // has to be stored back.
    assign_annotation(EXAMPLES_ANNOTATION, examples);
}

void member_builder_base::assign_annotation(std::string_view name, Any const& value)
{
    map_in(_annotations).set(name, value);
}

Any member_builder_base::copied_annotations() const
{
    auto const* annotations = object_if<object_value_hash_map>(_annotations);
    // A map without entries is treated like no map, so the built descriptor gets an empty handle
    // in both cases.
    return annotations && !annotations->is_empty() ? Any(annotations->copy()) : Any();
}

} // namespace zelk::internal
