#pragma once

/*
 * The C interface of the object system.
 *
 * A handle is the address of a zelk object; NULL stands for none. Handles passed in are borrowed: the caller keeps its
 * reference, and the library takes one of its own where it keeps a value. Every handle returned is a new reference
 * that the caller releases with Zelk_DecRef, unless the function says it is borrowed.
 *
 * A failing call stores an Error in the calling thread's error slot and returns 0, 0.0, false or NULL. A successful
 * call leaves the slot as it is, so a caller that tests the slot after a call empties it before. The slot of a
 * thread is released when the thread ends. No exception leaves a function of this interface.
 *
 * Text is UTF-8 for char, UTF-16 for char16_t, and UTF-32 for wchar_t, whose lengths count wchar_t units.
 */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
#define ZELK_C_NOEXCEPT noexcept
extern "C" {
#else
#define ZELK_C_NOEXCEPT
#endif

#define ZELK_C_API __attribute__((visibility("default")))

typedef struct _zelk_object _zelk_object;

/* References. None of these fails or touches the error slot. */

ZELK_C_API void Zelk_IncRef(_zelk_object* h) ZELK_C_NOEXCEPT;
/* Releases the object when that was its last reference. */
ZELK_C_API void Zelk_DecRef(_zelk_object* h) ZELK_C_NOEXCEPT;
/* h itself, with one more reference for the caller. */
ZELK_C_API _zelk_object* Zelk_NewRef(_zelk_object* h) ZELK_C_NOEXCEPT;

/* The shared constants, borrowed. Zelk_NONE is NULL. */

ZELK_C_API _zelk_object* Zelk_TRUE(void) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_FALSE(void) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_UNDEFINED(void) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_NONE(void) ZELK_C_NOEXCEPT;

/* Errors and the error slot. */

/* A new Error with that message (NULL is the empty text); the slot is not touched. */
ZELK_C_API _zelk_object* Zelk_Error_New(char const* message) ZELK_C_NOEXCEPT;
/* Whether h is an Error; a lazy value is evaluated for it. */
ZELK_C_API bool Zelk_Error_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_Error_Message(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_Error_Stack(_zelk_object* h) ZELK_C_NOEXCEPT;
/* The Error in the slot, borrowed and valid until the slot changes; NULL when it is empty. */
ZELK_C_API _zelk_object* Zelk_Error_Occurred(void) ZELK_C_NOEXCEPT;
/* The Error in the slot, which is emptied: the caller owns the reference. */
ZELK_C_API _zelk_object* Zelk_Error_Occurred_Take(void) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_Error_Clear(void) ZELK_C_NOEXCEPT;

/* Kind tests. They never touch the slot; a lazy value is evaluated and a weak reference resolved. */

ZELK_C_API bool Zelk_Boolean_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_Integer_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_Float_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_String_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_ByteArray_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_Class_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
/* True for NULL. */
ZELK_C_API bool Zelk_None_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_Undefined_Check(_zelk_object* h) ZELK_C_NOEXCEPT;

/* Making values. Each returns a new reference and never touches the slot. Empty text gives the shared empty string;
 * a negative length counts as 0. */

ZELK_C_API _zelk_object* Zelk_Integer_New(int64_t value) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_Float_New(double value) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_String_New_Utf8(char const* text) ZELK_C_NOEXCEPT;
/* Exactly len bytes, NUL bytes included. */
ZELK_C_API _zelk_object* Zelk_String_New_Utf8_Len(char const* text, int len) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_String_New_Utf16(char16_t const* text) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_String_New_Utf16_Len(char16_t const* text, int len) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_String_New_WideString(wchar_t const* text) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_String_New_WideString_Len(wchar_t const* text, int len) ZELK_C_NOEXCEPT;
/* A copy of len bytes of data; with NULL data, len zero bytes. */
ZELK_C_API _zelk_object* Zelk_ByteArray_New(uint8_t const* data, int len) ZELK_C_NOEXCEPT;
/* A byte array over data itself, which the caller keeps alive and unchanged for the object's life; NULL data gives
 * the empty array. */
ZELK_C_API _zelk_object* Zelk_ByteArray_NewStatic(uint8_t const* data, int len) ZELK_C_NOEXCEPT;

/* Reading values. An Error passed in goes into the slot; a value that does not convert stores an Error of its own.
 * Nothing is written through len then. Pointers belong to the object read, or, for a lazy value or a weak
 * reference, to what it stood for, which the thread keeps alive until its next such read. */

/* Every value converts: this is its truth. */
ZELK_C_API bool Zelk_Boolean_Value(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API int64_t Zelk_Integer_Value(_zelk_object* h) ZELK_C_NOEXCEPT;
ZELK_C_API double Zelk_Float_Value(_zelk_object* h) ZELK_C_NOEXCEPT;
/* NUL-terminated; len receives the bytes without the NUL. */
ZELK_C_API char const* Zelk_String_Value_Utf8(_zelk_object* h, uint32_t* len) ZELK_C_NOEXCEPT;
/* len receives the code units, which need not be followed by a NUL. */
ZELK_C_API char16_t const* Zelk_String_Value_Utf16(_zelk_object* h, uint32_t* len) ZELK_C_NOEXCEPT;
/* A new NUL-terminated copy on the C heap, which Zelk_FreeWideString frees; len receives the units without the NUL.
 */
ZELK_C_API wchar_t* Zelk_String_ToWideString(_zelk_object* h, uint32_t* len) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_FreeWideString(wchar_t* text) ZELK_C_NOEXCEPT;
ZELK_C_API uint8_t const* Zelk_ByteArray_Data(_zelk_object* h, uint32_t* len) ZELK_C_NOEXCEPT;

/* Fields and properties by name (UTF-8; NULL is the empty name). The untyped reads return a failure as an Error value
 * and leave the slot alone; the typed reads go through the readers above. Every write ends by storing the Error of
 * its outcome in the slot, which a successful write therefore empties. */

ZELK_C_API _zelk_object* Zelk_GetFieldValue(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_GetPropertyValue(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_GetFieldValue_Bool(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_GetPropertyValue_Bool(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
ZELK_C_API int64_t Zelk_GetFieldValue_Int64(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
ZELK_C_API int64_t Zelk_GetPropertyValue_Int64(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
ZELK_C_API double Zelk_GetFieldValue_Double(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
ZELK_C_API double Zelk_GetPropertyValue_Double(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;

ZELK_C_API void Zelk_SetFieldValue(_zelk_object* object, char const* name, _zelk_object* value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue(_zelk_object* object, char const* name, _zelk_object* value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetFieldValue_Bool(_zelk_object* object, char const* name, bool value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_Bool(_zelk_object* object, char const* name, bool value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetFieldValue_Int64(_zelk_object* object, char const* name, int64_t value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_Int64(_zelk_object* object, char const* name, int64_t value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetFieldValue_Double(_zelk_object* object, char const* name, double value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_Double(_zelk_object* object, char const* name, double value) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetFieldValue_Utf8(_zelk_object* object, char const* name, char const* text) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_Utf8(_zelk_object* object, char const* name, char const* text) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetFieldValue_Utf8_Len(_zelk_object* object, char const* name, char const* text,
                                            int len) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_Utf8_Len(_zelk_object* object, char const* name, char const* text,
                                               int len) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetFieldValue_Utf16(_zelk_object* object, char const* name, char16_t const* text) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_Utf16(_zelk_object* object, char const* name,
                                            char16_t const* text) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetFieldValue_Utf16_Len(_zelk_object* object, char const* name, char16_t const* text,
                                             int len) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_Utf16_Len(_zelk_object* object, char const* name, char16_t const* text,
                                                int len) ZELK_C_NOEXCEPT;
/* A copy of len bytes; NULL data stores the empty byte array. */
ZELK_C_API void Zelk_SetFieldValue_ByteArray(_zelk_object* object, char const* name, uint8_t const* data,
                                             int len) ZELK_C_NOEXCEPT;
ZELK_C_API void Zelk_SetPropertyValue_ByteArray(_zelk_object* object, char const* name, uint8_t const* data,
                                                int len) ZELK_C_NOEXCEPT;

/* Lists, tuples and sequences. Indexes count from the end when negative. */

ZELK_C_API _zelk_object* Zelk_List_New(void) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_List_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
/* NULL when the item was appended; else an Error, a new reference, which is stored in the slot only when list is an
 * Error or no list. */
ZELK_C_API _zelk_object* Zelk_List_Append(_zelk_object* list, _zelk_object* item) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_Tuple_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
/* The shared callable that makes a tuple of the items of an iterable, borrowed. */
ZELK_C_API _zelk_object* Zelk_Tuple_Factory(void) ZELK_C_NOEXCEPT;
/* 0 on failure, with the Error in the slot. */
ZELK_C_API int32_t Zelk_Sequence_Length(_zelk_object* seq) ZELK_C_NOEXCEPT;
/* The element, or the Error value of an index out of range, which the slot does not receive. An Error passed as seq
 * goes into the slot and is returned. */
ZELK_C_API _zelk_object* Zelk_Sequence_At(_zelk_object* seq, int index) ZELK_C_NOEXCEPT;
ZELK_C_API _zelk_object* Zelk_Sequence_AtOr(_zelk_object* seq, int index, _zelk_object* fallback) ZELK_C_NOEXCEPT;
/* These give false, 0 or 0.0 whenever the slot holds an Error afterwards, even one of an earlier call. */
ZELK_C_API bool Zelk_Sequence_At_Bool(_zelk_object* seq, int index) ZELK_C_NOEXCEPT;
ZELK_C_API int64_t Zelk_Sequence_At_Int64(_zelk_object* seq, int index) ZELK_C_NOEXCEPT;
ZELK_C_API double Zelk_Sequence_At_Double(_zelk_object* seq, int index) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_Sequence_AtOr_Bool(_zelk_object* seq, int index, bool fallback) ZELK_C_NOEXCEPT;
ZELK_C_API int64_t Zelk_Sequence_AtOr_Int64(_zelk_object* seq, int index, int64_t fallback) ZELK_C_NOEXCEPT;
ZELK_C_API double Zelk_Sequence_AtOr_Double(_zelk_object* seq, int index, double fallback) ZELK_C_NOEXCEPT;
/*
 * Unpacks the elements in order into pairs of a letter (an int) and a pointer, ended by the letter 0:
 *   'b' bool; 'c'/'C' int8_t; 't'/'T' int16_t; 'i'/'I'/'l'/'L' int32_t (never long); 'h'/'H' int64_t; 'f' float;
 *   'd' double; 'o' _zelk_object* (a new reference); 's' const char* (UTF-8); 'u' const char16_t* (UTF-16).
 * The texts are NUL-terminated and stay valid while their element lives, and at least until the thread's next bind.
 * Any other letter takes no pointer and no element. True when every element was bound and the counts agree; the
 * first failure leaves the later targets unwritten.
 */
ZELK_C_API bool Zelk_Sequence_Bind_Variadic(_zelk_object* seq, ...) ZELK_C_NOEXCEPT;

/* Calls. Zelk_Invoke and Zelk_InvokeWith end by storing the Error of their outcome in the slot, which a successful
 * call therefore empties; they return that Error too, and NULL for a result of none. */

/*
 * Calls a callable with the values of pairs of a letter (an int) and a value, ended by the letter 0:
 *   'b' an int, passed as an Integer; 'f' a double; 'i' an int64_t (a bare int is not one: cast it); 'o' a handle,
 *   NULL passing none; 's' UTF-8, 'u' UTF-16 and 'w' wchar_t text, NULL passing the empty text.
 * Any other letter takes no value. At most twelve arguments reach the callable.
 */
ZELK_C_API _zelk_object* Zelk_Invoke(_zelk_object* callable, int letter, ...) ZELK_C_NOEXCEPT;
/* Calls a callable with the elements of a sequence. */
ZELK_C_API _zelk_object* Zelk_InvokeWith(_zelk_object* callable, _zelk_object* arguments) ZELK_C_NOEXCEPT;
/* The shared callable that calls a method by name: (object, name, arguments...). Borrowed. */
ZELK_C_API _zelk_object* Zelk_Invoke_Method(void) ZELK_C_NOEXCEPT;
/* The method of that name bound to the object, a new reference; NULL when there is none. The slot is not touched. */
ZELK_C_API _zelk_object* Zelk_BoundMethod(_zelk_object* object, char const* name) ZELK_C_NOEXCEPT;
/* The function or class of a plain or dotted name, borrowed from the module or class that holds it; NULL when there
 * is none. The slot is not touched. */
ZELK_C_API _zelk_object* Zelk_FindFunction(char const* name) ZELK_C_NOEXCEPT;

/* Invokables: callables whose work a C function does. */

/* Receives all the arguments of a call in one borrowed pack, which the sequence functions read, and returns a new
 * reference or NULL for none; an Error returned is the call's failure. */
typedef _zelk_object* (*Zelk_Callback)(_zelk_object* arguments);

/* A new callable over the callback; one over NULL answers none. The slot is not touched. */
ZELK_C_API _zelk_object* Zelk_Invokable_New(Zelk_Callback callback) ZELK_C_NOEXCEPT;
/* Whether h can be called. The slot is not touched. */
ZELK_C_API bool Zelk_Invokable_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
/* The parameters that a callable declares; 0, with an Error in the slot, for what is not callable. */
ZELK_C_API int Zelk_Invokable_ParameterCount(_zelk_object* h) ZELK_C_NOEXCEPT;

/* Boxed native pointers, lazy values and weak references. */

/* Frees the pointer of a box; it receives the address of the stored pointer. */
typedef void (*Zelk_Deleter)(void* storedPointer);

/* A box of the pointer. With a deleter the box owns the pointer: the deleter runs once, when the last reference goes,
 * and the box cannot be copied. */
ZELK_C_API _zelk_object* Zelk_Boxed_New(void* pointer, Zelk_Deleter deleter) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_Boxed_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
/* The address of the stored pointer, which stays valid while the box lives. No lock is taken. */
ZELK_C_API void* Zelk_Boxed_Value(_zelk_object* h) ZELK_C_NOEXCEPT;
/* Whether h is a lazy value; it is not evaluated for it. */
ZELK_C_API bool Zelk_Lazy_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
/* The result, worked out now if need be; NULL, with the Error in the slot, when it fails. */
ZELK_C_API _zelk_object* Zelk_Lazy_Evaluate(_zelk_object* h) ZELK_C_NOEXCEPT;
/* Whether the lazy value holds its result already; nothing is evaluated. */
ZELK_C_API bool Zelk_Lazy_IsEvaluated(_zelk_object* h) ZELK_C_NOEXCEPT;
/* A weak reference to the target (to its target, for a weak reference); NULL gives one to nothing. */
ZELK_C_API _zelk_object* Zelk_WeakRef_New(_zelk_object* target) ZELK_C_NOEXCEPT;
ZELK_C_API bool Zelk_WeakRef_Check(_zelk_object* h) ZELK_C_NOEXCEPT;
/* The target while it lives, a new reference; NULL once it is gone, with the slot left as it was. */
ZELK_C_API _zelk_object* Zelk_WeakRef_Resolve(_zelk_object* h) ZELK_C_NOEXCEPT;

#ifdef __cplusplus
}
#endif
