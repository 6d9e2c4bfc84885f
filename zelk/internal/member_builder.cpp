#include "zelk/internal/member_builder.h"

#include "zelk/collections/HashMap.h"
#include "zelk/internal/object_value_hash_map.h"
#include "zelk/values/String.h"

namespace zelk::internal {
namespace {

/// The map in `slot`, made at first need. It has no types, which would have to be made in the middle of a description.
object_value_hash_map& map_in(Any& slot)
{
    if (!object_of(slot))
        slot = adopt(new object_value_hash_map);
    return object_as<object_value_hash_map>(slot);
}

} // namespace

member_builder_base::member_builder_base(member_key name) noexcept : _name(name) {}
member_builder_base::member_builder_base(member_builder_base const&) = default;
member_builder_base::~member_builder_base() = default;

void member_builder_base::assign_doc(std::string_view doc)
{
    _doc = doc.empty() ? Any() : result_text(doc).trimmed();
}

void member_builder_base::assign_example(String (*language)() noexcept, std::string_view text)
{
    Any examples = map_in(_annotations).get(EXAMPLES_ANNOTATION, {});
    map_in(examples).set(language(), text);
    assign_annotation(EXAMPLES_ANNOTATION, examples);
}

void member_builder_base::assign_annotation(std::string_view name, Any const& value)
{
    map_in(_annotations).set(name, value);
}

Any member_builder_base::copied_annotations() const
{
    auto const* annotations = object_if<object_value_hash_map>(_annotations);
    return annotations && !annotations->is_empty() ? Any(annotations->copy()) : Any();
}

} // namespace zelk::internal
