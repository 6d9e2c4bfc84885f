#pragma once

#include "XEB/publ/Util_classes/I_ForeignPlugin.h"

namespace xeb {

/// `I_ForeignPlugin` without the counting. A wrapper belongs to one object, so a copy starts
/// without one and an assignment keeps the target's.
class WSHARED_API ForeignPlugin_imp : public I_ForeignPlugin {
public:
    ForeignPlugin_imp() = default;
    ForeignPlugin_imp(ForeignPlugin_imp const&) : I_ForeignPlugin() {}
    ForeignPlugin_imp& operator=(ForeignPlugin_imp const&) { return *this; }
    ~ForeignPlugin_imp() override;

    void* get_Xtra() const override { return m_xtra; }
    void put_Xtra(void* xtra) override { m_xtra = xtra; }
    void** get_BackRef() const override { return m_backRef; }
    void put_BackRef(void** backRef) override { m_backRef = backRef; }
    void put_Finalize(Finalizer finalizer) override { m_finalizer = finalizer; }

private:
    void** m_backRef = nullptr;
    void* m_xtra = nullptr;
    Finalizer m_finalizer = nullptr;
};

} // namespace xeb
