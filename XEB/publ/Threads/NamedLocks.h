#pragma once

#include "XEB/publ/Threads/Thread_Mutex_Win.h"
#include "platform/Export.h"

/// The process-wide locks that this library and the kernel share. They are usable at any time,
/// also while the process starts and ends.
namespace xeb {

/// Take it through `StEngineLock`.
WSHARED_API Thread_Mutex_Win& GetGlobalEngineLock();

WSHARED_API Thread_Mutex_Win& GetNotificationCenterLock();
WSHARED_API Thread_Mutex_Win& GetDiagnoseMTLock();
WSHARED_API Thread_Mutex_Win& GetLocalizableLock();
WSHARED_API Thread_Mutex_Win& GetLogFolderCreationLock();
WSHARED_API Thread_Mutex_Win& GetLogTimeStampLock();
WSHARED_API Thread_Mutex_Win& GetReindexMTLock();
WSHARED_API Thread_Mutex_Win& GetReportsLogLock();
WSHARED_API Thread_Mutex_Win& GetTaskManagerLock();
WSHARED_API Thread_Mutex_Win& GetTunesLogLock();
WSHARED_API Thread_Mutex_Win& GetWarningLogLock();

} // namespace xeb
