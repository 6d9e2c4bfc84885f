#pragma once

#include "zelk/classes/I_Language.h"
#include "zelk/collections/HashSet.h"

namespace zelk {

/// The language of native code. It evaluates nothing: it names C++ types and prints values as the C++ expressions that
/// make them. Every member is static and may be called from any thread.
class WSHARED_API CppLanguage : public virtual I_Language {
    ZELK_HANDLE(CppLanguage)

    /// The one instance, which native callables name as the language of their code.
    static CppLanguage const& instance();

    /// The C++ expression that makes `value`. A container met again inside itself prints as "/*recursive*/"; a
    /// computed value is waited for.
    static String toCode(Any const& value);
    /// The class named by a boxed class's parameter for a boxed type; otherwise the type's qualified name.
    /// Throws the Error met while reading a boxed class's parameter.
    static String nativeTypeName(Type const& type);
    /// The native name that the type, or its only class, carries under "@cppNativeName".
    static Option<String> builtInTypeName(Type const& type);
    /// The reserved words, in a frozen set.
    static HashSet<String> keywords();
};

} // namespace zelk
