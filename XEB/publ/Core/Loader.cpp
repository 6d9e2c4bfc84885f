#include "XEB/publ/Core/Loader.h"

#include "XEB/publ/Core/String.h"
#include "platform/SharedLibrary.h"

#include <cstring>

void (*gInitBackpointersKernelPtr)() = nullptr;
void (*gInitBackpointersClientPtr)() = nullptr;

namespace xeb {

void Init_BrindorDlls(bool client)
{
    if (client && String::sFactory)
        return;

    if (auto const hostEntry = client ? gInitBackpointersClientPtr : gInitBackpointersKernelPtr) {
        hostEntry();
        return;
    }

    auto library = client ? std::nullopt : platform::SharedLibrary::load(GetKernelDllName());
    if (!library)
        library = platform::SharedLibrary::load(GetClientDllName());
    if (!library)
        return;

    if (auto const entry = library->find<void()>("InitBackpointers"))
        entry();
}

bool LoadWProjectDll()
{
    return platform::SharedLibrary::load(GetReportDllName()).has_value();
}

char const* GetKernelDllName()
{
    return "wkernel_x64.dll";
}

char const* GetClientDllName()
{
    return "wclient_x64.dll";
}

char const* GetReportDllName()
{
    return "wreport_x64.dll";
}

void FindComponentsFolder(char* folder)
{
    static constexpr char kFolder[] = WSHARED_COMPONENTS_FOLDER "/";
    static_assert(sizeof kFolder <= kComponentsFolderCapacity, "WSHARED_COMPONENTS_FOLDER is too long.");
    std::memcpy(folder, kFolder, sizeof kFolder);
}

} // namespace xeb
