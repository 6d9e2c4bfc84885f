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
    ///
    /// Every line of the message goes out ended by CR LF (a lone LF becomes CR LF), so that a line holding a dot alone
    /// is escaped wherever it is, and no line is longer than 998 octets. The blanks around each address are not part
    /// of the envelope's recipient; an address list too long for its line is folded after a comma. A subject or an
    /// attachment's name that is not ASCII, that holds an encoded word ("=?", a charset, "?", B or Q, "?", the text and
    /// "?=", without a blank or "?" inside), or that is too long for its line is written as encoded words of its UTF-8
    /// bytes; any other stands byte for byte. A body that is not ASCII is labelled as UTF-8 sent in 8
    /// bits; one that holds a longer line is sent quoted-printable, and base64 content in longer lines is broken into
    /// lines of 76.
    bool send();

    /// What went wrong with the last send, in terms of the message where the failure came before the transfer, else
    /// libcurl's text for its result.
    char const* get_mail_error() const;

    /// What follows the at sign in the Message-ID of every message of the process; at first "localhost".
    static void put_MessageIdDomain(std::string const& domain);
    static std::string get_MessageIdDomain();

protected:
    std::string get_mail_header() const;

    /// These append to `message`, and answer false when a file cannot be read, which they say in the mail error.
    bool PrepareBody(std::string& message, bool withContentType);
    bool PrepareAttachments(std::string& message);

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

    /// The name of a header text that holds CR or LF, or nothing.
    std::string FieldWithLineBreak() const;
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
    /// Why the last send failed before its transfer; empty when libcurl's result tells.
    std::string m_error;
};

} // namespace xeb
