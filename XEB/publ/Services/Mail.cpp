#include "XEB/publ/Services/Mail.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/Base64.h"
#include "XEB/publ/Util_classes/FileNames.h"
#include "XEB/publ/Util_classes/HexText.h"
#include "platform/File.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <iomanip>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

#include <curl/curl.h>

namespace xeb {

namespace {

constexpr char kUsualBoundary[] = "------------000407030207070300090807";
constexpr long kMaxRedirections = 50;
constexpr long kVerifyHostName = 2;
/// The longest line that a message may hold, without its CR LF: servers refuse a message with a longer one.
constexpr size_t kLongestLine = 998;
/// A folding line break, which readers take out again.
constexpr std::string_view kFold = "\r\n ";

struct DomainSetting {
    std::mutex mutex;
    std::string domain = "localhost";
};

DomainSetting& MessageIdDomain()
{
    static auto* const setting = new DomainSetting;
    return *setting;
}

/// The file's bytes; or, when it cannot be read, nothing, and why in `why`.
std::optional<std::string> ReadWholeFile(std::string const& path, std::string& why)
{
    try {
        auto const file = platform::File::open(StoredPath(path), platform::File::Access::Read);
        std::string bytes;
        char piece[16 * 1024];
        while (size_t const count = file.read(piece, bytes.size(), sizeof piece))
            bytes.append(piece, count);
        return bytes;
    } catch (std::system_error const& error) {
        why = error.code().message();
        return std::nullopt;
    }
}

bool IsAscii(std::string_view text)
{
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

/// Whether `text` holds an encoded word, which a reader would decode: "=?", a charset, "?", "B" or "Q" in either case,
/// "?", the encoded text and "?=", with no blank or "?" in the charset or the encoded text. Readers decode such a word
/// wherever it stands, inside a word or a quoted parameter too. An empty charset or text is taken as one as well, as
/// readers decode those.
bool HoldsEncodedWord(std::string_view text)
{
    constexpr std::string_view kNotInWord = " \t?";
    constexpr std::string_view kEncodings = "BbQq";
    for (size_t start = text.find("=?"); start != std::string_view::npos; start = text.find("=?", start + 1)) {
        std::string_view word = text.substr(start + 2);
        size_t const charsetEnd = word.find_first_of(kNotInWord);
        if (charsetEnd == std::string_view::npos || word[charsetEnd] != '?')
            continue;
        word.remove_prefix(charsetEnd + 1);
        if (word.size() < 2 || kEncodings.find(word[0]) == std::string_view::npos || word[1] != '?')
            continue;
        word.remove_prefix(2);
        size_t const textEnd = word.find_first_of(kNotInWord);
        if (textEnd != std::string_view::npos && word.substr(textEnd).starts_with("?="))
            return true;
    }
    return false;
}

/// The length of the longest line of `text`, without its line break; a line ends at a line feed.
size_t LongestLine(std::string_view text)
{
    size_t longest = 0;
    while (!text.empty()) {
        size_t const end = std::min(text.find('\n'), text.size());
        longest = std::max(longest, end > 0 && end < text.size() && text[end - 1] == '\r' ? end - 1 : end);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return longest;
}

/// `text` as encoded words of its UTF-8 bytes, which readers join again across the blanks and folding line breaks
/// between them. The first word starts at `column` of its line, and `after` characters follow the last one. Words are
/// parted by `separator`, or by a folding line break where the separator would leave the line too long.
std::string EncodedWords(std::string_view text, size_t column, size_t after, std::string_view separator)
{
    // 42 bytes make 56 base64 characters: a word of 68 characters, and with the name of the header a line within 78.
    constexpr size_t kBytesPerWord = 42;
    std::string encoded;
    while (!text.empty()) {
        size_t length = std::min(text.size(), kBytesPerWord);
        // A character is not split between words: a word ends before a byte that starts one.
        while (length < text.size() && length > 1 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        std::string const word =
            "=?UTF-8?B?" + DataToBase64AsStdString(text.data(), static_cast<uint32_t>(length)) + "?=";
        text.remove_prefix(length);
        if (!encoded.empty()) {
            std::string_view gap = separator;
            if (column + gap.size() + word.size() + (text.empty() ? after : 0) > kLongestLine)
                gap = kFold;
            encoded += gap;
            size_t const lineStart = gap.rfind('\n');
            column = lineStart == std::string_view::npos ? column + gap.size() : gap.size() - lineStart - 1;
        }
        encoded += word;
        column += word.size();
    }
    return encoded;
}

/// Whether a header's text may stand as it is in `room` characters of its line: not where it is not ASCII, where a
/// reader would take part of it for an encoded word, or where it is longer.
bool StandsAsItIs(std::string_view text, size_t room)
{
    return IsAscii(text) && !HoldsEncodedWord(text) && text.size() <= room;
}

/// A header's text as it may stand after `name` on the header's line.
std::string HeaderText(std::string_view name, std::string_view text)
{
    return StandsAsItIs(text, kLongestLine - name.size()) ? std::string(text)
                                                          : EncodedWords(text, name.size(), 0, kFold);
}

/// An address list as it may stand after `name` on the header's line: folded after a comma where the line would
/// otherwise be too long.
std::string AddressList(std::string_view name, std::string_view addresses)
{
    std::string list;
    size_t column = name.size();
    for (size_t start = 0; start < addresses.size();) {
        size_t const end = std::min(addresses.find(',', start), addresses.size() - 1) + 1;
        std::string_view const address = addresses.substr(start, end - start);
        if (start > 0 && column + address.size() > kLongestLine) {
            // The blank that starts the next line is the caller's own where there is one.
            bool const blank = address.front() == ' ' || address.front() == '\t';
            list += blank ? kFold.substr(0, 2) : kFold;
            column = blank ? 0 : 1;
        }
        list += address;
        column += address.size();
        start = end;
    }
    return list;
}

/// A text part's encoding, and its content in that encoding: as it stands, or quoted-printable where a line would
/// otherwise be too long. In quoted-printable, a line feed ends a line, as everywhere in the message.
std::pair<std::string_view, std::string> TextPart(std::string_view asItStands, std::string text)
{
    if (LongestLine(text) <= kLongestLine)
        return {asItStands, std::move(text)};

    // Each line holds at most 76 characters, the "=" of a soft line break included.
    constexpr size_t kLineRoom = 75;
    std::string encoded;
    size_t column = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        unsigned char const byte = text[at];
        bool const crLf = byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n';
        if (byte == '\n' || crLf) {
            at += crLf ? 1 : 0;
            encoded += "\r\n";
            column = 0;
            continue;
        }
        std::string_view const next = std::string_view(text).substr(at + 1);
        bool const endsLine = next.empty() || next.starts_with('\n') || next.starts_with("\r\n");
        bool const blank = byte == ' ' || byte == '\t';
        // A blank at the end of a line would be lost on the way.
        bool const literal = (byte > ' ' && byte < 0x7F && byte != '=') || (blank && !endsLine);
        size_t const size = literal ? 1 : 3;
        if (column + size > kLineRoom) {
            encoded += "=\r\n";
            column = 0;
        }
        if (literal)
            encoded += static_cast<char>(byte);
        else
            encoded += {'=', sHex[byte][0], sHex[byte][1]};
        column += size;
    }
    return {"quoted-printable", std::move(encoded)};
}

/// Base64 text whose lines are short enough to send: a line that is too long is broken after every 76 characters,
/// which readers skip as they decode. Lines that fit stay as they are.
std::string Base64Lines(std::string_view text)
{
    constexpr size_t kBase64Line = 76;
    if (LongestLine(text) <= kLongestLine)
        return std::string(text);
    std::string lines;
    while (!text.empty()) {
        size_t const end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.size() > kLongestLine) {
            for (; line.size() > kBase64Line; line.remove_prefix(kBase64Line))
                lines += std::string(line.substr(0, kBase64Line)) + "\r\n";
        }
        lines += line;
        lines += text.substr(end, 1);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

/// The message with every line ended by CR LF, so that the transfer's dot-stuffing reaches each line; a lone line
/// feed becomes CR LF, and everything else stays as it is.
std::string WithCrLfLines(std::string const& message)
{
    std::string sent;
    sent.reserve(message.size() + message.size() / 64);
    for (size_t at = 0; at < message.size(); ++at) {
        if (message[at] == '\n' && (at == 0 || message[at - 1] != '\r'))
            sent += '\r';
        sent += message[at];
    }
    return sent;
}

std::string CurrentDateText()
{
    std::time_t const now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts); // in UTC, so that "%z" writes +0000

    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&parts, "%a, %d %b %Y %H:%M:%S %z");
    return text.str();
}

std::string RandomNumberText()
{
    std::mt19937 generator(std::random_device{}());
    return std::to_string(std::uniform_int_distribution(1, 100'000)(generator));
}

std::string MakeMessageId(std::string const& date)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char const byte : date)
        id += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return id + RandomNumberText() + RandomNumberText() + '@' + Mail::get_MessageIdDomain();
}

/// An attachment's name as the quoted value of a parameter that starts a line, " filename=" or the shorter " name=".
/// Encoded words stand in the quotes, parted by blanks, as readers expect them there.
std::string QuotedName(std::string const& name)
{
    constexpr std::string_view kParameter = " filename=";
    std::ostringstream quoted;
    quoted << std::quoted(name.empty() ? "file" : name);
    if (StandsAsItIs(quoted.str(), kLongestLine - kParameter.size()))
        return quoted.str();
    return '"' + EncodedWords(name, kParameter.size() + 1, 1, " ") + '"';
}

std::string BoundaryOutside(std::vector<std::string> const& parts)
{
    std::string boundary = kUsualBoundary;
    auto const holdsBoundary = [&](std::string const& part) { return part.find(boundary) != std::string::npos; };
    while (std::ranges::any_of(parts, holdsBoundary))
        boundary = "------------" + RandomNumberText() + RandomNumberText() + RandomNumberText();
    return boundary;
}

using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

void AddRecipients(CurlList& recipients, std::string const& addresses)
{
    if (addresses.empty())
        return;
    constexpr std::string_view kBlanks = " \t";
    for (size_t start = 0; start <= addresses.size();) {
        size_t const end = std::min(addresses.find(',', start), addresses.size());
        // "a@x, b@x" names b@x: a server takes the blank for part of the address.
        std::string_view address = std::string_view(addresses).substr(start, end - start);
        address.remove_prefix(std::min(address.find_first_not_of(kBlanks), address.size()));
        address.remove_suffix(address.size() - (address.find_last_not_of(kBlanks) + 1));
        curl_slist* const head = curl_slist_append(recipients.get(), std::string(address).c_str());
        if (!head)
            throw std::bad_alloc();
        if (!recipients)
            recipients.reset(head);
        start = end + 1;
    }
}

size_t Upload(char* buffer, size_t size, size_t count, void* state)
{
    auto& unsent = *static_cast<std::string_view*>(state);
    size_t const copied = unsent.copy(buffer, size * count);
    unsent.remove_prefix(copied);
    return copied;
}

} // namespace

Mail::Mail(char const* to, char const* cc, char const* bcc, char const* from, char const* server, int port, bool useTLS,
           int timeoutSeconds)
    : m_to(ViewOf(to)), m_cc(ViewOf(cc)), m_bcc(ViewOf(bcc)), m_from(ViewOf(from)), m_server(ViewOf(server)),
      m_port(port), m_useTLS(useTLS), m_timeoutSeconds(timeoutSeconds)
{}

Mail::Mail(char const* to, char const* from, char const* server, int port, bool useTLS, int timeoutSeconds)
    : Mail(to, nullptr, nullptr, from, server, port, useTLS, timeoutSeconds)
{}

void Mail::put_Subject(char const* subject)
{
    m_subject = ViewOf(subject);
}

void Mail::put_Body(char const* textOrPath, bool isFile)
{
    m_body = {std::string(ViewOf(textOrPath)), isFile};
}

void Mail::put_AuthInfo(std::string const& user, std::string const& password)
{
    m_user = user;
    m_password = password;
}

void Mail::put_Attachment(std::string const& contentOrPath, std::string const& name, bool isFile)
{
    m_attachments.push_back({{contentOrPath, isFile}, name});
}

bool Mail::send()
{
    if (!m_sendable) {
        m_error = "The message has been sent, and its files deleted; it is not sent again.";
        return false;
    }
    m_error.clear();
    if (std::string const field = FieldWithLineBreak(); !field.empty()) {
        m_result = CURLE_BAD_FUNCTION_ARGUMENT;
        m_error = "The " + field + " holds a line break, which would add lines to the header; nothing was sent.";
        return false;
    }

    std::string message = get_mail_header();
    if (!(m_attachments.empty() ? PrepareBody(message, true) : PrepareAttachments(message))) {
        m_result = CURLE_READ_ERROR;
        return false;
    }
    if (!send_Alg(WithCrLfLines(message)))
        return false;

    DeleteIfFile(m_body);
    for (Attachment const& attachment : m_attachments)
        DeleteIfFile(attachment.content);
    return true;
}

char const* Mail::get_mail_error() const
{
    return m_error.empty() ? curl_easy_strerror(static_cast<CURLcode>(m_result)) : m_error.c_str();
}

void Mail::put_MessageIdDomain(std::string const& domain)
{
    std::lock_guard const lock(MessageIdDomain().mutex);
    MessageIdDomain().domain = domain;
}

std::string Mail::get_MessageIdDomain()
{
    std::lock_guard const lock(MessageIdDomain().mutex);
    return MessageIdDomain().domain;
}

std::string Mail::get_mail_header() const
{
    std::string const date = CurrentDateText();
    std::string header = "Subject: " + HeaderText("Subject: ", m_subject) + "\r\n";
    header += "Return-Path: " + m_from + "\r\n";
    header += "Message-ID: <" + MakeMessageId(date) + ">\r\n";
    header += "Date: " + date + "\r\n";
    header += "From: " + m_from + "\r\n";
    header += "X-Mailer: Brindor Soft\r\n";
    header += "MIME-Version: 1.0\r\n";
    header += "To: " + AddressList("To: ", m_to) + "\r\n";
    if (!m_cc.empty())
        header += "CC: " + AddressList("CC: ", m_cc) + "\r\n";
    return header;
}

bool Mail::PrepareBody(std::string& message, bool withContentType)
{
    if (m_body.text.empty())
        return true;
    std::string why;
    std::optional const body = m_body.isFile ? ReadWholeFile(m_body.text, why) : m_body.text;
    if (!body) {
        m_error = "The body file \"" + m_body.text + "\" cannot be read: " + why + "; nothing was sent.";
        return false;
    }

    if (!withContentType) {
        message += *body;
        return true;
    }
    // ASCII in lines that fit needs no word on its encoding.
    bool const ascii = IsAscii(*body);
    auto const [encoding, content] = TextPart(ascii ? "" : "8bit", *body);
    message += ascii ? "Content-Type: text/plain; charset=us-ascii\r\n" : "Content-Type: text/plain; charset=UTF-8\r\n";
    if (!encoding.empty())
        message += "Content-Transfer-Encoding: " + std::string(encoding) + "\r\n";
    message += "\r\n" + content;
    return true;
}

bool Mail::PrepareAttachments(std::string& message)
{
    std::string body;
    if (!PrepareBody(body, false))
        return false;
    auto const [encoding, text] = TextPart("8bit", std::move(body));
    std::vector<std::string> parts{"Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                                   "Content-Transfer-Encoding: " +
                                   std::string(encoding) + "\r\n\r\n" + text + "\r\n"};

    for (auto const& [content, name] : m_attachments) {
        size_t const number = parts.size();
        std::string& part = parts.emplace_back();
        part += "Content-Type: application/octet-stream;\r\n name=" + QuotedName(name) + "\r\n";
        part += "Content-Transfer-Encoding: base64\r\n";
        part += "Content-Disposition: attachment;\r\n filename=" + QuotedName(name) + "\r\n\r\n";
        if (!content.isFile) {
            part += Base64Lines(content.text);
            continue;
        }
        std::string why = "it is larger than 4 GB";
        std::optional const bytes = ReadWholeFile(content.text, why);
        if (!bytes || bytes->size() > UINT32_MAX) {
            m_error = "The file \"" + content.text + "\" of attachment " + std::to_string(number) +
                      " cannot be read: " + why + "; nothing was sent.";
            return false;
        }
        part += DataToBase64AsStdString(bytes->data(), static_cast<uint32_t>(bytes->size()), true);
    }

    std::string const boundary = BoundaryOutside(parts);
    message += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    message += "This is a multi-part message in MIME format.";
    for (std::string const& part : parts) {
        message += "\r\n--" + boundary + "\r\n";
        message += part;
    }
    message += "\r\n--" + boundary + "--\r\n";
    return true;
}

bool Mail::send_Alg(std::string const& message)
{
    CurlList recipients(nullptr, curl_slist_free_all);
    for (std::string const* addresses : {&m_to, &m_cc, &m_bcc})
        AddRecipients(recipients, *addresses);

    m_result = CURLE_SEND_ERROR;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> const transfer(curl_easy_init(), curl_easy_cleanup);
    if (!transfer)
        return false;

    // An option that is refused stops the transfer: without it, the message could travel otherwise than was asked.
    m_result = CURLE_OK;
    auto const set = [&](CURLoption option, auto value) {
        if (m_result == CURLE_OK)
            m_result = curl_easy_setopt(transfer.get(), option, value);
    };
    set(CURLOPT_URL, m_server.c_str());
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_NETRC, long{CURL_NETRC_REQUIRED});
    set(CURLOPT_MAXREDIRS, kMaxRedirections);
    set(CURLOPT_MAIL_FROM, m_from.c_str());
    set(CURLOPT_MAIL_RCPT, recipients.get());
    set(CURLOPT_TIMEOUT, long{m_timeoutSeconds});
    set(CURLOPT_PORT, long{m_port});
    set(CURLOPT_NOSIGNAL, 1L);
    if (m_useTLS) {
        set(CURLOPT_USE_SSL, long{CURLUSESSL_ALL});
        set(CURLOPT_SSLVERSION, long{CURL_SSLVERSION_DEFAULT});
        set(CURLOPT_SSL_SESSIONID_CACHE, 1L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, kVerifyHostName);
    }
    if (!m_user.empty()) {
        set(CURLOPT_USERNAME, m_user.c_str());
        set(CURLOPT_PASSWORD, m_password.c_str());
    }
    std::string_view unsent = message;
    set(CURLOPT_READDATA, &unsent);
    set(CURLOPT_READFUNCTION, Upload);

    if (m_result == CURLE_OK)
        m_result = curl_easy_perform(transfer.get());
    return m_result == CURLE_OK;
}

std::string Mail::FieldWithLineBreak() const
{
    auto const hasBreak = [](std::string const& text) { return text.find_first_of("\r\n") != std::string::npos; };
    std::pair<std::string const&, char const*> const fields[] = {{m_subject, "subject"},
                                                                 {m_to, "address list \"to\""},
                                                                 {m_cc, "address list \"cc\""},
                                                                 {m_bcc, "address list \"bcc\""},
                                                                 {m_from, "sender"}};
    for (auto const& [text, field] : fields)
        if (hasBreak(text))
            return field;
    if (hasBreak(get_MessageIdDomain()))
        return "message-ID domain";
    for (size_t index = 0; index < m_attachments.size(); ++index)
        if (hasBreak(m_attachments[index].name))
            return "name of attachment " + std::to_string(index + 1);
    return {};
}

void Mail::DeleteIfFile(Content const& content)
{
    if (!content.isFile)
        return;
    m_sendable = false;
    try {
        platform::File::remove(StoredPath(content.text));
    } catch (std::system_error const&) {
        // The message has gone out, and a file that stays behind does not undo that.
    }
}

} // namespace xeb
