// Host conveniences for the page, which cannot touch the file system itself: save bytes the page
// produced, and read a text file the user picks. No session, no audit, no workspace database:
// a destination that is one of its files is refused. Files travel whole in one request or
// reply, so both directions stop at the page file limit before any work.
#include <filesystem>
#include <string>
#include <vector>

#include "domain/errors.h"
#include "domain/field_checks.h"
#include "domain/text.h"
#include "service/database_files.h"
#include "service/file_io.h"
#include "service/methods.h"

namespace nuvelo::service::methods {

namespace {

// The trimmed text of `field` when it passes the text check, else `fallback`.
std::string textOr(const Json& payload, std::string_view field, std::size_t max,
                   std::string fallback) {
  try {
    return fields::text(payload, field, 1, max);
  } catch (const ServiceError&) {
    return fallback;
  }
}

// The low 8 bits of every non-negative JSON integer, in order; other elements are skipped.
std::string fileBytes(const Json& payload) {
  const auto* bytes = fields::member(payload, "bytes");
  if (!bytes || !bytes->is_array()) throw ServiceError("Missing file bytes");
  if (bytes->size() > pageFileLimit()) {
    throw ServiceError("The file is too large to save (at most 64 MB)");
  }
  std::string out;
  out.reserve(bytes->size());
  for (const auto& element : *bytes) {
    if (element.is_number_unsigned()) {
      out.push_back(static_cast<char>(element.get<std::uint64_t>() & 0xff));
    } else if (element.is_number_integer() && element.get<std::int64_t>() >= 0) {
      out.push_back(static_cast<char>(element.get<std::int64_t>() & 0xff));
    }
  }
  return out;
}

// UTF-16 code units after a byte-order mark; a last odd byte is ignored and unpaired
// surrogates become U+FFFD.
std::string decodeUtf16(std::string_view bytes, bool littleEndian) {
  auto unit = [&](std::size_t i) {
    auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
    auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  std::string out;
  std::size_t count = bytes.size() / 2;
  for (std::size_t k = 0; k < count; ++k) {
    char32_t c = unit(2 * k);
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < count) {
      char32_t next = unit(2 * (k + 1));
      if (next >= 0xDC00 && next <= 0xDFFF) {
        text::appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00));
        ++k;
        continue;
      }
    }
    text::appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? char32_t{0xFFFD} : c);
  }
  return out;
}

std::string decodeText(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    return decodeUtf16(bytes.substr(2), true);
  }
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    return decodeUtf16(bytes.substr(2), false);
  }
  // A UTF-8 byte-order mark is kept: it stays the first character, U+FEFF.
  return text::repairUtf8(bytes);
}

std::vector<std::string> extensionsOr(const Json& payload, std::vector<std::string> fallback) {
  const auto* given = fields::member(payload, "filterExtensions");
  if (!given || !given->is_array()) return fallback;
  std::vector<std::string> out;
  for (const auto& element : *given) {
    if (element.is_string()) out.push_back(element.get<std::string>());
  }
  return out.empty() ? fallback : out;
}

}  // namespace

std::string saveFile(Request& request) {
  const auto& payload = request.payload;
  auto filename = fields::text(payload, "filename", 1, 255);
  auto filterName = textOr(payload, "filterName", 100, "PNG Image");
  auto extension = textOr(payload, "filterExtension", 20, "png");
  auto bytes = fileBytes(payload);

  auto path = request.dialogs.saveFile({"Save File", filename, filterName, {extension}});
  if (!path) return Json{{"saved", false}}.dump();
  refuseLiveDestination(request, *path);
  writeWholeFile(*path, bytes);
  return Json{{"path", path->string()}, {"saved", true}}.dump(-1, ' ', false,
                                                              Json::error_handler_t::replace);
}

std::string pickTextFile(Request& request) {
  const auto& payload = request.payload;
  auto title = textOr(payload, "title", 100, "Select File");
  auto filterName = textOr(payload, "filterName", 100, "CSV Spreadsheet");
  auto extensions = extensionsOr(payload, {"csv", "txt"});

  auto path = request.dialogs.openFile({title, {}, filterName, extensions});
  if (!path) return Json{{"picked", false}}.dump();
  auto bytes = readWholeFile(*path, pageFileLimit());
  if (!bytes) throw ServiceError("The selected file is too large to import (at most 64 MB)");
  auto content = decodeText(*bytes);
  auto name = path->filename().string();
  if (!text::isValidUtf8(name)) name = "import.csv";
  return Json{{"content", content}, {"filename", name}, {"picked", true}}.dump();
}

}  // namespace nuvelo::service::methods
