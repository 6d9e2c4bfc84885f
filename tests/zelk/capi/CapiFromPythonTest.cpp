#include "platform/Sanitizers.h"
#include "tests/support/ChildProcess.h"
#include "tests/zelk/support/testing.h"

#include "zelk/capi/zelk_c.h"

#include <dlfcn.h>

#include <string>
#include <vector>

#if WSHARED_ADDRESS_SANITIZER
extern "C" void __asan_init();
#endif

namespace zelk {
namespace {

/// Loads the library into Python and drives it through ctypes alone.
constexpr char const* SCRIPT = R"(
import ctypes, sys
lib = ctypes.CDLL(sys.argv[1])
H = ctypes.c_void_p
for name in ("Zelk_FindFunction", "Zelk_Invoke", "Zelk_Invokable_New", "Zelk_BoundMethod", "Zelk_Sequence_At",
             "Zelk_GetPropertyValue", "Zelk_Invoke_Method", "Zelk_Error_Occurred"):
    getattr(lib, name).restype = H
lib.Zelk_String_Value_Utf8.restype = ctypes.c_char_p
lib.Zelk_String_Value_Utf8.argtypes = (H, H)
lib.Zelk_GetPropertyValue.argtypes = (H, ctypes.c_char_p)
lib.Zelk_SetFieldValue_Utf8.argtypes = (H, ctypes.c_char_p, ctypes.c_char_p)
lib.Zelk_Sequence_At.argtypes = (H, ctypes.c_int)
lib.Zelk_DecRef.argtypes = (H,)
assert lib.zelk_init()

def letter(text):
    return ctypes.c_int(ord(text))

def text(handle):
    return lib.Zelk_String_Value_Utf8(handle, None).decode()

logger_class = H(lib.Zelk_FindFunction(b"Logger"))
assert logger_class.value == lib.Zelk_FindFunction(b"zelk.Logger")
assert lib.Zelk_FindFunction(b"Logger.info")
logger = H(lib.Zelk_Invoke(logger_class, letter("s"), ctypes.c_char_p(b"python"), 0))
assert not lib.Zelk_Error_Occurred()

heard = []
@ctypes.CFUNCTYPE(H, H)
def on_record(arguments):
    record = H(lib.Zelk_Sequence_At(arguments, 0))
    message = H(lib.Zelk_GetPropertyValue(record, b"message"))
    heard.append(text(message))
    lib.Zelk_DecRef(message)
    lib.Zelk_DecRef(record)
    return None

handler = H(lib.Zelk_Invokable_New(on_record))
lib.Zelk_DecRef(H(lib.Zelk_Invoke(H(lib.Zelk_Invoke_Method()), letter("o"), logger, letter("s"),
                                  ctypes.c_char_p(b"warning"), letter("s"), ctypes.c_char_p(b"hello"), 0)))
records = H(lib.Zelk_GetPropertyValue(logger, b"records"))
record = H(lib.Zelk_Sequence_At(records, 0))
lib.Zelk_DecRef(H(lib.Zelk_Invoke(handler, letter("o"), record, 0)))
assert not lib.Zelk_Error_Occurred()
lib.Zelk_SetFieldValue_Utf8(logger, b"_name", b"renamed")
name = H(lib.Zelk_GetPropertyValue(logger, b"name"))
print(",".join(heard), text(name))
for handle in (name, record, records, handler, logger):
    lib.Zelk_DecRef(handle)
)";

std::string library_path()
{
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&Zelk_IncRef), &info);
    return info.dli_fname;
}

/// The command that starts Python. Under the address sanitizer its runtime must come first in a process that loads
/// our library, so it is preloaded; what Python leaves allocated at its exit is none of ours.
std::vector<std::string> python_command()
{
    std::vector<std::string> command;
#if WSHARED_ADDRESS_SANITIZER
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&__asan_init), &info);
    command = {"env", std::string("LD_PRELOAD=") + info.dli_fname, "ASAN_OPTIONS=detect_leaks=0"};
#endif
    command.push_back(::test::python());
    return command;
}

TEST(CInterfaceFromPython, FindsConstructsCallsAndIsCalledBack)
{
    std::vector<std::string> command = python_command();
    command.insert(command.end(), {"-c", SCRIPT, library_path()});
    ::test::ChildProcess python(std::move(command));
    EXPECT_EQ(python.finish(), "hello renamed\n");
}

} // namespace
} // namespace zelk
