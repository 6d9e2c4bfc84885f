#pragma once

#include "zelk/callables/Signature.h"
#include "zelk/classes/I_Signal.h"
#include "zelk/collections/List.h"

namespace zelk {

/// A callback with several slots. Calling a signal calls each connected slot in the order of connection, with as many
/// of the arguments as the slot takes, and drops what the slots answer: a failing slot does not stop the others.
///
/// A signal made with a signature connects only the slots that match it. The slots are called from a copy of the slot
/// list taken when the call begins, with no lock held, so a slot may emit, connect or disconnect; what it changes
/// holds from the next call. The members act on the shared object, and each change of the slot list is made under
/// that list's own lock.
class WSHARED_API Signal : public virtual I_Signal {
    ZELK_HANDLE(Signal)

    static inline constinit meta_field<Option<Signature>> const $_signature{"_signature"};
    static inline constinit meta_field<List<I_Callable<None>>> const $_slots{"_slots"};
    static inline constinit meta_property<List<I_Callable<None>> const> const $$connectedSlots{"connectedSlots"};
    static inline constinit meta_method<None> const $swap{"swap"};

    /// A signal without a signature, which connects any slot.
    Signal();
    explicit Signal(Signature const& signature);

    /// Appends the slot and answers None. A slot that does not match the signature gives the Error "The slot doesn't
    /// match to the signal's signature.", and a slot list that cannot be read or changed gives its Error; in both
    /// cases nothing is connected.
    Result<None> connect(I_Callable<None> const& slot) const;
    /// Connects a slot without parameters that calls the method `method` of `target`, which it keeps alive. Only that
    /// slot object disconnects it: see `connectedSlots`.
    Result<None> connect(Any const& target, meta_method<None> const& method) const;
    /// A new list of the connected slots, in order; changing it changes nothing here.
    List<I_Callable<None>> connectedSlots() const noexcept;
    /// Removes one connection of the slot: the first that is that object, or that its `is_same` takes for it. Whether
    /// there was one.
    bool disconnect(I_Callable<None> const& slot) const noexcept;
    void disconnectAll() const noexcept;
    /// Exchanges the slots of the two signals; each keeps its own list object. Throws the Error of a slot list that
    /// cannot be read or that refuses the exchange. A signal swapped with itself stays as it is.
    void swap(Signal const& other) const;
};

} // namespace zelk
