#include "kernel/text/SystemLocalizable.h"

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
    thread_local auto const own = SharedLocalizable()->Clone();
    return own;
}

} // namespace kernel
