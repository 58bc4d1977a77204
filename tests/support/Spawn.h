#pragma once
// Runs a helper program for a test (a certificate maker, a loopback server) without a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace cw::test {
// Without `out`: runs `args` to its end and returns its exit status (-1 when it could not run).
// With `out` and `pid`: starts it, hands back the read end of its standard output and its process
// id, and returns 0. Its standard error is dropped.
inline int Spawn(const std::vector<std::string>& args, int* out = nullptr, pid_t* pid = nullptr) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, pipeFd[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, pipeFd[0]);
  pid_t p;
  const int rc = posix_spawn(&p, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(pipeFd[1]);
  if (rc != 0) {
    close(pipeFd[0]);
    return -1;
  }
  if (out) {
    *out = pipeFd[0];
    *pid = p;
    return 0;
  }
  close(pipeFd[0]);
  int status = 0;
  waitpid(p, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A self-signed certificate for localhost and 127.0.0.1 as cert.pem and key.pem in `dir`.
inline bool MakeLocalCertificate(const std::string& dir) {
  return Spawn({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", dir + "/key.pem", "-out",
                dir + "/cert.pem", "-days", "2", "-subj", "/CN=localhost", "-addext",
                "subjectAltName=DNS:localhost,IP:127.0.0.1"}) == 0;
}
}  // namespace cw::test
