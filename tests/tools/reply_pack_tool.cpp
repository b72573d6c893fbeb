// Packs one reply text for the page-side test of the packed form (e2e/tests/reply-pack.test.js):
//
//   reply_pack_tool REPLY_FILE [PART_BYTES]
//
// writes each part as its size in bytes, a newline and the part's text; exits 3 when the reply
// is not a compact data reply (the host would send it whole). A line end after the reply (as
// headless mode writes it) is left out.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "desktop/reply_delta.h"
#include "desktop/reply_pack.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: reply_pack_tool REPLY_FILE [PART_BYTES]\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::string reply((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (reply.ends_with('\n')) reply.pop_back();
  const std::size_t partBytes =
      argc > 2 ? std::stoul(argv[2]) : nuvelo::desktop::ReplyPacker::kPartBytes;
  const auto layout = nuvelo::desktop::scanReply(reply);
  if (!layout) return 3;
  nuvelo::desktop::ReplyPacker packer(reply, *layout, partBytes);
  for (std::string part; packer.next(part);) std::cout << part.size() << '\n' << part;
  return std::cout.flush() ? 0 : 1;
}
