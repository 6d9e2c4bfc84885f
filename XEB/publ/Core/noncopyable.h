#pragma once

#include "platform/Export.h"

namespace xeb {

/// A base for classes whose objects can be neither copied nor assigned.
class WSHARED_API noncopyable {
public:
    noncopyable(noncopyable const&) = delete;
    noncopyable& operator=(noncopyable const&) = delete;
    virtual ~noncopyable() = default;

protected:
    noncopyable() = default;
};

} // namespace xeb
