// The service's small cryptographic and encoding helpers: random ids and tokens from the system's
// generator, SHA-256 through OpenSSL, and a strict base64 reader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// `bytes` bytes from OpenSSL's CSPRNG, as lower-case hex (2 characters a byte). Throws when the
// generator cannot deliver.
std::string randomHex(size_t bytes);
// The SHA-256 of data, as 64 lower-case hex characters.
std::string sha256Hex(std::string_view data);
// Compares two strings in time that does not depend on where they differ.
bool sameSecret(std::string_view a, std::string_view b);
// Decodes standard base64 (with padding, no line breaks); nullopt for anything else or when the
// result would be longer than maxBytes.
std::optional<std::string> decodeBase64(std::string_view text, size_t maxBytes);
std::string encodeBase64(std::string_view bytes);
// Whether text is exactly `length` lower-case hex characters.
bool isHex(std::string_view text, size_t length);

}  // namespace board
