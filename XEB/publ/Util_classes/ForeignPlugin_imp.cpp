#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"

#include <utility>

namespace xeb {

ForeignPlugin_imp::~ForeignPlugin_imp()
{
    if (m_backRef)
        *std::exchange(m_backRef, nullptr) = nullptr;
    try {
        if (m_finalizer)
            m_finalizer(this);
    } catch (...) {
        // Nothing may stop the destruction.
    }
}

} // namespace xeb
