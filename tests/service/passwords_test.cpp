// Password hashes: the product's format, interoperation with the reference `argon2` tool in both
// directions, and the stored strings that must never verify (including ones whose parameters
// would make a single check take gigabytes or minutes).
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

#include "service/account_helpers.h"
#include "service/passwords.h"

namespace nuvelo::testing {
namespace {

using service::hashPassword;
using service::parseStoredHash;
using service::verifyPassword;

// Runs `argv` with `input` on stdin; returns stdout without the trailing newline.
std::string run(const std::vector<std::string>& argv, const std::string& input) {
  // Index 0 of each pair is the read end and index 1 the write end; in feeds the child's stdin and
  // out collects its stdout.
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // If the child kept this write end, its own stdin would never reach end of file.
    close(in[1]);
    close(out[0]);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // execvp takes an array of pointers closed by a null pointer.
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit leaves without running the exit handlers or flushing
    // the stdio buffers copied from the test process, and the status 127 makes the check in the
    // parent fail.
    _exit(127);
  }
  close(in[0]);
  // The parent must drop its copy of the write end, or the read loop below would wait forever
  // after the child has exited.
  close(out[1]);
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // Closing the pipe marks the end of the password, which the tool reads from stdin. It has to
  // happen before the loop that waits for output.
  close(in[1]);
  std::string result;
  std::array<char, 256> buffer;
  ssize_t n;
  while ((n = read(out[0], buffer.data(), buffer.size())) > 0) result.append(buffer.data(), n);
  close(out[0]);
  int status = 0;
  // The child is reaped only after its output has been drained, so it cannot hang on a full pipe
  // while the parent waits.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << argv[0] << " failed";
  while (!result.empty() && result.back() == '\n') result.pop_back();
  return result;
}

std::string cliHash(const std::string& password, const std::string& salt,
                    std::vector<std::string> options) {
  // -e prints only the encoded hash, the form that parseStoredHash reads. The caller's options
  // follow the fixed ones.
  std::vector<std::string> argv{"argon2", salt, "-id", "-e"};
  argv.insert(argv.end(), options.begin(), options.end());
  return run(argv, password);
}

TEST(Passwords, NewHashesHaveTheFixedFormatAndAFreshUuidSalt) {
  auto first = hashPassword("correct horse");
  auto second = hashPassword("correct horse");
  EXPECT_TRUE(std::regex_match(first, productHashPattern())) << first;
  EXPECT_NE(first, second);

  auto stored = parseStoredHash(first);
  ASSERT_TRUE(stored);
  // Asserted rather than expected, because the lines below index bytes 6 and 8.
  ASSERT_EQ(stored->salt.size(), 16u);
  EXPECT_EQ(stored->salt[6] >> 4, 4);       // UUID version 4
  EXPECT_EQ(stored->salt[8] & 0xc0, 0x80);  // RFC 4122 variant
  EXPECT_EQ(stored->hash.size(), 32u);

  EXPECT_TRUE(verifyPassword("correct horse", first));
}

TEST(Passwords, ProductHashIsWhatTheReferenceToolComputes) {
  // The tool takes the salt as an argument, which cannot hold a NUL byte.
  std::string hash;
  std::vector<unsigned char> salt;
  // Bytes 6 and 8 of a version 4 UUID are never zero, but each of the 14 others can be, so about
  // one salt in twenty contains a NUL and another hash has to be made.
  for (int attempt = 0; attempt < 20; ++attempt) {
    hash = hashPassword("pässwörd 1");
    salt = parseStoredHash(hash)->salt;
    if (std::find(salt.begin(), salt.end(), 0) == salt.end()) break;
  }
  std::string saltArgument(salt.begin(), salt.end());
  // Comparing the whole string covers the parameters and encoding as well as the hash: 3 passes,
  // 65536 KiB, one lane, 32 bytes.
  EXPECT_EQ(cliHash("pässwörd 1", saltArgument, {"-t", "3", "-k", "65536", "-p", "1", "-l", "32"}),
            hash);
}

TEST(Passwords, ToolHashesWithOtherParametersVerify) {
  struct Case {
    std::string salt;
    std::vector<std::string> options;
  };
  // -k gives the memory in KiB and -m as a power of two, so "-m 10" means 1024 KiB. The cases also
  // vary the salt and hash lengths, the lanes and the Argon2 version.
  const std::vector<Case> cases = {
      {"saltsalt", {"-t", "2", "-k", "4096", "-p", "2", "-l", "24"}},
      {"an older version", {"-v", "10", "-t", "1", "-k", "8192"}},
      {"a-much-longer-salt-of-40-characters-long", {"-t", "4", "-m", "10", "-p", "4", "-l", "64"}},
  };
  for (const auto& c : cases) {
    auto encoded = cliHash("secret", c.salt, c.options);
    ASSERT_TRUE(parseStoredHash(encoded)) << encoded;
    EXPECT_TRUE(verifyPassword("secret", encoded)) << encoded;
    EXPECT_FALSE(verifyPassword("Secret", encoded)) << encoded;
  }
}

TEST(Passwords, StringsThatNeverVerify) {
  const std::string good = cliHash("pw", "saltsalt", {"-t", "1", "-k", "64"});
  // The unmodified string must verify first, so that the refusals below can be put down to the
  // changes made to it.
  ASSERT_TRUE(verifyPassword("pw", good)) << good;
  // The leading $ is kept, so the tail can be appended directly to any parameter list.
  auto tail = good.substr(good.find("$c2Fs"));  // salt and hash
  // Memory and passes are also limited together: 262144 KiB with 4 passes is refused, although
  // 262144 with 3 and 65536 with 12 are accepted below, both 786432 KiB-passes. In the last entry
  // 4096 lanes need only 32768 KiB at 8 KiB each, so it is the lane count that is refused, not too
  // little memory.
  const std::vector<std::string> refused = {
      "",
      "pw",
      "$argon2id",
      "$argon2i$v=19$m=64,t=1,p=1" + tail,  // other Argon2 variants are refused
      "$argon2d$v=19$m=64,t=1,p=1" + tail,
      "$scrypt$v=19$m=64,t=1,p=1" + tail,
      "$argon2id$v=18$m=64,t=1,p=1" + tail,
      "$argon2id$v=19$m=064,t=1,p=1" + tail,
      "$argon2id$v=19$m=64,t=1,p=+1" + tail,
      "$argon2id$v=19$t=1,m=64,p=1" + tail,
      "$argon2id$v=19$m=64,t=1" + tail,
      "$argon2id$v=19$m=64,t=1,p=1,x=1" + tail,
      "$argon2id$v=19$m=64,t=0,p=1" + tail,
      "$argon2id$v=19$m=64,t=1,p=0" + tail,
      "$argon2id$v=19$m=4,t=1,p=1" + tail,  // below 8 KiB per lane
      "argon2id$v=19$m=64,t=1,p=1" + tail,
      good + "$",
      good + "=",  // padding
      good.substr(0, good.rfind('$')),
      good.substr(0, good.size() - 1) + "!",
      "$argon2id$v=19$m=64,t=1,p=1$c2FsdA" + good.substr(good.rfind('$')),  // 4-byte salt
      // Hostile parameters: gigabytes of memory, minutes of passes, thousands of threads.
      "$argon2id$v=19$m=4194304,t=1,p=1" + tail,
      "$argon2id$v=19$m=64,t=4294967295,p=1" + tail,
      "$argon2id$v=19$m=4294967296,t=1,p=1" + tail,
      "$argon2id$v=19$m=262144,t=4,p=1" + tail,
      "$argon2id$v=19$m=65536,t=13,p=1" + tail,
      "$argon2id$v=19$m=65536,t=1,p=4096" + tail,
  };
  for (const auto& phc : refused) {
    EXPECT_FALSE(parseStoredHash(phc)) << phc;
    EXPECT_FALSE(verifyPassword("pw", phc)) << phc;
  }
  // The bounds still admit four times our own cost, in either memory or passes.
  for (const char* params : {"m=262144,t=3,p=1", "m=65536,t=12,p=1", "m=128,t=1,p=16"}) {
    // Only parsing is checked, as the hash in the tail belongs to other parameters. With 16 lanes,
    // 128 KiB is exactly the minimum of 8 KiB per lane.
    EXPECT_TRUE(parseStoredHash("$argon2id$v=19$" + std::string(params) + tail)) << params;
  }
}

class PasswordSignIn : public AccountTest {};

TEST_F(PasswordSignIn, AccountWithAToolMadeHashSignsIn) {
  // The tool's hash is stored directly as the last column, so login has to verify a hash that
  // hashPassword did not make.
  db().prepare("INSERT INTO users VALUES('u1','Ana','ana@example.com','Auditor',?)")
      .bindAll(cliHash("tool pw", "saltsaltsalt", {"-t", "2", "-m", "12", "-p", "2"}))
      .run();
  EXPECT_EQ(fails("login", {{"email", "ana@example.com"}, {"password", "tool pw!"}}),
            "Email or password is incorrect");
  EXPECT_EQ(ok("login", {{"email", "ana@example.com"}, {"password", "tool pw"}})["user"]["id"],
            "u1");
}

}  // namespace
}  // namespace nuvelo::testing
