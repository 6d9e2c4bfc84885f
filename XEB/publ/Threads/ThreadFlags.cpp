/*
 * Defines the per-thread flags, constant-initialized so that other static initializers can already
 * use them.
 */
#include "XEB/publ/Threads/ThreadFlags.h"

namespace xeb {

constinit TLS_SimpleType_Var<bool> gIsGlobalLockTaken;
constinit TLS_SimpleType_Var<bool> gIsThisDiagnoseMTThread;
constinit TLS_SimpleType_Var<bool> gIsThisWKernelThread;
constinit TLS_SimpleType_Var<bool> gIsThisWServerThread;

} // namespace xeb
