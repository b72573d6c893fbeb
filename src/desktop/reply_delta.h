// Large replies as changes to the reply the page already holds.
//
// Every change answers with the whole workspace, and a page that holds the previous reply only
// needs what differs: at a few hundred thousand rows, parsing the whole text again costs the
// page more than the service spent writing it. The host keeps the last large reply it sent to a
// window (its base) and, when the page says it still holds that reply, sends a delta instead:
//
//   {"ok":true,"delta":{"base":G,"members":[M,…]}}
//
// where the members of the new `data` object come in their order, each one of
//   {"key":K,"same":true}                  the base's member K, unchanged
//   {"key":K,"value":V}                    a new value V
//   {"key":K,"list":[{"copy":[S,N]} | {"add":[V,…]}, …]}
//                                          an array: N elements of the base's K from S on, or
//                                          new elements, in order
// The page rebuilds `data` from the object it parsed for reply G, sharing what did not change.
// Values are copied from the new reply's text byte for byte, so the rebuilt object equals the
// one JSON.parse would make of the whole reply.
//
// Only replies of the shape {"ok":true,"data":{…}} written compactly (as the service writes
// them) take part; anything else is sent in full. The text is the service's own, so the scanner
// finds value boundaries and does not validate: on anything it does not expect it gives up and
// the reply goes in full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvelo::desktop {

// How every reply with a data object begins; only these take part.
inline constexpr std::string_view kDataReplyPrefix = R"({"ok":true,"data":{)";

// Where the members of a reply's data object, and the elements of its array members, lie in the
// reply's text (offsets into that text).
struct ReplyLayout {
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t size() const { return end - begin; }
  };
  struct Member {
    Span key;    // the key as written, quotes included
    Span value;  // the whole value
    bool isArray = false;
    std::vector<Span> elements;  // of an array value
  };
  std::vector<Member> members;
};

// The layout of `text`, or nullopt when it is not a compact {"ok":true,"data":{…}} reply.
std::optional<ReplyLayout> scanReply(std::string_view text);

// The delta that turns `base` (laid out as `baseLayout`, known to the page as reply `baseGen`)
// into `next`, written to `delta`. Returns the layout of `next`, or nullopt when `next` is not a
// reply of the expected shape (`delta` is then unspecified).
std::optional<ReplyLayout> encodeDelta(std::string_view base, const ReplyLayout& baseLayout,
                                       std::uint64_t baseGen, std::string_view next,
                                       std::string& delta);

}  // namespace nuvelo::desktop
