#pragma once

#include "zelk/core/Any.h"
#include "zelk/objects/language_names.h"

#include <optional>
#include <string_view>

namespace zelk::internal {

/// The annotation that holds the usage examples of a class or a member, as a map by language.
inline constexpr char const* EXAMPLES_ANNOTATION = "@examples";

/// Stores `text` under `language`, both Strings, in the map of examples in `examples`, which is made at first need with
/// String keys and values. Whoever holds the same map sees the example.
WSHARED_API void record_example(Any& examples, Any const& language, Any const& text);

/// What the builders of methods, properties and fields all gather.
///
/// A copy has annotations of its own, except that the map of examples, once there is one, is shared: an example given
/// to either builder is seen by both. A move takes the handles over; a move assignment exchanges them, so that the
/// source holds what the target held.
class WSHARED_API member_builder_base {
protected:
    explicit member_builder_base(member_key name) noexcept;
    member_builder_base(member_builder_base const& other);
    /// Takes the doc and the annotations over, and leaves the source without them.
    member_builder_base(member_builder_base&& other) noexcept;
    member_builder_base& operator=(member_builder_base const& other);
    /// Exchanges the name and the doc, and the map of examples; the other annotations go over whole, and leave the
    /// source without them.
    member_builder_base& operator=(member_builder_base&& other);
    ~member_builder_base();

    void assign_doc(std::string_view doc);
    void assign_example_cpp(std::string_view text) { assign_example(language_name_cpp, text); }
    void assign_example_js(std::string_view text) { assign_example(language_name_js, text); }
    void assign_example_py(std::string_view text) { assign_example(language_name_python, text); }
    void assign_annotation(std::string_view name, Any const& value);
    /// A new map with the annotations gathered so far, or empty without any, so that each descriptor built from
    /// the builder has a map of its own.
    Any copied_annotations() const;

    member_key _name;
    Any _doc;         ///< a trimmed String, or empty
    Any _annotations; ///< a hash map, or empty
    std::optional<int32_t> _importance;

private:
    /// `language` is one of the functions that name a language.
    void assign_example(String (*language)() noexcept, std::string_view text);
};

/// Their fluent operations.
template <class Builder>
class member_builder : public member_builder_base {
public:
    Builder& doc(std::string_view text) { return assign_doc(text), self(); }
    Builder& example_cpp(std::string_view text) { return assign_example_cpp(text), self(); }
    Builder& example_js(std::string_view text) { return assign_example_js(text), self(); }
    Builder& example_py(std::string_view text) { return assign_example_py(text), self(); }
    Builder& example_js_py(std::string_view text) { return example_js(text).example_py(text); }
    Builder& annotation(std::string_view name, Any const& value) { return assign_annotation(name, value), self(); }

    /// `value` is one of `Importance`.
    Builder& importance(int32_t value) noexcept
    {
        _importance = value;
        return self();
    }

protected:
    using member_builder_base::member_builder_base;

private:
    Builder& self() noexcept { return static_cast<Builder&>(*this); }
};

} // namespace zelk::internal
