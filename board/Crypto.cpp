// Random ids, hashing and base64.
#include "board/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace board {
namespace {

// Converts between raw bytes and printable text, with randomness and digests drawn from OpenSSL.
// randomHex and sha256Hex both write through toHex, so isHex accepts their results when given the
// matching length. The base64 functions work in groups of four characters to three bytes. Nothing
// is kept between calls; a failed random or digest call throws, while malformed base64 gives
// nullopt.
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string toHex(const unsigned char* data, size_t n) {
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = kHexDigits[data[i] >> 4];
    out[2 * i + 1] = kHexDigits[data[i] & 15];
  }
  return out;
}

// Gives -1 for '=' too, so padding has to be dealt with before the call.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string randomHex(size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1)
    throw std::runtime_error("the random generator failed");
  return toHex(buf.data(), buf.size());
}

std::string sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return toHex(digest, length);
}

bool sameSecret(std::string_view a, std::string_view b) {
  // The sizes must match first, since CRYPTO_memcmp reads a.size() bytes from both views.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<std::string> decodeBase64(std::string_view text, size_t maxBytes) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  // "TWE=" has 4 characters and 1 padding mark, so 4 / 4 * 3 - 1 = 2 bytes. The limit is tested on
  // this figure before anything is allocated.
  const size_t length = text.size() / 4 * 3 - padding;
  if (length > maxBytes) return std::nullopt;
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int v[4];
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // '=' passes only in the counted padding places of the last group: "TW=E" has padding 1,
      // which allows k = 3, so it fails at k = 2.
      if (c == '=' && last && k >= 4 - padding) {
        v[k] = 0;
        continue;
      }
      v[k] = base64Value(c);
      if (v[k] < 0) return std::nullopt;
    }
    const unsigned triple = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) | (unsigned(v[2]) << 6) | unsigned(v[3]);
    out.push_back(static_cast<char>(triple >> 16));
    if (!last || padding < 2) out.push_back(static_cast<char>((triple >> 8) & 255));
    if (!last || padding < 1) out.push_back(static_cast<char>(triple & 255));
  }
  return out;
}

std::string encodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    // The unsigned char casts keep bytes above 127 from sign-extending over the other bits. A lone
    // 'M' (0x4D) gives 0x4D0000, whose first sextets 19 and 16 make "TQ==".
    unsigned triple = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) triple |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) triple |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kBase64[(triple >> 18) & 63]);
    out.push_back(kBase64[(triple >> 12) & 63]);
    out.push_back(n > 1 ? kBase64[(triple >> 6) & 63] : '=');
    out.push_back(n > 2 ? kBase64[triple & 63] : '=');
  }
  return out;
}

bool isHex(std::string_view text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace board
