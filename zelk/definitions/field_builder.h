#pragma once

#include "zelk/callables/closure.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/objects/member_accessors.h"

namespace zelk::internal {

/// Gathers a field. `field` makes one, and so does a name or a declared key where a builder is expected.
/// A Type of a basic class gives the field that class's empty value as its first value, until one is given. A type
/// function is not called before the class needs it, and a field typed by it and given no first value then gets that
/// of its type; a type text gives none.
class WSHARED_API field_builder : public member_builder<field_builder> {
public:
    field_builder(field_reference field);
    field_builder(char const* name) : field_builder(field_reference(name)) {}
    template <class T>
    field_builder(meta_field<T> const& declared) : field_builder(field_reference(declared))
    {}
    field_builder(field_builder const&);
    field_builder(field_builder&& other) noexcept;
    field_builder& operator=(field_builder const& other);
    /// Exchanges the type, the first value, the initializer and what the base exchanges.
    field_builder& operator=(field_builder&& other);
    ~field_builder();

    /// A second type replaces the first, with a warning, and a first value derived from the first type.
    field_builder& type(type_function function);
    /// A Type or a type text.
    field_builder& type(Any const& type);

    /// The first value. It replaces an initializer. One that the field would start with anyway is warned of.
    field_builder& default_value(Any const& value);
    /// A function of nothing, or of the new instance, that makes the first value. It replaces a default value.
    field_builder& initializer(function_argument const& function);
    /// The field starts empty whatever its type, until a first value or an initializer is given. The built field
    /// holds the none object as its initializer, which makes nothing and stops the class deriving a first value.
    field_builder& starts_empty();

    field_builder& fixed_index(uint32_t index) noexcept;
    field_builder& indexed() noexcept;

    Field build() const;
    /// The tuple of the name and the field, as an item of an entry.
    Any entry_item() const;

private:
    void warn_of_second_type(bool same) const;
    /// The Type given, made by its function if it was given one. Only a warning needs it.
    Any given_type() const;
    /// Whether a type given now brings its empty value as the first value.
    bool takes_derived_value() const;

    Any _type;
    Any _initialValue;
    Any _initializer;
    std::optional<uint32_t> _fixedIndex;
    bool _indexed = false;
    /// Whether `_initialValue` came from the type rather than from `default_value`.
    bool _derivedValue = false;
};

} // namespace zelk::internal
