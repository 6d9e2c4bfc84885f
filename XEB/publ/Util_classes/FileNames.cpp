/*
 * Finds the dot or separator that splits a name and returns or copies the part on one side of it.
 * The `String` functions return new strings, whereas the pointer results point into the caller's
 * text or are the caller's `output`.
 */
#include "XEB/publ/Util_classes/FileNames.h"

#include "XEB/publ/Core/TextView.h"

#include <algorithm>

namespace xeb {
namespace {

// Separators are not looked at, so `name` should be a bare file name. The test covers both a
// missing dot (-1) and a leading one (0).
String ExtensionAfter(String const& name, int32_t dot)
{
    return dot > 0 ? name.mid(dot + 1) : String();
}

/// Where the last part of `path` starts.
template <class Char>
size_t NameStart(std::basic_string_view<Char> path, Char delimiter = 0)
{
    // The closing 0 is the terminator that `find_last_of` needs to know where the set ends.
    constexpr Char kSeparators[] = {'/', '\\', 0};
    size_t const last = delimiter ? path.rfind(delimiter) : path.find_last_of(kSeparators);
    // In "a/b\c.db" the last separator is at 3, so the name starts at 4.
    return last == path.npos ? 0 : last + 1;
}

} // namespace

std::string StoredPath(std::string_view path)
{
    std::string stored(path);
    std::ranges::replace(stored, '\\', '/');
    return stored;
}

String ExtractFileExt(String const& name)
{
    return ExtensionAfter(name, name.reverseFind(u'.'));
}

String ExtractExtFromFileName(String const& name)
{
    return ExtensionAfter(name, name.find(u'.'));
}

String ExtractFileName(String const& name)
{
    int32_t const dot = name.find(u'.');
    return dot > 0 ? name.left(dot) : name;
}

String ExtractBaseFromFileName(String const& name)
{
    return ExtractFileName(name);
}

bool HasExtension(String const& name)
{
    return name.reverseFind(u'.') > 0;
}

char16_t const* ExtractNameFromFullPath(char16_t const* path, char16_t delimiter)
{
    return path + NameStart(ViewOf(path), delimiter);
}

char const* ExtractNameFromFullPath(char const* path, char delimiter)
{
    return path + NameStart(ViewOf(path), delimiter);
}

char const* ExtractExtFromFileName(char const* name)
{
    // A leading dot counts here, unlike in the `String` form: ".abc" gives "abc".
    size_t const dot = ViewOf(name).find('.');
    return dot == std::string_view::npos ? name : name + dot + 1;
}

char* ExtractBaseFromFileName(char const* name, char* output)
{
    size_t const dot = ViewOf(name).find('.');
    if (dot == std::string_view::npos)
        return nullptr;
    CopyTerminated(std::string_view(name, dot), output);
    return output;
}

void ExtractBaseNameFromFullPath(char const* path, char* output)
{
    auto const name = ViewOf(ExtractNameFromFullPath(path));
    // Without a dot, `find` gives `npos` and `substr` takes the whole name.
    CopyTerminated(name.substr(0, name.find('.')), output);
}

void ExtractDirectoryFromPath(char const* path, char* output)
{
    auto const whole = ViewOf(path);
    CopyTerminated(whole.substr(0, NameStart(whole)), output);
}

} // namespace xeb
