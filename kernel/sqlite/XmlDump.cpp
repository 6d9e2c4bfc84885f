/*
 * Turns the calls on a dump sink into XML text, and XML text back into such calls. On the way out,
 * Open and Close nest the elements and keep the depth, while Leaf writes one value and chooses
 * between escaped and hexadecimal content. On the way in, ReadXmlDump parses the whole text first,
 * then walks the root's children in document order and passes each on. In both directions
 * kCellTags ties the name of an element to the kind of its cell. The writer expects BeginRecords,
 * Record and EndRecords in that order and Finish last, or its tags do not nest.
 */
#include "kernel/sqlite/XmlDump.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"
#include "kernel/sqlite/Utf8.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kernel::sqlite {
namespace {

/// The elements of the cells, in the order of their kinds.
constexpr std::string_view kCellTags[] = {"null", "integer", "real", "text", "blob"};

// XML 1.0 has no way to write these control characters or U+FFFE and U+FFFF, not even as an
// escape, so Leaf falls back to hexadecimal when this is false.
bool FitsXml(std::string_view text)
{
    auto const isBarred = [](char c) {
        // Without the cast, the bytes of a multi-byte character would be negative where char is
        // signed, and would count as control characters.
        return static_cast<unsigned char>(c) < ' ' && c != '\t' && c != '\n' && c != '\r';
    };
    return std::ranges::none_of(text, isBarred) && IsUtf8(text) && text.find("\uFFFE") == text.npos &&
           text.find("\uFFFF") == text.npos;
}

/// Line ends are escaped too, since a reader of XML makes them all alike.
std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (char const c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '\n': escaped += "&#10;"; break;
        case '\r': escaped += "&#13;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

[[noreturn]] void FailAt(pugi::xml_node element)
{
    Fail<xXMLParserError>("The dump has a malformed <" + std::string(element.name()) + "> at offset " +
                          std::to_string(element.offset_debug()) + ".");
}

// The number must fill the whole text: "12x" stops at the x and fails, as do an empty text and a
// number out of range.
template <class Number>
Number NumberIn(std::string_view text, pugi::xml_node element, auto... base)
{
    Number number{};
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    if (error != std::errc() || end != text.data() + text.size())
        FailAt(element);
    return number;
}

std::string ContentOf(pugi::xml_node element)
{
    constexpr int kHexadecimal = 16;
    // Two or more child nodes mean that the content is not one plain text.
    if (element.first_child() != element.last_child())
        FailAt(element);
    std::string_view const text = element.child_value();
    // pugixml takes "yes" as true and a missing attribute as false.
    if (!element.attribute("hex").as_bool())
        return std::string(text);

    if (text.size() % 2 != 0)
        FailAt(element);
    std::string bytes;
    // Each pair of digits is one byte, so "4a0d" gives the bytes 74 and 13.
    for (size_t at = 0; at < text.size(); at += 2)
        bytes += static_cast<char>(NumberIn<uint8_t>(text.substr(at, 2), element, kHexadecimal));
    return bytes;
}

Datum CellOf(pugi::xml_node element)
{
    // The position of the tag is the number of the kind: "integer" is at 1, so it becomes the kind
    // numbered 1.
    auto const tag = std::ranges::find(kCellTags, element.name());
    if (tag == std::end(kCellTags))
        FailAt(element);

    std::string const content = ContentOf(element);
    switch (static_cast<Cell::Kind>(tag - std::begin(kCellTags))) {
    case Cell::Kind::kInteger: return Datum(NumberIn<int64_t>(content, element));
    case Cell::Kind::kReal: return Datum(NumberIn<double>(content, element));
    case Cell::Kind::kText: return Datum(content);
    case Cell::Kind::kBlob: return Datum(Cell::Blob(content));
    default: return {};
    }
}

void ReadTable(pugi::xml_node table, DumpSink& sink)
{
    std::vector<std::string> columns;
    for (pugi::xml_node const column : table.children("column"))
        columns.push_back(ContentOf(column));
    sink.BeginRecords(ContentOf(table.child("name")), columns);

    for (pugi::xml_node const record : table.children("record")) {
        std::vector<Datum> data;
        for (pugi::xml_node const cell : record.children())
            data.push_back(CellOf(cell));
        // The count is checked before the sink sees the record, so a sink can pair cells and
        // columns by position.
        if (data.size() != columns.size())
            FailAt(record);
        std::vector<Cell> cells(data.size());
        std::ranges::transform(data, cells.begin(), &Datum::get);
        sink.Record(cells);
    }
    sink.EndRecords();
}

} // namespace

XmlDumpWriter::XmlDumpWriter(DumpText& text, char const* encoding, bool isLaidOut)
    : m_text(text), m_isLaidOut(isLaidOut)
{
    m_text << "<?xml version=\"1.0\" encoding=\"" << encoding << "\"?>";
    Open("dump");
}

// Ends the line before the element, not the element's own, which is why Finish has to end the last
// one.
void XmlDumpWriter::StartLine()
{
    if (m_isLaidOut) {
        m_text.EndLine();
        m_text << std::string(m_depth, '\t');
    }
}

void XmlDumpWriter::Open(std::string_view tag)
{
    StartLine();
    m_text << "<" << tag << ">";
    ++m_depth;
}

void XmlDumpWriter::Close(std::string_view tag)
{
    // The depth drops before the line starts, so the closing tag gets the same indentation as its
    // opening tag, which Open wrote before raising the depth.
    --m_depth;
    StartLine();
    m_text << "</" << tag << ">";
}

void XmlDumpWriter::Leaf(std::string_view tag, std::string_view content, bool isBinary)
{
    StartLine();
    m_text << "<" << tag;
    // Empty content needs no hex mark, since the tag alone tells an empty text from an empty blob.
    if (content.empty())
        m_text << "/>";
    else if (isBinary || !FitsXml(content))
        m_text << " hex=\"yes\">" << Hex(content) << "</" << tag << ">";
    else
        m_text << ">" << Escaped(content) << "</" << tag << ">";
}

void XmlDumpWriter::Command(std::string_view sql)
{
    Leaf("command", sql);
}

void XmlDumpWriter::BeginRecords(std::string const& table, std::vector<std::string> const& columns)
{
    Open("table");
    Leaf("name", table);
    for (std::string const& column : columns)
        Leaf("column", column);
}

void XmlDumpWriter::Record(std::span<Cell const> cells)
{
    Open("record");
    for (Cell const& cell : cells) {
        std::string_view const tag = kCellTags[static_cast<size_t>(cell.kind)];
        // Infinity gets a spelling of its own here; std::from_chars ignores case in it, so CellOf
        // reads INF and -INF back.
        if (cell.kind == Cell::Kind::kReal && std::isinf(cell.real))
            Leaf(tag, cell.real < 0 ? "-INF" : "INF");
        else if (cell.kind == Cell::Kind::kInteger || cell.kind == Cell::Kind::kReal)
            Leaf(tag, Literal(cell));
        else
            Leaf(tag, cell.bytes, cell.kind == Cell::Kind::kBlob);
    }
    Close("record");
}

void XmlDumpWriter::EndRecords()
{
    Close("table");
}

void XmlDumpWriter::Finish()
{
    Close("dump");
    m_text.EndLine();
    m_text.Finish();
}

void ReadXmlDump(std::string text, DumpSink& sink)
{
    pugi::xml_document document;
    // The parser works inside `text` and the nodes point into it, so the string must live as long
    // as the document. Keeping white space that is an element's sole content preserves a text of
    // one blank, while the indentation between elements is dropped.
    auto const parsed = document.load_buffer_inplace(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    if (!parsed)
        Fail<xXMLParserError>(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset) + ".");
    pugi::xml_node const root = document.document_element();
    if (std::string_view(root.name()) != "dump")
        FailAt(root);

    // Items reach the sink as they are met, so a malformed element further on throws after the
    // earlier ones were delivered. A syntax error throws before the first call.
    for (pugi::xml_node const item : root.children()) {
        if (std::string_view const tag = item.name(); tag == "command")
            sink.Command(ContentOf(item));
        else if (tag == "table")
            ReadTable(item, sink);
        else if (item.type() == pugi::node_element)
            FailAt(item);
    }
    sink.Finish();
}

} // namespace kernel::sqlite
