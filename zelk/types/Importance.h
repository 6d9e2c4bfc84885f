#pragma once

#include "zelk/types/enum_handle.h"

namespace zelk {

/// How prominently a class, a member or a module is to be shown. Any number between the levels is one too.
class WSHARED_API Importance : public enum_handle<Importance, I_OpenEnum> {
    ZELK_ENUM(Importance, DEPRECATED = 0, INTERNAL = 10, SECONDARY = 20, DEFAULT = 30, PRIMARY = 40, ESSENTIAL = 50)
};

} // namespace zelk
