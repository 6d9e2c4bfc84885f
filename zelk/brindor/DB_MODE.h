#pragma once

#include "XEB/publ/Core/Enums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// How a database is split into files: description, data, BLOBs and indexes, joined where no underscore parts them.
class WSHARED_API DB_MODE : public enum_handle<DB_MODE> {
    ZELK_ENUM(DB_MODE, DscDatBlbInd = 1, Dsc_DatBlbInd, Dsc_DatBlb_Ind, Dsc_Dat_Blb_Ind, DscDatBlb_Ind, DscDat_Blb_Ind,
              DscDatInd_Blb, Dsc_DatInd_Blb)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::DB_MODE, xeb::DbMode, Dsc_DatInd_Blb, kDsc_DatInd_Blb);
