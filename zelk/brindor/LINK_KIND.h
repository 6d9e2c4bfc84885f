#pragma once

#include "XEB/publ/Core/Enums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Kind of a Link object.
class WSHARED_API LINK_KIND : public enum_handle<LINK_KIND> {
    ZELK_ENUM(LINK_KIND, ObjectPtr, ObjectsPtr, BinaryRelation, RdbRelation, PredicateRelation, BinaryWithOrderRelation)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::LINK_KIND, xeb::ELinkKind, BinaryWithOrderRelation, kBinaryWithOrderLink);
