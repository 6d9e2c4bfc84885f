#include "platform/SharedLibrary.h"

#include "platform/FileSystem.h"

#include <climits>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <link.h>

namespace platform {
namespace {

std::string fileNameOf(std::string_view name)
{
    constexpr std::string_view kPortableSuffix = ".dll";
    if (name.ends_with(kPortableSuffix))
        name.remove_suffix(kPortableSuffix.size());
    return "lib" + std::string(name) + ".so";
}

/// The folder of the binary that holds this code. The dynamic linker made it absolute when it loaded the binary, so a
/// later change of the working folder does not move it.
std::filesystem::path ownFolder()
{
    Dl_info info;
    void* entry = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(&ownFolder), &info, &entry, RTLD_DL_LINKMAP))
        return programFolder();

    bool const isProgram = static_cast<link_map*>(entry)->l_name[0] == '\0';
    char folder[PATH_MAX];
    if (isProgram || dlinfo(entry, RTLD_DI_ORIGIN, folder) != 0)
        return programFolder();
    return folder;
}

} // namespace

std::optional<SharedLibrary> SharedLibrary::load(std::string_view name)
{
    std::string const file = fileNameOf(name);
    for (std::string const& candidate : {(ownFolder() / file).string(), file}) {
        if (void* const handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
            return SharedLibrary(handle);
    }
    return std::nullopt;
}

void* SharedLibrary::findSymbol(char const* name) const
{
    return dlsym(m_handle, name);
}

} // namespace platform
