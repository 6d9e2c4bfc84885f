#pragma once

#include <optional>
#include <string_view>

namespace platform {

/// A loaded shared library. It stays loaded for the rest of the process.
class SharedLibrary {
public:
    /// Loads the library with the portable name "x.dll", which is the file "libx.so". It is sought beside this
    /// library, then on the system's search path, and never in the working folder.
    static std::optional<SharedLibrary> load(std::string_view name);

    /// The exported C function of that name, or null.
    template <class Function>
    Function* find(char const* name) const
    {
        return reinterpret_cast<Function*>(findSymbol(name));
    }

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}

    void* findSymbol(char const* name) const;

    void* m_handle;
};

} // namespace platform
