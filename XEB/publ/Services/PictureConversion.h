#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace platform {
class Bitmap;
}

// Conversions between the forms of a picture, in memory and on any thread.
//
// Every block that is handed out comes from `malloc`, and the caller releases it with `free` or `FreeStringA`.
// A call that throws leaves its results untouched. Dimensions that are not positive, whose byte count overflows, or
// that a Mac PICT cannot hold (8191 by 32767) always throw `xPictureError` with `kPictureConversion`.
//
// A DIB is a pointer to a packed device-independent bitmap, trusted to be as long as its header says. A JPEG's quality
// runs from 0 to 100. A TIFF's compression is the value of its Compression tag; 0 and 50 also mean none.

namespace xeb {

// From a BMP, JPEG, TIFF, PNG or Mac PICT file. Failures throw `xPictureError`: `kUnsupportedPicture` for an unknown
// format, else `kPictureConversion`.

WSHARED_API void* ConvertAny2DIB(void const* data, uint32_t size, uint32_t& outSize);
WSHARED_API char* ConvertAny2JPEG(void const* data, uint32_t size, uint16_t quality, uint32_t& outSize);
WSHARED_API char* ConvertAny2TIFF(void const* data, uint32_t size, uint32_t& outSize);

/// Null when there is no memory for the result.
WSHARED_API char* ConvertAny2PICT(void const* data, uint32_t size, uint32_t& outSize);

WSHARED_API char* ConvertPICT2BMP(void const* data, uint32_t size, uint32_t& outSize);

/// Gives pixels of alpha, red, green and blue bytes, top row first, and so a depth of 32.
WSHARED_API bool CreatePixMapFromMemory(void const* data, uint32_t size, char*& outPixels, int32_t& outWidth,
                                        int32_t& outHeight, int32_t& outDepth);

/// Takes the formats of `GetPictureType`, also behind a 24-byte prefix or 242 bytes into a PICT that wraps them.
/// Null, and no exception, when the data cannot be decoded.
WSHARED_API void* ConvertAny2DIB(void const* data, uint32_t size);

// From a DIB. Other failures pass as `platform::PictureError`.

WSHARED_API char* ConvertDIB2BMP(void const* dib, uint32_t& outSize);
WSHARED_API bool ConvertDIB2JPEG(void const* dib, uint16_t quality, char*& outData, uint32_t& outSize);
WSHARED_API bool ConvertDIB2TIFF(void const* dib, uint16_t compression, char*& outData, uint32_t& outSize);

/// Makes a new block when `outData` is null; otherwise writes into the caller's, whose capacity `outSize` gives.
/// False, with nothing changed, for a null DIB or a block that is too small.
WSHARED_API bool ConvertDIB2PICT(void const* dib, char*& outData, uint32_t& outSize);

/// The length written, or 0 when the PICT does not fit.
WSHARED_API uint32_t CreateMacPictFromDIB(void const* dib, void* buffer, uint32_t capacity);

// From a bitmap of the picture kit, whose `platform::PictureError` passes.

WSHARED_API void ConvertBmp2JPEG(platform::Bitmap const& bitmap, uint16_t quality, char*& outData, uint32_t& outSize);
WSHARED_API void ConvertBmp2TIFF(platform::Bitmap const& bitmap, uint16_t compression, char*& outData,
                                 uint32_t& outSize);

/// The length written, or 0 when the PICT does not fit.
WSHARED_API uint32_t CreateMacPictFromBmp(platform::Bitmap const& bitmap, void* buffer, uint32_t capacity);

// From pixels of blue, green, red and alpha bytes, top row first. `platform::PictureError` passes.

WSHARED_API bool ConvertRAW2BMP(void const* pixels, int32_t width, int32_t height, char*& outData, uint32_t& outSize);
WSHARED_API bool ConvertRAW2JPEG(void const* pixels, int32_t width, int32_t height, char*& outData, uint32_t& outSize);
WSHARED_API bool ConvertRAW2TIFF(void const* pixels, int32_t width, int32_t height, char*& outData, uint32_t& outSize);

/// From the pixels of `CreatePixMapFromMemory`, with its failures. A depth other than 32 is `kUnsupportedPicture`.
WSHARED_API bool ConvertPixMap2JPEG(void const* pixmap, int32_t width, int32_t height, int32_t depth, uint16_t quality,
                                    char*& outData, uint32_t& outSize);

} // namespace xeb
