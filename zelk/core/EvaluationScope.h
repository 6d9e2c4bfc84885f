#pragma once

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/collections/I_MutableMap.h"

#include <initializer_list>
#include <utility>

namespace zelk {

/// What goes with a request to evaluate, check or complete code in another language: the local and global variables
/// that the code sees, the map that receives its local variables afterwards, the object that it sees as `self`, and
/// the class of the global object that completion starts from. The library only carries it to the language.
///
/// Every handle on one scope sees a change made through another. Each part is read and replaced under the scope's
/// lock, so threads may share a scope; nothing orders the changes of two parts.
class WSHARED_API EvaluationScope : public virtual I_Cloneable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(EvaluationScope)

    using Variables = Option<I_Map<String, Any>>;
    using OutVariables = Option<I_MutableMap<String, Any>>;

    static inline constinit meta_field<Variables> const $_locals{"_locals", 0};
    static inline constinit meta_field<Variables> const $_globals{"_globals", 1};
    static inline constinit meta_field<Option<Class_Generic>> const $_global_object_class{"_global_object_class", 2};
    static inline constinit meta_field<OutVariables> const $_out_locals{"_out_locals", 3};
    static inline constinit meta_field<Any> const $_self{"_self", 4};
    static inline constinit meta_property<Option<EvaluationScope>> const $$currentScope{"currentScope"};
    static inline constinit meta_property<Variables> const $$locals{"locals"};
    static inline constinit meta_property<Variables> const $$globals{"globals"};
    static inline constinit meta_property<Option<Class_Generic>> const $$globalObjectClass{"globalObjectClass"};
    static inline constinit meta_property<OutVariables> const $$outLocals{"outLocals"};
    static inline constinit meta_property<Any> const $$self{"self"};

    /// A scope whose every part is None.
    EvaluationScope();
    explicit EvaluationScope(I_Map<String, Any> const& locals);
    EvaluationScope(I_Map<String, Any> const& locals, I_Map<String, Any> const& globals);
    EvaluationScope(I_Map<String, Any> const& locals, I_Map<String, Any> const& globals,
                    I_MutableMap<String, Any> const& outLocals);
    /// Locals in a new map. Of a name that repeats, the first value counts.
    EvaluationScope(std::initializer_list<std::pair<String, Any>> locals);
    /// Locals in a new map with one variable.
    EvaluationScope(String const& name, Any const& value);

    Variables locals() const;
    Variables globals() const;
    OutVariables outLocals() const;
    Option<Class_Generic> globalObjectClass() const;
    Any self() const;

    void setLocals(I_Map<String, Any> const& locals) const;
    void setGlobals(I_Map<String, Any> const& globals) const;
    void setOutLocals(I_MutableMap<String, Any> const& outLocals) const;
    void setGlobalObjectClass(Option<Class_Generic> const& type) const;
    void setSelf(Any const& self) const;
    void resetLocals() const;
    void resetGlobals() const;
    void resetGlobalObjectClass() const;

    /// A new scope with the same `self` and global object class, and new hash maps with the pairs of each of the
    /// three maps, so that writing into the copy reaches no map of this scope. Throws the Error of a map that cannot
    /// be read.
    EvaluationScope clone() const;

    // The current scope of the calling thread: a default for requests that bring none. It starts as None, holds the
    // very scope that was set, and is released when the thread ends. There is no stack: to nest, set the old one back.

    static Option<EvaluationScope> currentScope();
    static void setCurrentScope(EvaluationScope const& scope);
    static void resetCurrentScope();
};

} // namespace zelk
