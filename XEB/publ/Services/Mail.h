#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xeb {

/// One e-mail message, composed in MIME form and sent over SMTP. One thread uses it at a time; separate objects may
/// send in parallel. Texts are copied byte for byte, and a null text is empty.
class WSHARED_API Mail {
public:
    /// `to`, `cc` and `bcc` are addresses separated by commas; `bcc` appears in the envelope alone. `server` is an SMTP
    /// URL. With `useTLS`, nothing is sent unless the server offers TLS with a certificate that the system trusts.
    Mail(char const* to, char const* cc, char const* bcc, char const* from, char const* server, int port, bool useTLS,
         int timeoutSeconds);
    Mail(char const* to, char const* from, char const* server, int port, bool useTLS, int timeoutSeconds);

    void put_Subject(char const* subject);

    /// With `isFile`, the text is the path of a file that a successful `send` deletes.
    void put_Body(char const* textOrPath, bool isFile);

    /// With an empty user name, the login is the server's entry in the user's netrc file, if any.
    void put_AuthInfo(std::string const& user, std::string const& password);

    /// Adds an attachment: base64 text, or with `isFile` the path of a file that a successful `send` deletes.
    void put_Attachment(std::string const& contentOrPath, std::string const& name, bool isFile);

    /// Blocks until the server has taken the message, or answers false; `get_mail_error` then tells why. A file that
    /// cannot be read, or a line break in the subject, an address or an attachment's name, fails before any transfer.
    /// Once a send has deleted files, later ones fail.
    bool send();

    /// The text of the last send's result.
    char const* get_mail_error() const;

    /// What follows the at sign in the Message-ID of every message of the process; at first "localhost".
    static void put_MessageIdDomain(std::string const& domain);
    static std::string get_MessageIdDomain();

protected:
    std::string get_mail_header() const;

    /// These append to `message`, and answer false when a file cannot be read.
    bool PrepareBody(std::string& message, bool withContentType) const;
    bool PrepareAttachments(std::string& message) const;

    /// Transfers `message` and keeps the result.
    bool send_Alg(std::string const& message);

private:
    /// Text, or the path of the file that holds it.
    struct Content {
        std::string text;
        bool isFile = false;
    };

    struct Attachment {
        Content content;
        std::string name;
    };

    bool HasLineBreakInHeaders() const;
    void DeleteIfFile(Content const& content);

    bool m_sendable = true;
    std::string m_to;
    std::string m_cc;
    std::string m_bcc;
    std::string m_from;
    std::string m_server;
    int32_t m_port;
    bool m_useTLS;
    int32_t m_timeoutSeconds;
    std::string m_user;
    std::string m_password;
    std::string m_subject;
    Content m_body;
    std::vector<Attachment> m_attachments;
    int32_t m_result = 0;
};

} // namespace xeb
