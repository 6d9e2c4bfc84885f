#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_HasCode.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

#include <initializer_list>

namespace zelk {
namespace internal {

WSHARED_API bool is_native_callable(Any const& value);

/// Gives the language object of native code, which native callables report as the language of theirs.
using native_language_function = Any (*)();
/// Set once, as the languages are registered; until then the language is None.
WSHARED_API void set_native_language(native_language_function language) noexcept;

} // namespace internal

/// A function of native code.
class WSHARED_API CppCallable_Generic : public virtual I_Callable_Generic,
                                        public virtual I_Cloneable,
                                        public virtual I_HasCode,
                                        public virtual I_HasDoc,
                                        public virtual I_HasName,
                                        public virtual I_Immutable,
                                        public virtual I_RuntimeOnly {
    ZELK_GENERIC_HANDLE(CppCallable_Generic, .test = internal::is_native_callable, .fits = internal::result_fits)

    static inline constinit meta_property<List<Any>> const $$parameterDefaults{"parameterDefaults"};

    /// A callable that answers `value`, whatever its arguments.
    static CppCallable_Generic fromValue(Any value);

    /// Empty when none was given.
    String name() const;
    void rename(String const& name) const;
    String doc() const;
    CppCallable_Generic const& setDoc(String const& doc) const;
    String code() const;
    CppCallable_Generic const& setCode(String const& code) const;

    /// A copy.
    HashMap<String, Any> annotations() const;
    Option<Any> annotationValue(String const& name) const;
    bool hasAnnotation(String const& name) const;
    void removeAnnotation(String const& name) const;
    /// An empty name is ignored.
    void setAnnotation(String const& name, Any const& value) const;

    /// A copy of the values of the last parameters.
    List<Any> parameterDefaults() const;
    /// Neither their count nor their types are compared with the parameters. A stored Signature is replaced by a
    /// copy with these defaults; one handed out earlier does not change.
    void setParameterDefaults(I_Iterable<Any> const& values) const;
    void setParameterDefaults(std::initializer_list<Any> values) const;

    /// The Signature as it is, or a copy with the callable's defaults when it has some.
    void setSignature(Signature const& signature) const;
    /// A text, which is read when the signature is first asked for.
    void setSignature(String const& text) const;
};

template <class R>
class CppCallable : public virtual I_Callable<R>, public CppCallable_Generic {
    ZELK_TYPED_HANDLE(CppCallable, CppCallable_Generic, R)
};

} // namespace zelk
