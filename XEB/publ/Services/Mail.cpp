#include "XEB/publ/Services/Mail.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/Base64.h"
#include "XEB/publ/Util_classes/FileNames.h"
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

struct DomainSetting {
    std::mutex mutex;
    std::string domain = "localhost";
};

DomainSetting& MessageIdDomain()
{
    static auto* const setting = new DomainSetting;
    return *setting;
}

std::optional<std::string> ReadWholeFile(std::string const& path)
{
    try {
        auto const file = platform::File::open(StoredPath(path), platform::File::Access::Read);
        std::string bytes;
        char piece[16 * 1024];
        while (size_t const count = file.read(piece, bytes.size(), sizeof piece))
            bytes.append(piece, count);
        return bytes;
    } catch (std::system_error const&) {
        return std::nullopt;
    }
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

std::string QuotedName(std::string const& name)
{
    std::ostringstream text;
    text << std::quoted(name.empty() ? "file" : name);
    return text.str();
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
    for (size_t start = 0; start <= addresses.size();) {
        size_t const end = std::min(addresses.find(',', start), addresses.size());
        curl_slist* const head = curl_slist_append(recipients.get(), addresses.substr(start, end - start).c_str());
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
    if (!m_sendable)
        return false;
    if (HasLineBreakInHeaders()) {
        m_result = CURLE_BAD_FUNCTION_ARGUMENT;
        return false;
    }

    std::string message = get_mail_header();
    if (!(m_attachments.empty() ? PrepareBody(message, true) : PrepareAttachments(message))) {
        m_result = CURLE_READ_ERROR;
        return false;
    }
    if (!send_Alg(message))
        return false;

    DeleteIfFile(m_body);
    for (Attachment const& attachment : m_attachments)
        DeleteIfFile(attachment.content);
    return true;
}

char const* Mail::get_mail_error() const
{
    return curl_easy_strerror(static_cast<CURLcode>(m_result));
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
    std::string header = "Subject: " + m_subject + "\r\n";
    header += "Return-Path: " + m_from + "\r\n";
    header += "Message-ID: <" + MakeMessageId(date) + ">\r\n";
    header += "Date: " + date + "\r\n";
    header += "From: " + m_from + "\r\n";
    header += "X-Mailer: Brindor Soft\r\n";
    header += "MIME-Version: 1.0\r\n";
    header += "To: " + m_to + "\r\n";
    if (!m_cc.empty())
        header += "CC: " + m_cc + "\r\n";
    return header;
}

bool Mail::PrepareBody(std::string& message, bool withContentType) const
{
    if (m_body.text.empty())
        return true;
    std::optional const body = m_body.isFile ? ReadWholeFile(m_body.text) : m_body.text;
    if (!body)
        return false;

    if (withContentType)
        message += "Content-Type: text/plain; charset=us-ascii\r\n\r\n";
    message += *body;
    return true;
}

bool Mail::PrepareAttachments(std::string& message) const
{
    std::string text = "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                       "Content-Transfer-Encoding: 8bit\r\n\r\n";
    if (!PrepareBody(text, false))
        return false;
    std::vector<std::string> parts{text + "\r\n"};

    for (auto const& [content, name] : m_attachments) {
        std::string& part = parts.emplace_back();
        part += "Content-Type: application/octet-stream;\r\n name=" + QuotedName(name) + "\r\n";
        part += "Content-Transfer-Encoding: base64\r\n";
        part += "Content-Disposition: attachment;\r\n filename=" + QuotedName(name) + "\r\n\r\n";
        if (!content.isFile) {
            part += content.text;
            continue;
        }
        std::optional const bytes = ReadWholeFile(content.text);
        if (!bytes || bytes->size() > UINT32_MAX)
            return false;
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

bool Mail::HasLineBreakInHeaders() const
{
    auto const hasBreak = [](std::string const& text) { return text.find_first_of("\r\n") != std::string::npos; };
    return std::ranges::any_of(std::array{m_subject, m_to, m_cc, m_bcc, m_from, get_MessageIdDomain()}, hasBreak) ||
           std::ranges::any_of(m_attachments, hasBreak, &Attachment::name);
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
