// The feedback mail against a loopback SMTP server that the test starts: it offers STARTTLS (or,
// in its plain mode, does not), asks for a login and writes each message it takes to a file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/CurlMail.h"
#include "support/Spawn.h"
#include "support/TempDir.h"

namespace {

// Takes the certificate, key, output folder and mode as arguments and prints the port the system
// gave it, once it is listening. In tls mode a login is announced after STARTTLS, in plain mode
// straight away; MAIL FROM without a login gets 530. A message is kept both as received (raw) and
// with the doubled dots undone (text). Its file is written before the final 250, so a client told
// of success can count on finding it. The phrase "take your time" delays the answer by 1.5 s.
constexpr const char* kSink = R"(import base64, json, os, socket, ssl, sys, threading, time
cert, key, out, mode = sys.argv[1:5]
USER, PASSWORD = "game@chipwright.test", "abcdefghijklmnop"
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(cert, key)
count = [0]
lock = threading.Lock()
def serve(conn):
    r, w = conn.makefile("rb"), conn.makefile("wb")
    st = {"tls": False, "user": None, "from": None, "rcpt": []}
    def send(line):
        w.write(line.encode() + b"\r\n"); w.flush()
    send("220 sink ESMTP")
    while True:
        line = r.readline()
        if not line:
            break
        cmd = line.decode("utf-8", "replace").rstrip("\r\n")
        up = cmd.upper()
        if up.startswith("EHLO") or up.startswith("HELO"):
            ext = ["sink"]
            if mode == "tls" and not st["tls"]:
                ext.append("STARTTLS")
            if st["tls"] or mode == "plain":
                ext.append("AUTH PLAIN LOGIN")
            for i, e in enumerate(ext):
                send(("250 " if i == len(ext) - 1 else "250-") + e)
        elif up == "STARTTLS" and mode == "tls":
            send("220 go ahead")
            conn = ctx.wrap_socket(conn, server_side=True)
            r, w = conn.makefile("rb"), conn.makefile("wb")
            st["tls"] = True
        elif up.startswith("AUTH PLAIN"):
            parts = cmd.split()
            if len(parts) == 2:
                send("334 ")
                parts.append(r.readline().decode().strip())
            fields = base64.b64decode(parts[2]).split(b"\0")
            user, pw = fields[1].decode(), fields[2].decode()
            if user == USER and pw == PASSWORD:
                st["user"] = user; send("235 ok")
            else:
                send("535 bad login")
        elif up.startswith("AUTH LOGIN"):
            send("334 VXNlcm5hbWU6")
            user = base64.b64decode(r.readline().strip()).decode()
            send("334 UGFzc3dvcmQ6")
            pw = base64.b64decode(r.readline().strip()).decode()
            if user == USER and pw == PASSWORD:
                st["user"] = user; send("235 ok")
            else:
                send("535 bad login")
        elif up.startswith("MAIL FROM:"):
            if st["user"] is None:
                send("530 login first")
            else:
                st["from"] = cmd[10:].strip(); st["rcpt"] = []; send("250 ok")
        elif up.startswith("RCPT TO:"):
            st["rcpt"].append(cmd[8:].strip()); send("250 ok")
        elif up == "DATA":
            send("354 go")
            raw = b""
            while True:
                l = r.readline()
                if not l or l == b".\r\n":
                    break
                raw += l
            text = b"".join(l[1:] if l.startswith(b".") else l for l in raw.splitlines(keepends=True))
            if b"take your time" in text:
                time.sleep(1.5)
            with lock:
                count[0] += 1
                n = count[0]
            rec = dict(st, raw=raw.decode("utf-8", "replace"), text=text.decode("utf-8", "replace"))
            with open(os.path.join(out, "mail-%d.json" % n), "w") as f:
                json.dump(rec, f)
            send("250 taken")
        elif up == "QUIT":
            send("221 bye"); break
        elif up in ("RSET", "NOOP"):
            send("250 ok")
        else:
            send("502 what")
    conn.close()
srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(8)
print(srv.getsockname()[1], flush=True)
while True:
    c, _ = srv.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
)";

