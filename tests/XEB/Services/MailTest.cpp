/*
 * Sends mails through a small SMTP server, run as a child process, and compares what arrived with
 * what was put in. The server writes numbered files into its folder, holding the raw message, the
 * envelope and the decoded parts, so a test can check both the exact bytes and what a reader would
 * see. Messages are numbered from 1 in order of arrival, and the tests count along. Other tests
 * expect a refusal, and then check that the error text fits, that no message arrived or that the
 * mail's files still exist.
 */
#include "XEB/publ/Services/Mail.h"

#include "XEB/publ/Util_classes/Base64.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/Threads.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ranges>
#include <set>

#include <curl/curl.h>

namespace xeb {
namespace {

using std::filesystem::exists;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

constexpr int kTimeoutSeconds = 30;
constexpr char kUrl[] = "smtp://127.0.0.1";
// The boundary expected between the parts of a message with attachments. One test also writes it
// into a body, to show that a body cannot end its own part.
std::string const kBoundary = "------------000407030207070300090807";

/// See smtp_server.py. Its folder is also the user's home, which so has no netrc file.
struct Server {
    // The process is started before the body runs, so the variables set there affect this process
    // and not the server. They stay set after the Server is gone.
    explicit Server(char const* mode = "plain") : process({test::python(), SMTP_SERVER, folder.path(), mode})
    {
        setenv("HOME", folder.path().c_str(), true);
        // Keeps libcurl from sending the local transfer through a proxy named in the environment.
        setenv("no_proxy", "*", true);
    }

    Mail mail(bool useTLS = false) const { return {"to@x.test", "me@x.test", kUrl, port, useTLS, kTimeoutSeconds}; }
    bool hasMessage(int number = 1) const { return exists(folder / (std::to_string(number) + ".message")); }

