/*
 * Converts pictures by decoding the input into a `Bitmap`, encoding that in the wanted format and
 * handing the encoder's block to the caller. Conversions from file data and from a pixmap turn
 * failures into `xPictureError`, apart from the `ConvertAny2DIB` overload that answers null; those
 * from a DIB or raw pixels translate only refused dimensions and let other errors pass. Results
 * are assigned after the steps that can throw, so a failed call leaves them as they were. The DIB
 * and raw-pixel functions largely share the bitmap-based encoders.
 */
#include "XEB/publ/Services/PictureConversion.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Services/PictType.h"
#include "platform/picture/AnyPicture.h"
#include "platform/picture/Bmp.h"
#include "platform/picture/Jpeg.h"
#include "platform/picture/Pict.h"
#include "platform/picture/PictureError.h"
#include "platform/picture/Tiff.h"

#include <cstring>

namespace xeb {

namespace {

using platform::Bitmap;
using platform::Bytes;
using platform::MemorySink;
using platform::PictureError;
using platform::Pixel;

constexpr int32_t kPixMapDepth = 32;
constexpr uint16_t kBestQuality = 100;
constexpr uint32_t kWrappedInPictOffset = 242;
constexpr uint32_t kPrefixedOffset = 24;

/// Runs `conversion`, and turns whatever it throws into `xPictureError`.
auto MappingFailures(auto const& conversion)
{
    try {
        return conversion();
    } catch (PictureError const& error) {
        if (error.code() == PictureError::Code::UnknownFormat || error.code() == PictureError::Code::UnsupportedFormat)
            throw xPictureError(ErrorCode::kUnsupportedPicture);
        // The kit's own text goes along here; the catch-all below has none to pass, and takes in
        // `std::bad_alloc` too.
        throw xPictureError(ErrorCode::kPictureConversion, error.what());
    } catch (...) {
        throw xPictureError(ErrorCode::kPictureConversion);
    }
}

/// Runs `conversion`, and turns only a refusal of its dimensions into `xPictureError`.
auto MappingBadDimensions(auto const& conversion)
{
    try {
        return conversion();
    } catch (PictureError const& error) {
        // Rethrows the same exception object, so callers still see the kit's own code and text.
        if (error.code() != PictureError::Code::BadDimensions)
            throw;
        throw xPictureError(ErrorCode::kPictureConversion, error.what());
    }
}

Bytes BytesOf(void const* data, uint32_t size)
{
    // A null pointer becomes an empty view whatever `size` says, so the format test sees no bytes.
    return {static_cast<uint8_t const*>(data), data ? size : 0};
}

PictType TypeOf(Bytes data)
{
    return GetPictureType(data.data(), static_cast<uint32_t>(data.size()));
}

/// The known picture that starts `offset` bytes into `data`, or else `data`.
Bytes Unwrapped(Bytes data, size_t offset)
{
    // `data` must be longer than `offset`, so that at least one byte is left to test; 24 bytes
    // with an offset of 24 come back whole.
    return data.size() > offset && TypeOf(data.subspan(offset)) != kPict_Unknown ? data.subspan(offset) : data;
}

Bitmap FromFile(void const* data, uint32_t size)
{
    return platform::decodePicture(BytesOf(data, size));
}

Bitmap FromDib(void const* dib)
{
    return MappingBadDimensions([&] { return platform::decodeDib(dib); });
}

Bitmap CopyOfPixels(void const* pixels, int32_t width, int32_t height)
{
    Bitmap bitmap(width, height, true);
    // The byte count comes from the new bitmap, so `pixels` must hold at least that many; making
    // the bitmap first refuses bad dimensions before a pixel is read.
    std::memcpy(bitmap.pixels().data(), pixels, bitmap.pixels().size_bytes());
    return bitmap;
}

Bitmap FromRaw(void const* pixels, int32_t width, int32_t height)
{
    return MappingBadDimensions([&] { return CopyOfPixels(pixels, width, height); });
}

MemorySink ToPict(Bitmap const& bitmap)
{
    return MappingBadDimensions([&] { return platform::encodePict(bitmap); });
}

/// Goes from the kit's byte order to a pixmap's, or back.
void ReversePixels(Bitmap& bitmap)
{
    // Swaps the four bytes end for end, so a second pass restores them: 10, 20, 30, 255 becomes
    // 255, 30, 20, 10.
    for (Pixel& pixel : bitmap.pixels())
        pixel = {pixel.alpha, pixel.red, pixel.green, pixel.blue};
}

char* HandOver(MemorySink sink, uint32_t& outSize)
{
    // The size is read before `release` gives the block up; from then on the caller owns it.
    outSize = sink.size();
    return reinterpret_cast<char*>(std::move(sink).release());
}

} // namespace

void* ConvertAny2DIB(void const* data, uint32_t size, uint32_t& outSize)
{
    return MappingFailures([&] { return HandOver(platform::encodeDib(FromFile(data, size)), outSize); });
}

char* ConvertAny2JPEG(void const* data, uint32_t size, uint16_t quality, uint32_t& outSize)
{
    return MappingFailures([&] { return HandOver(platform::encodeJpeg(FromFile(data, size), quality), outSize); });
}

char* ConvertAny2TIFF(void const* data, uint32_t size, uint32_t& outSize)
{
    return MappingFailures([&] { return HandOver(platform::encodeTiff(FromFile(data, size)), outSize); });
}

char* ConvertAny2PICT(void const* data, uint32_t size, uint32_t& outSize)
{
    return MappingFailures([&]() -> char* {
        Bitmap const bitmap = FromFile(data, size);
        // Only lack of memory while encoding gives null; during the decoding above it reaches
        // `MappingFailures` and becomes `xPictureError`.
        try {
            return HandOver(platform::encodePict(bitmap), outSize);
        } catch (std::bad_alloc const&) {
            return nullptr;
        }
    });
}

char* ConvertPICT2BMP(void const* data, uint32_t size, uint32_t& outSize)
{
    // Goes straight to the PICT decoder, without the choice of format that `decodePicture` makes.
    return MappingFailures(
        [&] { return HandOver(platform::encodeBmp(platform::decodePict(BytesOf(data, size))), outSize); });
}

bool CreatePixMapFromMemory(void const* data, uint32_t size, char*& outPixels, int32_t& outWidth, int32_t& outHeight,
                            int32_t& outDepth)
{
    Bitmap bitmap = MappingFailures([&] { return FromFile(data, size); });
    ReversePixels(bitmap);
    // The dimensions must be read before `release` gives the pixels away.
    outWidth = bitmap.width();
    outHeight = bitmap.height();
    outDepth = kPixMapDepth;
    outPixels = reinterpret_cast<char*>(std::move(bitmap).release());
    return true;
}

void* ConvertAny2DIB(void const* data, uint32_t size)
{
    // A recognised PICT may wrap another picture, and unrecognised data may have one behind a
    // prefix. When the place looked at shows no known format, `picture` stays as it was, so a
    // plain PICT is decoded as itself and unknown data gives null. Only one layer is removed.
    Bytes picture = BytesOf(data, size);
    if (PictType const type = TypeOf(picture); type == kPict_PICT)
        picture = Unwrapped(picture, kWrappedInPictOffset);
    else if (type == kPict_Unknown)
        picture = Unwrapped(picture, kPrefixedOffset);

    if (TypeOf(picture) == kPict_Unknown)
        return nullptr;
    try {
        return platform::encodeDib(platform::decodePicture(picture)).release();
    } catch (PictureError const&) {
        return nullptr;
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}

char* ConvertDIB2BMP(void const* dib, uint32_t& outSize)
{
    return HandOver(platform::encodeBmp(FromDib(dib)), outSize);
}

bool ConvertDIB2JPEG(void const* dib, uint16_t quality, char*& outData, uint32_t& outSize)
{
    ConvertBmp2JPEG(FromDib(dib), quality, outData, outSize);
    return true;
}

bool ConvertDIB2TIFF(void const* dib, uint16_t compression, char*& outData, uint32_t& outSize)
{
    ConvertBmp2TIFF(FromDib(dib), compression, outData, outSize);
    return true;
}

bool ConvertDIB2PICT(void const* dib, char*& outData, uint32_t& outSize)
{
    if (!dib)
        return false;
    if (!outData) {
        outData = HandOver(ToPict(FromDib(dib)), outSize);
        return true;
    }

    // Here `outSize` is the capacity on entry. With room for 1000 bytes and a PICT of 1200 the
    // answer is 0, and `outSize` is still 1000.
    uint32_t const length = CreateMacPictFromDIB(dib, outData, outSize);
    if (length == 0)
        return false;
    outSize = length;
    return true;
}

uint32_t CreateMacPictFromDIB(void const* dib, void* buffer, uint32_t capacity)
{
    return CreateMacPictFromBmp(FromDib(dib), buffer, capacity);
}

void ConvertBmp2JPEG(Bitmap const& bitmap, uint16_t quality, char*& outData, uint32_t& outSize)
{
    outData = HandOver(platform::encodeJpeg(bitmap, quality), outSize);
}

void ConvertBmp2TIFF(Bitmap const& bitmap, uint16_t compression, char*& outData, uint32_t& outSize)
{
    // Callers that treat the compression like a JPEG's quality pass one of these.
    bool const meansNone = compression == 0 || compression == 50;
    outData = HandOver(platform::encodeTiff(bitmap, meansNone ? platform::kTiffUncompressed : compression), outSize);
}

uint32_t CreateMacPictFromBmp(Bitmap const& bitmap, void* buffer, uint32_t capacity)
{
    // The whole PICT is built before its size is compared, so a buffer that is too small is not
    // written to; an exact fit is accepted.
    MemorySink const pict = ToPict(bitmap);
    if (pict.size() > capacity)
        return 0;
    std::memcpy(buffer, pict.bytes().data(), pict.size());
    return pict.size();
}

bool ConvertRAW2BMP(void const* pixels, int32_t width, int32_t height, char*& outData, uint32_t& outSize)
{
    outData = HandOver(platform::encodeBmp(FromRaw(pixels, width, height)), outSize);
    return true;
}

bool ConvertRAW2JPEG(void const* pixels, int32_t width, int32_t height, char*& outData, uint32_t& outSize)
{
    ConvertBmp2JPEG(FromRaw(pixels, width, height), kBestQuality, outData, outSize);
    return true;
}

bool ConvertRAW2TIFF(void const* pixels, int32_t width, int32_t height, char*& outData, uint32_t& outSize)
{
    ConvertBmp2TIFF(FromRaw(pixels, width, height), platform::kTiffUncompressed, outData, outSize);
    return true;
}

bool ConvertPixMap2JPEG(void const* pixmap, int32_t width, int32_t height, int32_t depth, uint16_t quality,
                        char*& outData, uint32_t& outSize)
{
    // Checked before any pixel is read, because the copy below assumes four bytes per pixel.
    if (depth != kPixMapDepth)
        throw xPictureError(ErrorCode::kUnsupportedPicture);

    MappingFailures([&] {
        // Works on a copy, so the caller's pixmap keeps its byte order.
        Bitmap bitmap = CopyOfPixels(pixmap, width, height);
        ReversePixels(bitmap);
        ConvertBmp2JPEG(bitmap, quality, outData, outSize);
    });
    return true;
}

} // namespace xeb
