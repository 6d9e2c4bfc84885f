#pragma once

#include "XEB/publ/Core/I_Unknown.h"

// The kernel's interfaces of which the foundation calls nothing. They are declared here so that the sibling libraries
// and the host share their names; the library that implements one extends it with its operations.

namespace xeb {

class WSHARED_API I_Connectable : public I_Unknown {};
class WSHARED_API I_Encryptable : public I_Unknown {};
class WSHARED_API I_NotificationCenter : public I_Unknown {};

class WSHARED_API I_FldApproximate : public I_Unknown {};
class WSHARED_API I_FldArray : public I_Unknown {};
class WSHARED_API I_FldObjectPtr : public I_Unknown {};
class WSHARED_API I_FldObjectsPtr : public I_Unknown {};
class WSHARED_API I_FldString : public I_Unknown {};
class WSHARED_API I_FldVariant : public I_Unknown {};

class WSHARED_API I_KeyValue_ForLink : public I_Unknown {};
class WSHARED_API I_KeyValue_ForTable : public I_Unknown {};

class WSHARED_API I_Link2 : public I_Unknown {};
class WSHARED_API I_Link2_WithOrder : public I_Unknown {};
class WSHARED_API I_LinkOnValues : public I_Unknown {};

class WSHARED_API I_TaskManager : public I_Unknown {};
class WSHARED_API I_TaskStatistic : public I_Unknown {};
class WSHARED_API I_Task_MT : public I_Unknown {};

class WSHARED_API I_Type_Collection : public I_Unknown {};
class WSHARED_API I_Type_Composite : public I_Unknown {};

} // namespace xeb
