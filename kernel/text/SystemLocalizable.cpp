/*
 * Keeps one localizable for the whole process, built on first use, and gives each thread that asks
 * for its own a clone, made once and then found again in thread-local storage.
 */
#include "kernel/text/SystemLocalizable.h"

#include "XEB/publ/Threads/ThreadHooks.h"
#include "kernel/text/Localizable.h"

namespace kernel {

xeb::smart_ptr<xeb::I_Localizable> SharedLocalizable()
{
    // Never released: values keep plain pointers to it.
    static auto const* const shared = new xeb::smart_ptr<xeb::I_Localizable>(new Localizable);
    return *shared;
}

xeb::smart_ptr<xeb::I_Localizable> ExclusiveLocalizable()
{
    if (!xeb::tlsSysLocalizable.get())
        xeb::tlsSysLocalizable.put(SharedLocalizable()->Clone());
    return xeb::tlsSysLocalizable.get();
}

} // namespace kernel
