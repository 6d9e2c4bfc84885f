"""A host written in Python: it drives the object system through its C interface with ctypes alone.

Run it with the path of libWShared.so: python3 python_host.py build/release/lib/libWShared.so
"""

import ctypes
import sys

lib = ctypes.CDLL(sys.argv[1])
H = ctypes.c_void_p
lib.Zelk_Error_Check.argtypes = (H,)
for name in ("Zelk_Error_Occurred", "Zelk_FindFunction", "Zelk_Invoke", "Zelk_Invoke_Method", "Zelk_GetPropertyValue", "Zelk_List_New",
             "Zelk_Integer_New", "Zelk_InvokeWith", "Zelk_Error_Occurred_Take", "Zelk_Error_Message"):
    getattr(lib, name).restype = H
lib.Zelk_FindFunction.argtypes = (ctypes.c_char_p,)
lib.Zelk_GetPropertyValue.argtypes = (H, ctypes.c_char_p)
lib.Zelk_Integer_New.argtypes = (ctypes.c_int64,)
lib.Zelk_Integer_Value.argtypes = (H,)
lib.Zelk_Integer_Value.restype = ctypes.c_int64
lib.Zelk_List_Append.argtypes = (H, H)
lib.Zelk_List_Append.restype = H
lib.Zelk_InvokeWith.argtypes = (H, H)
lib.Zelk_Error_Message.argtypes = (H,)
lib.Zelk_String_Value_Utf8.argtypes = (H, H)
lib.Zelk_String_Value_Utf8.restype = ctypes.c_char_p
lib.Zelk_DecRef.argtypes = (H,)


def letter(text):
    return ctypes.c_int(ord(text))


def text(handle):
    """The UTF-8 text of a String handle, which is then released."""
    value = lib.Zelk_String_Value_Utf8(handle, None).decode()
    lib.Zelk_DecRef(handle)
    return value


assert lib.zelk_init()

# A list of integers, and the builtin that displays any value.
numbers = H(lib.Zelk_List_New())
for number in (3, 1, 2):
    item = H(lib.Zelk_Integer_New(number))
    lib.Zelk_DecRef(H(lib.Zelk_List_Append(numbers, item)))
    lib.Zelk_DecRef(item)
display = H(lib.Zelk_FindFunction(b"zelk.display"))
print("list:", text(H(lib.Zelk_Invoke(display, letter("o"), numbers, 0))))

# A method called by name, with its arguments in a list.
method = H(lib.Zelk_Invoke_Method())
length = H(lib.Zelk_GetPropertyValue(numbers, b"__length__"))
print("length:", lib.Zelk_Integer_Value(length))
ordered = H(lib.Zelk_Invoke(method, letter("o"), numbers, letter("s"), ctypes.c_char_p(b"collectSorted"), 0))
assert not lib.Zelk_Error_Check(ordered)
print("sorted:", text(H(lib.Zelk_Invoke(display, letter("o"), ordered, 0))))

# A call that fails answers its Error, which the thread's error slot holds too.
error = H(lib.Zelk_Invoke(method, letter("o"), numbers, letter("s"), ctypes.c_char_p(b"no_such_method"), 0))
assert lib.Zelk_Error_Check(error) and lib.Zelk_Error_Occurred()
print("a missing method:", text(H(lib.Zelk_Error_Message(error))))
lib.Zelk_Error_Clear()

for handle in (error, ordered, length, numbers):
    lib.Zelk_DecRef(handle)