// One running server process, with the port it listens on and the folder its messages go to.
struct Sink {
  pid_t pid = -1;
  int port = 0;
  std::string out;
  // The script, certificate and key must already be in dir. Each mode gets its own folder, so the
  // two servers' messages do not mix.
  void Start(const cw::test::TempDir& dir, const std::string& mode) {
    out = dir / ("mail-" + mode);
    std::filesystem::create_directories(out);
    int fd = -1;
    ASSERT_EQ(cw::test::Spawn({"/usr/bin/python3", dir / "sink.py", dir / "cert.pem", dir / "key.pem", out, mode}, &fd, &pid), 0);
    FILE* f = fdopen(fd, "r");
    ASSERT_NE(f, nullptr);
    // Blocks until the server prints its port, which it does after listen, so clients can connect
    // as soon as Start returns and no retry is needed.
    ASSERT_EQ(fscanf(f, "%d", &port), 1);
    // Closes fd as well. The script prints nothing more to its output after the port.
    fclose(f);
  }
  void Stop() {
    // Without this test a server that did not start would leave pid at -1, and kill(-1) signals
    // every process the user may signal. The waitpid reaps the child, so it has ended when Stop
    // returns.
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  // The messages it has taken, in order.
  std::vector<nlohmann::json> Mails() const {
    // numbered on from the sink's start
    std::map<int, nlohmann::json> byNumber;
    // A directory is listed in no fixed order, and as text mail-10 would sort before mail-2. The
    // map puts the messages in numeric order.
    for (auto& e : std::filesystem::directory_iterator(out)) {
      std::ifstream in(e.path());
      // The stem mail-12 without its first five characters gives 12.
      byNumber[std::stoi(e.path().stem().string().substr(5))] = nlohmann::json::parse(in);
    }
    std::vector<nlohmann::json> m;
    for (auto& [n, j] : byNumber) m.push_back(j);
    return m;
  }
};

// Both servers are started once and shared by the tests of this fixture, which therefore depend on
// SetUp to clear away messages left by the test before.
struct MailServer : ::testing::Test {
  static inline cw::test::TempDir* dir = nullptr;
  static inline Sink tls, plain;

