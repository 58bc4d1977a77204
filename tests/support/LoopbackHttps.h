#pragma once
// A loopback HTTPS server for the network tests: a Python handler class `H` given by the test,
// served with a certificate made for the test, on a free port of 127.0.0.1.
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/Spawn.h"
#include "support/TempDir.h"

namespace cw::test {

struct LoopbackHttps {
  TempDir dir;
  pid_t server = -1;
  int port = 0;

  // `handler` defines the request handler class H (imports of http.server, ssl, sys and time are there).
  bool Start(const std::string& handler) {
    if (!MakeLocalCertificate(dir.path)) return false;
    std::ofstream(dir / "server.py") << "import http.server, ssl, sys, time\n" << handler << R"(
srv = http.server.ThreadingHTTPServer(("127.0.0.1", 0), H)
srv.daemon_threads = True
ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(sys.argv[1], sys.argv[2])
srv.socket = ctx.wrap_socket(srv.socket, server_side=True)
print(srv.server_address[1], flush=True)
srv.serve_forever()
)";
    int fd = -1;
    if (Spawn({"/usr/bin/python3", dir / "server.py", dir / "cert.pem", dir / "key.pem"}, &fd, &server) != 0) return false;
    FILE* f = fdopen(fd, "r");
    if (!f) return false;
    const bool ok = fscanf(f, "%d", &port) == 1;
    fclose(f);
    return ok;
  }
  ~LoopbackHttps() {
    if (server > 0) {
      kill(server, SIGTERM);
      waitpid(server, nullptr, 0);
    }
  }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }
  std::string CaFile() const { return dir / "cert.pem"; }
};

}  // namespace cw::test
