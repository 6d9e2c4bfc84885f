#pragma once

#include "XEB/publ/Storage/I_Location.h"

#include <string>

// The files of databases and dumps. Failures throw `xOSFileError`.

namespace kernel::sqlite {

/// The absolute path of a location, which must have a path.
std::string PathOf(xeb::I_Location const* location);
bool FileExists(std::string const& path);
uint64_t SizeOfFile(std::string const& path);
/// Makes an empty file, and refuses a path that is taken.
void CreateNewFile(std::string const& path);
/// Removes a database's file, with its journals.
void RemoveDatabaseFiles(std::string const& path);

/// A new, empty file beside another, which is removed at the end of its life unless it has taken the other's place.
class ScratchFile {
public:
    explicit ScratchFile(std::string neighbour);
    ScratchFile(ScratchFile const&) = delete;
    ScratchFile& operator=(ScratchFile const&) = delete;
    ~ScratchFile();

    std::string const& path() const { return m_path; }
    /// Gives the file its neighbour's name, in one step.
    void ReplaceNeighbour();

private:
    std::string m_neighbour;
    std::string m_path;
};

} // namespace kernel::sqlite
