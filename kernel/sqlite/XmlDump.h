#pragma once

#include "kernel/sqlite/DumpSink.h"
#include "kernel/sqlite/DumpText.h"

// A dump as XML:
//
//     <dump>
//         <command>CREATE TABLE t (a, b)</command>
//         <table>
//             <name>t</name><column>rowid</column><column>a</column><column>b</column>
//             <record><integer>1</integer><text>one</text><null/></record>
//         </table>
//     </dump>
//
// The other cells are <real> and <blob>. The bytes of a blob, and of any text that XML cannot hold, are in hexadecimal,
// and the element says hex="yes".

namespace kernel::sqlite {

class XmlDumpWriter final : public DumpSink {
public:
    /// With `isLaidOut`, each element has an indented line of its own.
    XmlDumpWriter(DumpText& text, char const* encoding, bool isLaidOut);

    void Command(std::string_view sql) override;
    void BeginRecords(std::string const& table, std::vector<std::string> const& columns) override;
    void Record(std::span<Cell const> cells) override;
    void EndRecords() override;
    void Finish() override;

private:
    void StartLine();
    void Open(std::string_view tag);
    void Close(std::string_view tag);
    void Leaf(std::string_view tag, std::string_view content, bool isBinary = false);

    DumpText& m_text;
    bool m_isLaidOut;
    size_t m_depth = 0;
};

/// `text` is UTF-8, whatever it declares. Throws `xXMLParserError` for what is not such a dump.
void ReadXmlDump(std::string text, DumpSink& sink);

} // namespace kernel::sqlite
