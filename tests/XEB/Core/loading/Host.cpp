// A host that starts the foundation in the mode "kernel" or "client" and prints the file name of the library that
// filled the slots, then whether the report library loads.

#include "XEB/publ/Core/Loader.h"
#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Core/String.h"

#include <filesystem>
#include <iostream>

#include <dlfcn.h>

int main(int argc, char** argv)
{
    xeb::Init_BrindorDlls(argc > 1 && std::string_view(argv[1]) == "client");

    Dl_info provider;
    if (dladdr(reinterpret_cast<void*>(xeb::pwu_strlen), &provider))
        std::cout << xeb::String(std::filesystem::path(provider.dli_fname).filename().c_str()).bytes();
    else
        std::cout << "none";

    if (xeb::LoadWProjectDll())
        std::cout << " and reports";
}
