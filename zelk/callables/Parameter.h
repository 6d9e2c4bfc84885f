#pragma once

#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {

/// One parameter of a callable: its name, the Type it accepts, a doc and whether a call may leave it out.
///
/// A Parameter is shared: a change through one handle shows in every Signature that holds it, though not in what such
/// a Signature derived from it when it was made (its parameter types, its variadic flag). The setters make no frozen
/// test and tell no watcher.
class WSHARED_API Parameter : public virtual I_HasDoc, public virtual I_HasName, public virtual I_RuntimeOnly {
    ZELK_HANDLE(Parameter, .shell_fields = 4, .shell_bits = {CastBit::I_HasName, CastBit::I_RuntimeOnly})

    static inline constinit meta_field<String> const $_doc{"_doc", 0};
    static inline constinit meta_field<String> const $_name{"_name", 1};
    static inline constinit meta_field<Boolean> const $_optional{"_optional", 2};
    static inline constinit meta_field<Type> const $_type{"_type", 3};

    static inline constinit meta_property<Boolean> const $$isEllipsis{"isEllipsis"};
    static inline constinit meta_property<Boolean> const $$optional{"optional"};
    static inline constinit meta_property<Type> const $$type{"type"};

    static inline constexpr char const _zelk_class_name[] = "Parameter";

    /// A parameter that is not optional and has no doc.
    Parameter(String name, Type type);

    String name() const;
    void rename(String name) const;
    /// Empty when none was given.
    String doc() const;
    void setDoc(String text) const;
    Type type() const;
    Parameter const& setType(Type const& type) const;
    bool isOptional() const;
    Parameter const& setOptional(bool optional) const;
    /// Whether it takes the remaining arguments of a call: its Type is one class, a pack class.
    bool isEllipsis() const;
};

} // namespace zelk