    // The order of these three members matters. The process needs the folder's path, and the port
    // is the first line that the process prints, so reading it also waits until the server has got
    // that far. On destruction the process goes before its folder.
    test::TemporaryFolder folder;
    test::ChildProcess process;
    int port = std::stoi(process.readLine());
};

// A failure reported by libcurl, whose own text for the code must come through unchanged.
void expect_refused(Mail& mail, CURLcode result)
{
    EXPECT_FALSE(mail.send());
    EXPECT_STREQ(mail.get_mail_error(), curl_easy_strerror(result));
}

/// A refusal before any transfer, whose message says what of the message is wrong.
void expect_refused(Mail& mail, std::string const& saying)
{
    EXPECT_FALSE(mail.send());
    EXPECT_THAT(mail.get_mail_error(), HasSubstr(saying));
}

/// Whether every line feed in `text` follows a carriage return.
bool hasOnlyCrLf(std::string const& text)
{
    // A line feed at index 0 is tested for separately, since there is no character before it to
    // look at.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        if (at == 0 || text[at - 1] != '\r')
            return false;
    return true;
}

TEST(Mail, SendsPlainTextWithBlindCopiesInTheEnvelopeAlone)
{
    Server const server;
    // Set on the class and not on one mail; the Message-ID below has to end in it.
    Mail::put_MessageIdDomain("mail.x.test");
    // The address lists come in the order to, cc, bcc, and the sender follows them.
    Mail mail("a@x.test,b@x.test", "c@x.test", "hidden@x.test", "me@x.test", kUrl, server.port, false, kTimeoutSeconds);
    mail.put_Subject("Hello");
    mail.put_Body("One\r\n.\r\nTwo\r\n", false);

    ASSERT_TRUE(mail.send()) << mail.get_mail_error();
    EXPECT_EQ(server.folder.read("1.envelope"), "me@x.test -> a@x.test b@x.test c@x.test hidden@x.test");
    // The pattern has to match the whole message, so an extra header, such as one that names the
    // hidden recipient, would fail it. The line with a single dot must arrive as it was, neither
    // ending the message early nor doubled.
    EXPECT_THAT(server.folder.read("1.message"),
                MatchesRegex("Subject: Hello\r\n"
                             "Return-Path: me@x.test\r\n"
                             "Message-ID: <[0-9a-f]{52}2b30303030[0-9]{2,12}@mail.x.test>\r\n"
                             "Date: [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} [0-9:]{8} \\+0000\r\n"
                             "From: me@x.test\r\n"
                             "X-Mailer: Brindor Soft\r\n"
                             "MIME-Version: 1.0\r\n"
                             "To: a@x.test,b@x.test\r\n"
                             "CC: c@x.test\r\n"
                             "Content-Type: text/plain; charset=us-ascii\r\n\r\n"
                             "One\r\n\\.\r\nTwo\r\n"));

    // A mail without files can be sent again, and each sending gives a message of its own.
    EXPECT_TRUE(mail.send());
    EXPECT_TRUE(server.hasMessage(2));
}

TEST(Mail, LaysOutAttachmentsExactly)
{
    Server const server;
    Mail mail = server.mail();
    mail.put_Body("Text", false);
    // With true the first argument is a path, and with false it is base64 content. An empty name
    // is replaced by "file" in both headers.
    mail.put_Attachment(server.folder.write("zeros", std::string(100, '\0')), "", true);

    ASSERT_TRUE(mail.send()) << mail.get_mail_error();
    // 100 zero bytes give 136 base64 characters, 134 of them A followed by "==". Lines break after
    // 76, which leaves 58 A and the two equals signs for the second.
    EXPECT_THAT(server.folder.read("1.message"),
                EndsWith("To: to@x.test\r\n"
                         "Content-Type: multipart/mixed;\r\n boundary=\"" +
                         kBoundary +
                         "\"\r\n\r\n"
                         "This is a multi-part message in MIME format.\r\n--" +
                         kBoundary +
                         "\r\n"
                         "Content-Type: text/plain; charset=UTF-8; format=flowed\r\n"
                         "Content-Transfer-Encoding: 8bit\r\n\r\n"
                         "Text\r\n\r\n--" +
                         kBoundary +
                         "\r\n"
                         "Content-Type: application/octet-stream;\r\n name=\"file\"\r\n"
                         "Content-Transfer-Encoding: base64\r\n"
                         "Content-Disposition: attachment;\r\n filename=\"file\"\r\n\r\n" +
                         std::string(76, 'A') + "\r\n" + std::string(58, 'A') + "==\r\n--" + kBoundary + "--\r\n"));
}

TEST(Mail, HostileContentArrivesIntactAndItsFilesAreThenDeleted)
{
    Server const server;
    std::string bytes;
    // As 7 and 256 have no common factor, the low byte of i * 7 runs through all 256 values,
    // including the null byte, CR and LF.
    for (int i = 0; i < 200'000; ++i)
        bytes += static_cast<char>(i * 7);
    // Holds the closing line of the usual boundary, which would cut the message short if it were
    // taken for the real one.
    std::string const text = "Grüße\r\n--" + kBoundary + "--\r\nmore";
    std::string const bodyPath = server.folder.write("body", text);
    std::string const dataPath = server.folder.write("data", bytes);

    Mail mail = server.mail();
    mail.put_Body(bodyPath.c_str(), true);
    // The quote, the semicolon and the backslash all have a meaning inside a header parameter and
    // have to be escaped there.
    mail.put_Attachment(dataPath, R"(a"; b=\c.bin)", true);
    mail.put_Attachment("SGk=", "hi.txt", false);

    ASSERT_TRUE(mail.send()) << mail.get_mail_error();
    // The names are joined by bars; the first is empty because the body part has none.
    EXPECT_EQ(server.folder.read("1.names"), R"(|a"; b=\c.bin|hi.txt)");
    EXPECT_EQ(server.folder.read("1.part0"), text + "\r\n");
    // Compared as a Boolean, so that a failure does not print 200,000 bytes.
    EXPECT_TRUE(server.folder.read("1.part1") == bytes);
    EXPECT_EQ(server.folder.read("1.part2"), "Hi");

    EXPECT_FALSE(exists(bodyPath));
    EXPECT_FALSE(exists(dataPath));
    // The copy is made after the sending and has to know that its files are gone. Otherwise it
    // would try to read deleted files.
    Mail copy(mail);
    expect_refused(copy, "has been sent, and its files deleted");
    EXPECT_FALSE(server.hasMessage(2));
}

// In SMTP a line with only a dot ends the message, so the sender doubles a dot at the start of a
// line. That works only if every line really ends in CR LF, which is why lone line feeds are
// completed first.
TEST(Mail, SendsEveryLineOfTheBodyEndedByCrLfSoThatEachIsDotStuffed)
{
    Server const server;
    struct Case {
        std::string body;
        std::string sent;
    };
    int number = 0;
    // Only a line feed without a carriage return directly before it gains one. In "\r\r\n.\n" the
    // first line stays as it is, with its extra CR, and the second becomes ".\r\n".
    for (auto const& [body, sent] : {Case{"One\n.\nQUIT\n", "One\r\n.\r\nQUIT\r\n"},
                                     {"A\r\nB\n.\r\n.\nC\n\n", "A\r\nB\r\n.\r\n.\r\nC\r\n\r\n"},
                                     {"One\r\n.\r\nTwo\r\n", "One\r\n.\r\nTwo\r\n"},
                                     {"\r\r\n.\n", "\r\r\n.\r\n"}}) {
        for (bool const fromFile : {false, true}) {
            for (bool const withAttachment : {false, true}) {
                // Written anew on each round, because a successful sending deletes the file. The
                // number is still that of the previous message here and is raised when the result
                // is read.
                std::string const path = server.folder.write("body" + std::to_string(number), body);
                Mail mail = server.mail();
                mail.put_Body(fromFile ? path.c_str() : body.c_str(), fromFile);
                // Line feeds inside base64 content are allowed; this decodes to "Hello".
                if (withAttachment)
                    mail.put_Attachment("SGVs\nbG8=\n", "hello.txt", false);

                ASSERT_TRUE(mail.send()) << mail.get_mail_error();
                std::string const message = server.folder.read(std::to_string(++number) + ".message");
                EXPECT_TRUE(hasOnlyCrLf(message)) << message;
                if (withAttachment) {
                    // The line break after the body belongs to the boundary that follows, and the
                    // server's part file includes it.
                    EXPECT_EQ(server.folder.read(std::to_string(number) + ".part0"), sent + "\r\n");
                    EXPECT_EQ(server.folder.read(std::to_string(number) + ".part1"), "Hello");
                } else {
                    EXPECT_THAT(message, EndsWith("\r\n\r\n" + sent));
                }
            }
        }
    }
}

TEST(Mail, TrimsTheBlanksAroundEachRecipientOfTheEnvelopeAlone)
{
    Server const server;
    Mail mail(" a@x.test, b@x.test ", "c@x.test,\td@x.test", " e@x.test", "me@x.test", kUrl, server.port, false,
              kTimeoutSeconds);
    ASSERT_TRUE(mail.send()) << mail.get_mail_error();
    EXPECT_EQ(server.folder.read("1.envelope"), "me@x.test -> a@x.test b@x.test c@x.test d@x.test e@x.test");
    // The headers repeat the lists exactly as given, blanks and tab included; only the envelope
    // gets them trimmed.
    EXPECT_THAT(server.folder.read("1.message"),
                HasSubstr("\r\nTo:  a@x.test, b@x.test \r\nCC: c@x.test,\td@x.test\r\n"));
}

TEST(Mail, WritesNonAsciiTextAsEncodedWordsAndLabelsTheBodyWithItsCharset)
{
    Server const server;
    std::string longSubject;
    // Five octets a round make 200 in all, too long for one line once encoded, so the subject has
    // to be split over several encoded words. Its last character is a blank, which must survive
    // too.
    for (int i = 0; i < 40; ++i)
        longSubject += "a€ ";
    struct Case {
        std::string subject;
        std::string body;
        std::string header; ///< what the message holds from the subject on
        std::string contentType;
    };
    int number = 0; // of the server's messages
    // An empty body sends no content type: the third message ends with its To line.
    for (auto const& [subject, body, header, contentType] :
         {Case{"Grüße", "Grüße aus Köln\r\n", "Subject: =?UTF-8?B?R3LDvMOfZQ==?=\r\n",
               "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"},
          {"Hello", "Hello\r\n", "Subject: Hello\r\n", "Content-Type: text/plain; charset=us-ascii\r\n\r\n"},
          {longSubject, "", "Subject: =?UTF-8?B?", ""}}) {
        Mail mail = server.mail();
        mail.put_Subject(subject.c_str());
        mail.put_Body(body.c_str(), false);
        ASSERT_TRUE(mail.send()) << mail.get_mail_error();

        std::string const name = std::to_string(++number);
        std::string const message = server.folder.read(name + ".message");
        EXPECT_TRUE(message.starts_with(header)) << message;
        EXPECT_TRUE(message.ends_with("\r\nTo: to@x.test\r\n" + contentType + body)) << message;
        EXPECT_EQ(server.folder.read(name + ".subject"), subject);
        if (!body.empty()) {
            EXPECT_EQ(server.folder.read(name + ".text"), body);
        }

        // Only ASCII goes out in the header, in lines that no reader folds.
        std::string const head = message.substr(0, message.find("\r\nReturn-Path:"));
        // The parameter is unsigned because a plain char may be signed, in which case octets from
        // 0x80 up would be negative and pass.
        EXPECT_TRUE(std::ranges::all_of(head, [](unsigned char c) { return c < 0x80; })) << head;
        for (auto const line : std::views::split(head, std::string_view("\r\n")))
            EXPECT_LE(line.size(), 78U) << head;
    }

    // An attachment's name, in both of its parameters.
    std::string const longName = longSubject + ".pdf";
    Mail mail = server.mail();
    mail.put_Attachment("SGk=", "Grüße.pdf", false);
    mail.put_Attachment("SGk=", longName, false);
    mail.put_Attachment("SGk=", "plain \"name\".txt", false);
    ASSERT_TRUE(mail.send()) << mail.get_mail_error();
    // The loop above sent three messages, so this is the fourth.
    EXPECT_EQ(server.folder.read("4.names"), "|Grüße.pdf|" + longName + "|plain \"name\".txt");
    std::string const message = server.folder.read("4.message");
    EXPECT_THAT(message, HasSubstr(" name=\"=?UTF-8?B?R3LDvMOfZS5wZGY=?=\"\r\n"));
    // A name in plain ASCII is not encoded, only quoted, with a backslash before each inner quote.
    EXPECT_THAT(message, HasSubstr(" filename=\"plain \\\"name\\\".txt\"\r\n"));
    EXPECT_TRUE(std::ranges::all_of(message, [](unsigned char c) { return c < 0x80; }));
}

TEST(Mail, WritesASubjectOrANameAsEncodedWordsOnlyWhereItHoldsOne)
{
    // An encoded word: "=?", a charset, "?", B or Q, "?", the encoded text and "?=", with no blank or "?" inside.
    Server const server;
    struct Case {
        char const* text;
        bool encoded;
    };
    Case const cases[] = {
        {"Re: 2 =? 3 and a=?b?c ?= d", false},
        {"=?a b?q?x?=", false},
        {"=?a?q?x y?=", false},
        {"=?a?x?y?=", false},
        {"=?a?b?c?d?=", false},
        {"x =?utf-8?q?a?b?= y", false},
        {"Re: =?utf-8?q?x", false},
        {"=?utf-8?Q?y?=", true},
        {"Re: =?utf-8?q?not_encoded?= and", true},
        {"and=?ISO-8859-1?b?QQ==?=more", true},
        {"=?a?q?c=?b?q?z?=", true},
        {"=?"
         "?q?"
         "?=",
         true}, // an empty charset and text
    };
    int number = 0;
    for (auto const [text, encoded] : cases) {
        Mail mail = server.mail();
        mail.put_Subject(text);
        mail.put_Attachment("SGk=", text, false);
        ASSERT_TRUE(mail.send()) << mail.get_mail_error();
        std::string const message = server.folder.read(std::to_string(++number) + ".message");
        // A text without an encoded word must appear literally in the subject and in both name
        // parameters. One that holds a word must not, since a reader would decode it into
        // something else.
        EXPECT_EQ(message.starts_with("Subject: " + std::string(text) + "\r\n"), !encoded) << text;
        EXPECT_EQ(message.find(" filename=\"" + std::string(text) + "\"\r\n") != std::string::npos, !encoded) << text;
        EXPECT_EQ(message.find(" name=\"" + std::string(text) + "\"\r\n") != std::string::npos, !encoded) << text;
    }
}

/// The length of the longest line of `message`, without its line break.
size_t longestLine(std::string const& message)
{
    size_t longest = 0;
    for (auto const line : std::views::split(message, std::string_view("\r\n")))
        longest = std::max(longest, static_cast<size_t>(std::ranges::distance(line)));
    return longest;
}

TEST(Mail, AwkwardTextsReachTheReaderIntactInLinesThatAServerTakes)
{
    // The longest line that mail standards allow, not counting its CR LF.
    constexpr size_t kLongestLine = 998;
    Server const server;
    auto const repeat = [](std::string_view piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // Four octets 750 times make 3000, the length given for the base64 content below, which
    // becomes a single line of 4000 characters.
    std::string const bytes = repeat("\x01\xFFzq", 750);
    // Sixty addresses of 20 or 21 octets exceed the limit in one header line. Commas with and
    // without a blank alternate, so that folding cannot count on finding a blank after each.
    std::string recipients;
    for (int i = 0; i < 60; ++i)
        recipients += (i == 0 ? "" : i % 2 ? "," : ", ") + std::string(12, 'r') + std::to_string(i) + "@x.test";
    struct Case {
        char const* what;
        std::string to = "to@x.test";
        std::string subject = "Hello";
        std::string body = "Text\r\n";
        std::optional<std::string> name = std::nullopt; ///< sends one attachment, of `content`, under this name
        std::string content = "SGk=";
        bool asItStands = false; ///< the subject and the body go out unchanged
    };
    // The cases stand on both sides of the limit. "Subject: " takes 9 octets, so a subject of 998
    // - 9 fills its line exactly and goes out unchanged, while one of 998 - 8 has to be encoded or
    // folded. Bodies of 998 and 999 octets do the same for body lines.
    Case const cases[] = {
        {.what = "a body line of 999 octets", .body = std::string(999, 'x') + "\r\n"},
        {.what = "a body line of 5000 octets without a blank", .body = std::string(5000, 'x') + "\r\n", .name = "a"},
        {.what = "a body line of exactly 998 octets", .body = std::string(998, 'x') + "\r\n", .asItStands = true},
        {.what = "an attachment's body of 998", .body = std::string(998, 'x'), .name = "a", .asItStands = true},
        {.what = "a long line among lines with trailing blanks, equals signs, a lone CR and a dot",
         .body = "Grüße = \t\r\n." + repeat("é", 600) + " \r\nend\r\r\n. \r\n=\r\n"},
        {.what = "the same beside an attachment", .body = "a \r\n" + repeat("é=", 400) + "\t", .name = "a"},
        {.what = "a subject like an encoded word", .subject = "=?utf-8?q?x?="},
        {.what = "a subject holding one", .subject = "Re: =?utf-8?q?not_encoded?= and=?ISO-8859-1?B?QQ==?=more"},
        {.what = "a subject whose question marks end no encoded word",
         .subject = "x =?utf-8?q?a?b?= y",
         .asItStands = true},
        {.what = "a subject that fills its line", .subject = std::string(998 - 9, 's'), .asItStands = true},
        {.what = "a subject one octet longer", .subject = std::string(998 - 8, 's')},
        {.what = "a subject of 5000 octets without a blank", .subject = std::string(5000, 's')},
        {.what = "a name like an encoded word", .name = "=?utf-8?q?x?=.txt"},
        {.what = "a name whose question marks end no encoded word", .name = "=?a?b?c?d?=.txt"},
        {.what = "a name of 5000 octets", .name = std::string(5000, 'n')},
        {.what = "a name of 500 non-ASCII letters", .name = repeat("ü", 500)},
        {.what = "base64 content in one line of 4000",
         .name = "a.bin",
         .content = DataToBase64AsStdString(bytes.data(), 3000)},
        {.what = "recipients beyond one line", .to = recipients},
    };
    int number = 0;
    for (Case const& c : cases) {
        Mail mail(c.to.c_str(), "me@x.test", kUrl, server.port, false, kTimeoutSeconds);
        mail.put_Subject(c.subject.c_str());
        mail.put_Body(c.body.c_str(), false);
        // Without a name the message has a single part, and the server then writes its body to a
        // .text file instead of .part0.
        if (c.name)
            mail.put_Attachment(c.content, *c.name, false);
        ASSERT_TRUE(mail.send()) << c.what << ": " << mail.get_mail_error();

        std::string const sent = std::to_string(++number);
        std::string const message = server.folder.read(sent + ".message");
        EXPECT_LE(longestLine(message), kLongestLine) << c.what;
        EXPECT_EQ(server.folder.read(sent + ".subject"), c.subject) << c.what;
        // The server records the recipients without blanks, so those in the given list are dropped
        // before comparing.
        std::string to = c.to;
        std::erase(to, ' ');
        EXPECT_EQ(server.folder.read(sent + ".to"), to) << c.what;
        if (c.name) {
            EXPECT_EQ(server.folder.read(sent + ".part0"), c.body + "\r\n") << c.what;
            EXPECT_EQ(server.folder.read(sent + ".names"), "|" + *c.name) << c.what;
            // "SGk=" is "Hi" in base64; the one other content holds the 3000 octets built above.
            EXPECT_EQ(server.folder.read(sent + ".part1"), c.content == "SGk=" ? "Hi" : bytes) << c.what;
        } else {
            EXPECT_EQ(server.folder.read(sent + ".text"), c.body) << c.what;
        }
        // Encoding is for texts that need it: these have to appear literally, and nothing in the
        // message may be marked as quoted-printable.
        if (c.asItStands) {
            EXPECT_THAT(message, HasSubstr("Subject: " + c.subject + "\r\n")) << c.what;
            EXPECT_THAT(message, HasSubstr("\r\n\r\n" + c.body)) << c.what;
            EXPECT_THAT(message, Not(HasSubstr("quoted-printable"))) << c.what;
        }
    }
}

TEST(Mail, RefusesLineBreaksThatWouldAddHeaders)
{
    Server const server;
    // A whole extra header, a lone line feed at the end and a lone carriage return at the start
    // all have to be refused, since each can end a header line for some server.
    for (char const* bad : {"a@x.test\r\nBcc: spy@x.test", "a@x.test\n", "\ra@x.test"}) {
        char const* const good = "b@x.test";
        // The first two mails differ in subject and attachment name, and the loop below adds four
        // with one bad address list or sender each.
        std::vector<Mail> mails(2, server.mail());
        mails[0].put_Subject(bad);
        mails[1].put_Attachment("SGk=", bad, false);
        for (auto [to, cc, bcc, from] : {std::array{bad, good, good, good},
                                         {good, bad, good, good},
                                         {good, good, bad, good},
                                         {good, good, good, bad}})
            mails.emplace_back(to, cc, bcc, from, kUrl, server.port, false, kTimeoutSeconds);

        // In the order of the mails above, as the index picks the field that the message has to
        // name.
        std::array const fields{
            "subject", "name of attachment 1", "address list \"to\"", "address list \"cc\"", "address list \"bcc\"",
            "sender"};
        for (size_t index = 0; index < mails.size(); ++index)
            expect_refused(mails[index], std::string("The ") + fields.at(index) + " holds a line break");
    }
    EXPECT_FALSE(server.hasMessage());
}

TEST(Mail, AnUnreadableFileSendsAndDeletesNothing)
{
    Server const server;
    std::string const readable = server.folder.write("readable", "data");
    // Covers a path with nothing behind it and a folder, which exists but cannot be read as a
    // file.
    for (std::string const& unreadable : {server.folder / "missing", server.folder.path().string()}) {
        Mail badBody = server.mail();
        badBody.put_Body(unreadable.c_str(), true);
        expect_refused(badBody, "The body file \"" + unreadable + "\" cannot be read: ");
        // The body is still the one reported, and the readable attachment added beside it must not
        // be deleted.
        badBody.put_Attachment(readable, "a", true);
        expect_refused(badBody, "The body file \"" + unreadable + "\" cannot be read: ");

        // The body and the first attachment can be read, and only then does the second fail.
        // Attachments are counted from 1 in the message, and the file that was already read has to
        // stay.
        Mail badAttachment = server.mail();
        badAttachment.put_Body(readable.c_str(), true);
        badAttachment.put_Attachment(readable, "a", true);
        badAttachment.put_Attachment(unreadable, "b", true);
        expect_refused(badAttachment, "The file \"" + unreadable + "\" of attachment 2 cannot be read: ");
    }
    // It took part in refused mails for both paths, so deletion has to wait until the whole mail
    // has been sent.
    EXPECT_TRUE(exists(readable));
    EXPECT_FALSE(server.hasMessage());
}

TEST(Mail, LogsInWithoutANetrcFileAndKeepsItsFilesUntilThatWorks)
{
    Server const server("login");
    std::string const body = server.folder.write("body", "Text\r\n");
    Mail mail = server.mail();
    mail.put_Body(body.c_str(), true);

    mail.put_AuthInfo("ann", "wrong");
    // The login fails at the server, after the body file was accepted, yet the file has to survive
    // for the second attempt with the same mail.
    expect_refused(mail, CURLE_LOGIN_DENIED);
    EXPECT_TRUE(exists(body));

    // Replaces the earlier login data; nothing else of the mail has to be set again.
    mail.put_AuthInfo("ann", "right");
    ASSERT_TRUE(mail.send()) << mail.get_mail_error();
    EXPECT_EQ(server.folder.read("login"), "ann:right");
    EXPECT_THAT(server.folder.read("1.message"), EndsWith("\r\n\r\nText\r\n"));
}

TEST(Mail, WithTlsNothingGoesToAServerThatLacksItOrIsNotTrusted)
{
    // The first server offers no TLS at all, and the second has a certificate that cannot be
    // verified. Neither may lead to an unencrypted attempt.
    for (auto [mode, result] : {std::pair{"login", CURLE_USE_SSL_FAILED}, {"tls", CURLE_PEER_FAILED_VERIFICATION}}) {
        Server const server(mode);
        Mail mail = server.mail(true);
        mail.put_AuthInfo("ann", "right");

        expect_refused(mail, result);
        // The missing login file shows that name and password were held back too, and not just the
        // message.
        EXPECT_FALSE(exists(server.folder / "login"));
        EXPECT_FALSE(server.hasMessage());
    }
}

TEST(Mail, MessagesSentAtOnceHaveTheirOwnIds)
{
    constexpr size_t kSenders = 4;
    Server const server;
    // Each thread builds and sends its own mail. The numbers of the messages depend on which
    // arrives first, so no thread can be tied to one.
    test::run_together(kSenders, [&](int) { EXPECT_TRUE(server.mail().send()); });

    std::set<std::string> ids;
    for (size_t number = 1; number <= kSenders; ++number) {
        std::string const message = server.folder.read(std::to_string(number) + ".message");
        // The mails are built alike, so the part before the date can differ only in the
        // Message-ID. Cutting there keeps different dates from hiding equal ids.
        ids.insert(message.substr(0, message.find("Date: ")));
    }
    EXPECT_EQ(ids.size(), kSenders);
}

} // namespace
} // namespace xeb
