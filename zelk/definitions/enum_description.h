#pragma once

#include "zelk/base/hash_table.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/modules/Module.h"

namespace zelk::internal {

/// What the builders of enums of numbers and of texts both gather.
struct WSHARED_API enum_description {
    explicit enum_description(String className);

    /// The first label given for a constant stays.
    void add_label(String const& constant, String const& label);
    /// An empty language is noted in `error`, as a fault of `builder`.
    void add_example(char const* builder, String const& language, String const& text);

    /// The label given for `constant` in any letter case, or else `constant` itself.
    String label_of(String const& constant) const;

    String name;
    String description;
    hash_table<String, Any> annotations;
    Any examples;                      ///< a map by language, shared by the copies of the description, or empty
    hash_table<String, String> labels; ///< by the constant's name in lower case
    Any parent;                        ///< a Module, the name of one, or empty
    Any error;                         ///< the latest fault of the description, or empty
};

/// The fluent operations on an `enum_description`. A builder is a plain value for one thread. It throws nothing while
/// it gathers: a fault is kept, for `build` to answer.
template <class Builder, class Description, class Interface>
class enum_describer : protected Description {
public:
    using Description::Description;

    Builder& doc(String const& text) { return this->description = text, self(); }
    Builder& label(String const& constant, String const& label) { return this->add_label(constant, label), self(); }
    Builder& annotation(String const& name, Any const& value = {}) { return this->annotations[name] = value, self(); }

    Builder& example(String const& language, String const& text)
    {
        this->add_example(Description::BUILDER_NAME, language, text);
        return self();
    }
    Builder& example_cpp(String const& text) { return example(language_name_cpp(), text); }
    Builder& example_js(String const& text) { return example(language_name_js(), text); }
    Builder& example_py(String const& text) { return example(language_name_python(), text); }
    Builder& example_js_py(String const& text) { return example_js(text).example_py(text); }

    Builder& parent_module(Module const& module) { return this->parent = module, self(); }
    Builder& parent_module(String const& name) { return this->parent = name, self(); }

    /// Defines a new class, which is never destroyed; with `shell`, fills that.
    Result<Class<Interface>> build(object_value_class* shell = nullptr) const
    {
        if (object_of(this->error))
            return unchecked_cast<Error>(this->error);
        return Builder::define(*this, shell);
    }

    /// The same, but throws the Error.
    Class<Interface> unwrap() const { return build().unwrap(); }

private:
    Builder& self() noexcept { return static_cast<Builder&>(*this); }
};

} // namespace zelk::internal
