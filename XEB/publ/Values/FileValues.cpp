/*
 * Loads a whole file into a binary, variable-length binary or picture value, or into hexadecimal
 * text. One template does the reading, and its type code selects the class of the value.
 */
#include "XEB/publ/Values/FileValues.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Storage/FileWin.h"
#include "XEB/publ/Storage/I_Disk_Location.h"
#include "XEB/publ/Util_classes/HexText.h"
#include "XEB/publ/Values/Value_Raw.h"

namespace xeb {
namespace {

template <uint32_t kCode>
smart_ptr<I_Value> LoadFile(smart_ptr<I_Disk_Location> const& location, uint64_t& size)
{
    // Releasing the file closes it, also when an exception passes.
    auto const file = make_smart<FileWin>();
    file->put_Location(location);
    file->Open();
    // Opening can succeed and still give only read access, which is reported as a file in use.
    if (file->get_IsReadOnly())
        throw xOSFileError(ErrorCode::kFileInUse, location->get_FileName().c_str());

    // Set before the value is made, so the caller has the file's length even if that step throws.
    size = file->get_Length();
    auto value = make_smart<Value_Raw_T<kCode>>(ValueBuffer::CheckedSize(size));
    // The value's length is what `Read` returns, not the length asked for. An empty file is not
    // read at all.
    if (size > 0)
        value->put_Length(file->Read(const_cast<char*>(value->begin()), 0, value->get_Allocated()));
    file->Close();
    return value;
}

} // namespace

smart_ptr<I_Value> Binary_FromFile_ToValue(smart_ptr<I_Disk_Location> const& location, uint64_t& size)
{
    return LoadFile<TypeCode::kFixedBinary>(location, size);
}

smart_ptr<I_Value> Varbinary_FromFile_ToValue(smart_ptr<I_Disk_Location> const& location, uint64_t& size)
{
    return LoadFile<TypeCode::kVarBinary>(location, size);
}

smart_ptr<I_Value> Picture_FromFile_ToValue(smart_ptr<I_Disk_Location> const& location, uint64_t& size)
{
    return LoadFile<TypeCode::kPicture>(location, size);
}

String Binary_FromFile_ToString(smart_ptr<I_Disk_Location> const& location)
{
    uint64_t size = 0;
    smart_ptr<I_Value> const value = Binary_FromFile_ToValue(location, size);
    // `value` owns the bytes and must stay alive until the text is built.
    return DataToHexString(reinterpret_cast<uint8_t const*>(value->begin()), value->get_ByteLength());
}

} // namespace xeb
