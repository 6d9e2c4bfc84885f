/*
 * Splits a database name into base and extension and builds the file names from extensions held by
 * the process-wide `ResourceManager`. A project name first changes that shared state, so that the
 * ordinary lookup recognizes its extension.
 */
#include "XEB/publ/Util_classes/DbFileNames.h"

#include "XEB/publ/Util_classes/ResourceManager.h"
#include "XEB/publ/Util_classes/StringConversion.h"

namespace xeb {
namespace {

constexpr char16_t kProjectExtension[] = u".wsp";

/// Stands for the default extension.
constexpr char16_t kDefault[] = u"";

} // namespace

void SetExtensions(char const* description, char const* data, char const* blobs, char const* index)
{
    // The converted texts are temporaries that live until the inner call returns.
    SetExtensions(StToUTF16(description).c_str(), StToUTF16(data).c_str(), StToUTF16(blobs).c_str(),
                  StToUTF16(index).c_str());
}

void SetExtensions(char16_t const* description, char16_t const* data, char16_t const* blobs, char16_t const* index)
{
    ResourceManager& extensions = *ResourceManager::get_ResourceManager();
    extensions.put_DescriptionExt(description);
    extensions.put_MainDataFileExt(data);
    extensions.put_BlobsDataFileExt(blobs);
    extensions.put_IndexDataFileExt(index);
}

void SetDefaultExtensions()
{
    SetExtensions(kDefault, kDefault, kDefault, kDefault);
    // `SetExtensions` leaves the temporary extension alone, so it is set separately.
    ResourceManager::get_ResourceManager()->put_TmpDataFileExt(kDefault);
}

void MakeDbFileNames(String const& name, String* description, String* data, String* blobs, String* index,
                     String* temporary)
{
    // The extension keeps its dot, as the manager's extensions do, so the two compare directly.
    int32_t const dot = name.reverseFind(u'.');
    String const extension = dot >= 0 ? name.mid(dot) : String();

    bool const isProject = extension.caseCompare(kProjectExtension) == 0;
    if (isProject)
        SetExtensions(kProjectExtension, kDefault, kDefault, kDefault);

    ResourceManager const& extensions = *ResourceManager::get_ResourceManager();
    // Only the description extension is cut off. With the defaults, "db.x" keeps its ending and
    // gives "db.x.dat", while "db.wsp" gives "db.dat", since ".wsp" is the description extension
    // at this point.
    bool const isDescription = !extension.isEmpty() && extension.caseCompare(extensions.get_DescriptionExt()) == 0;
    String const base = isDescription ? name.left(dot) : name;

    auto const derive = [&](String* output, char16_t const* suffix) {
        if (output)
            *output = base + suffix;
    };
    derive(description, isDescription ? extensions.get_DescriptionExt() : u"");
    derive(data, extensions.get_MainDataFileExt());
    derive(blobs, extensions.get_BlobsDataFileExt());
    derive(index, extensions.get_IndexDataFileExt());
    derive(temporary, extensions.get_TmpDataFileExt());

    if (isProject)
        SetDefaultExtensions();
}

} // namespace xeb