  // The certificate and the script have to exist before either server starts, as both are read at
  // launch.
  static void SetUpTestSuite() {
    dir = new cw::test::TempDir;
    ASSERT_TRUE(cw::test::MakeLocalCertificate(dir->path));
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before Python opens it.
    std::ofstream(*dir / "sink.py") << kSink;
    tls.Start(*dir, "tls");
    plain.Start(*dir, "plain");
  }
  static void TearDownTestSuite() {
    // Both servers are stopped before the folder they write to is removed.
    tls.Stop();
    plain.Stop();
    delete dir;
  }
  void SetUp() override {
    // Removes the files but not the servers' counters, so a test's first message may well be
    // mail-3; its place in Mails() is still 0.
    for (Sink* s : {&tls, &plain})
      for (auto& e : std::filesystem::directory_iterator(s->out)) std::filesystem::remove(e.path());
  }
  // An account the sink accepts: sender and password equal the pair written into the script. The
  // server's own certificate is given as the authority, without which the connection is refused.
  // The timeout of 5 s leaves room for the 1.5 s delay.
  static cw::net::MailSettings Account(const Sink& s) {
    cw::net::MailSettings a;
    a.host = "127.0.0.1";
    a.port = s.port;
    a.sender = "game@chipwright.test";
    a.password = "abcdefghijklmnop";
    a.recipient = "feedback@chipwright.test";
    a.caFile = *dir / "cert.pem";
    a.timeoutMs = 5000;
    return a;
  }
};

TEST_F(MailServer, AMessageGoesOverStartTlsWithTheLoginAndArrivesWhole) {
  cw::Log::Capture log;
  // A player's text that tries to end the message early and to talk to the server itself.
  const std::string body = "It crashed.\n.\nQUIT\n.hidden line\r\nlast line";
  std::string error;
  ASSERT_TRUE(cw::net::SendMailNow(Account(tls), {"Bug", body}, &error)) << error;
  auto mails = tls.Mails();
  ASSERT_EQ(mails.size(), 1u);
  const auto& m = mails[0];
  EXPECT_TRUE(m["tls"].get<bool>());
  EXPECT_EQ(m["user"], "game@chipwright.test");
  EXPECT_EQ(m["from"], "<game@chipwright.test>");
  EXPECT_EQ(m["rcpt"], nlohmann::json::array({"<feedback@chipwright.test>"}));
  const std::string text = m["text"];
  // The line break in front shows that the subject starts a header line of its own.
  EXPECT_NE(text.find("\r\nSubject: Bug\r\n"), std::string::npos);
  // After the blank line that ends the headers, the body arrives with each line end as CRLF, its
  // dots intact and a closing CRLF added.
  EXPECT_NE(text.find("\r\n\r\nIt crashed.\r\n.\r\nQUIT\r\n.hidden line\r\nlast line\r\n"), std::string::npos);
  // On the wire each leading dot was doubled.
  EXPECT_NE(m["raw"].get<std::string>().find("\r\n..\r\nQUIT\r\n..hidden line"), std::string::npos);
  // The password must not turn up in the log, even when sending succeeds.
  for (auto& l : log.lines) EXPECT_EQ(l.find("abcdefghijklmnop"), std::string::npos) << l;
}

// Three accounts, each wrong in one respect: the password is refused with 535, the certificate
// cannot be verified, or the server offers a login without STARTTLS. Each must return an error
// text, and neither server may have taken a message.
TEST_F(MailServer, AWrongLoginAnUntrustedCertificateOrNoStartTlsSendsNothing) {
  auto wrong = Account(tls);
  wrong.password = "ponmlkjihgfedcba";
  auto untrusted = Account(tls);
  untrusted.caFile = "";  // the system's authorities only
  auto noTls = Account(plain);  // would take the login in the clear
  for (auto* a : {&wrong, &untrusted, &noTls}) {
    std::string error;
    EXPECT_FALSE(cw::net::SendMailNow(*a, {"Other", "hello"}, &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(tls.Mails().empty());
  EXPECT_TRUE(plain.Mails().empty());
}

// Send queues a message and returns; the outcome is collected later with TakeResult, one result
// per message.
TEST_F(MailServer, TheWorkerSendsInOrderWhileTheCallerGoesOn) {
  cw::net::CurlMail mail(Account(tls));
  auto bad = Account(tls);
  bad.password = "wrongwrongwrongw";
  const auto start = std::chrono::steady_clock::now();
  mail.Send({"Bug", "take your time"});
  mail.Send({"Save 004217", "{\"save\": 1}"});
  // The server holds the first message for 1.5 s, so a Send that waited for it would go far beyond
  // 16 ms. For the same reason no result can be ready yet.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(16));  // a frame is not held up
  EXPECT_FALSE(mail.TakeResult().has_value());
  std::vector<bool> results;
  // The limit of 10 s turns a lost result into a failed comparison instead of a test that hangs.
  while (results.size() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    if (auto r = mail.TakeResult()) results.push_back(*r);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  auto mails = tls.Mails();
  ASSERT_EQ(mails.size(), 2u);
  // The second message is answered at once, so had it overtaken the delayed one it would stand at
  // index 0.
  EXPECT_NE(mails[1]["text"].get<std::string>().find("Subject: Save 004217\r\n"), std::string::npos);

  cw::net::CurlMail refused(bad);
  refused.Send({"Other", "hello"});
  std::optional<bool> r;
  // The condition asks whether a result has come, not whether it is true: an optional holding
  // false also ends the loop. 2000 rounds of 5 ms give it about 10 s.
  for (int i = 0; i < 2000 && !(r = refused.TakeResult()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(r, std::optional<bool>(false));
}

}  // namespace

namespace {

// Composes a message without sending it; the time and the id are passed in, so the text is the
// same at each run.
TEST(MailText, HeaderFieldsLoseLineBreaksAndTheBodyGetsCrlf) {
  cw::net::MailSettings a;
  a.host = "smtp.example.org";
  a.sender = "game@example.org";
  a.recipient = "feedback@example.org";
  const std::string text =
      cw::net::ComposeMail(a, {"Bug\r\nBcc: victim@example.org", "one\rtwo\nthree\r\n"}, 784111777, "1");
  // With its line break removed, the would-be Bcc field is just part of the subject; the next
  // check makes sure that no line starts with it.
  EXPECT_NE(text.find("\r\nSubject: BugBcc: victim@example.org\r\n"), std::string::npos);
  EXPECT_EQ(text.find("\nBcc:"), std::string::npos);
  // 784111777 seconds after the start of 1970, written in UTC.
  EXPECT_NE(text.find("Date: Sun, 06 Nov 1994 08:49:37 +0000\r\n"), std::string::npos);
  // A lone CR, a lone LF and a CRLF each become one CRLF.
  EXPECT_NE(text.find("\r\n\r\none\r\ntwo\r\nthree\r\n"), std::string::npos);
  // The body already ended in a line break, so no second one is added: the last seven characters
  // are the five of "three" and its CRLF.
  EXPECT_EQ(text.substr(text.size() - 7), "three\r\n");
}

// Gives each test a fresh folder and a path for the settings file, which does not exist until
// Write is called.
struct MailSettingsFile : ::testing::Test {
  // Declared before file, whose initialiser uses it; members are initialised in order of
  // declaration.
  cw::test::TempDir dir;
  std::string file = dir / "mail.json";
  // Settings in the environment take the place of the file, so a host set on the tester's machine
  // must not reach these tests.
  void SetUp() override { unsetenv("CHIPWRIGHT_MAIL_HOST"); }
  void TearDown() override {
    // Variables outlive the test that set them, and left in place they would hide the file from
    // the tests after it.
    for (const char* v : {"CHIPWRIGHT_MAIL_HOST", "CHIPWRIGHT_MAIL_SENDER", "CHIPWRIGHT_MAIL_PASSWORD", "CHIPWRIGHT_MAIL_RECIPIENT"})
      unsetenv(v);
  }
  void Write(const std::string& json, mode_t mode) {
    std::ofstream(file) << json;
    // The mode is set explicitly because that of a new file depends on the umask and a rewritten
    // file keeps its old one.
    chmod(file.c_str(), mode);
  }
};

TEST_F(MailSettingsFile, OnlyAnOwnerOnlyCompleteFileSetsTheMailUp) {
  const std::string good = R"({"host": "smtp.example.org", "sender": "game@example.org", "password": "abcdefghijklmnop",
                               "recipient": "feedback@example.org"})";
  struct Case {
    std::string json;
    mode_t mode;
    bool ok;
  };
  // The same complete file passes with 0600 and fails once the group alone (0640) or everyone
  // (0644) may read it. The others lack the password, carry a line break in the sender, or are not
  // JSON. In the raw string \r\n is a JSON escape, so it becomes a real line break after parsing
  // and could start an SMTP command of its own.
  for (const Case& c : {Case{good, 0600, true}, Case{good, 0644, false}, Case{good, 0640, false},
                        Case{R"({"host": "smtp.example.org", "sender": "game@example.org", "recipient": "feedback@example.org"})", 0600, false},
                        Case{R"({"host": "smtp.example.org", "sender": "a@b\r\nRCPT TO:<x@y>", "password": "p", "recipient": "f@e.org"})", 0600, false},
                        Case{"not json", 0600, false}}) {
    Write(c.json, c.mode);
    std::string why;
    auto s = cw::net::ReadMailSettings(file, why);
    EXPECT_EQ(s.has_value(), c.ok) << c.json << " " << std::oct << c.mode;
    // Checked for every case: the reason given must not quote the password.
    EXPECT_EQ(why.find("abcdefghijklmnop"), std::string::npos);
    if (s) {
      // The file names no port, so this is the default.
      EXPECT_EQ(s->port, 587);
    }
  }
  std::filesystem::remove(file);
  std::string why;
  EXPECT_FALSE(cw::net::ReadMailSettings(file, why));
  // With no file there is still a mail object to call; it reports that it is not configured.
  EXPECT_FALSE(cw::net::MailFromSettings(file)->Configured());
}

// A port is taken only within the range of ports: cut to 32 bits 4294967883 would be 587.
TEST_F(MailSettingsFile, APortOutsideTheRangeOfPortsIsRefused) {
  struct Case {
    const char* port;
    bool ok;
  };
  // The accepted 65535 and the refused 65536 mark the upper limit, and 0 lies just below the lower
  // one. The last two have the wrong type: a fraction is not cut to 587, and a string is not
  // converted.
  for (const Case& c : {Case{"465", true}, Case{"65535", true}, Case{"4294967883", false}, Case{"65536", false},
                        Case{"0", false}, Case{"-587", false}, Case{"18446744073709551615", false},
                        Case{"587.5", false}, Case{"\"587\"", false}}) {
    // The port is pasted in unquoted, so each case decides its own JSON type.
    Write(std::string(R"({"host": "smtp.example.org", "sender": "game@example.org", "password": "p",)") +
              R"("recipient": "feedback@example.org", "port": )" + c.port + "}",
          0600);
    std::string why;
    auto s = cw::net::ReadMailSettings(file, why);
    EXPECT_EQ(s.has_value(), c.ok) << c.port;
    if (!c.ok) {
      EXPECT_EQ(why, "the mail port is not a port number") << c.port;
    }
  }
}

// The fixture's folder is still empty, so every value read here must come from the variables.
// Unlike the file, they need no permissions to be right.
TEST_F(MailSettingsFile, TheEnvironmentTakesThePlaceOfTheFile) {
  setenv("CHIPWRIGHT_MAIL_HOST", "smtp.example.org", 1);
  setenv("CHIPWRIGHT_MAIL_SENDER", "game@example.org", 1);
  setenv("CHIPWRIGHT_MAIL_PASSWORD", "abcdefghijklmnop", 1);
  setenv("CHIPWRIGHT_MAIL_RECIPIENT", "feedback@example.org", 1);
  std::string why;
  auto s = cw::net::ReadMailSettings(file, why);  // no file there
  ASSERT_TRUE(s.has_value()) << why;
  EXPECT_EQ(s->host, "smtp.example.org");
  EXPECT_EQ(s->password, "abcdefghijklmnop");
}

}  // namespace
