// The preference file format detects every truncation and every changed byte.
#include <gtest/gtest.h>

#include "PrefsTesting.h"
#include "engine/prefs/FileFormat.h"

namespace sl::prefs {
namespace {

const Entries kSample = {
    {"cash", Value::ofInt(-500)},
    {"line\nbreak", Value::ofFloat(0.1f)},
    {"sensitvity", Value::ofFloat(0.5f)},
    {"star12", Value::ofInt(3)},
};

TEST(FileFormat, DecodesWhatItEncodes) {
  EXPECT_EQ(FileFormat::decode(FileFormat::encode(kSample)), kSample);
  EXPECT_EQ(FileFormat::decode(FileFormat::encode({})), Entries{});
}

TEST(FileFormat, RejectsEveryTruncation) {
  const std::string good = FileFormat::encode(kSample);
  for (size_t length = 0; length < good.size(); ++length) {
    std::string error;
    EXPECT_FALSE(FileFormat::decode(good.substr(0, length), &error)) << "length " << length;
    EXPECT_FALSE(error.empty());
  }
}

TEST(FileFormat, RejectsAnyChangedByte) {
  const std::string good = FileFormat::encode(kSample);
  for (const unsigned char mask : {0x01, 0x20, 0x80}) {
    for (size_t i = 0; i < good.size(); ++i) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ mask);
      EXPECT_FALSE(FileFormat::decode(bad)) << "byte " << i << " mask " << int(mask);
    }
  }
}

TEST(FileFormat, RejectsWellSealedButMalformedContent) {
  // Bodies that carry a correct checksum but break the grammar must still fail safely.
  const std::string bodies[] = {
      "i 4:cash 2147483648\n",     // int out of range
      "i 4:cash -0\n",             // non-canonical int
      "i 99:cash 1\n",             // key length past the end
      "f 4:cash 3F000000\n",       // uppercase hex
      "i 4:cash 1\ni 4:cash 2\n",  // duplicate key
      "x 4:cash 1\n",              // unknown type
  };
  for (const auto& body : bodies) {
    const std::string withHeader = std::string(FileFormat::kHeader) + body;
    char trailer[64];
    std::snprintf(trailer, sizeof trailer, "end 1 %016llx\n",
                  static_cast<unsigned long long>(FileFormat::checksum(withHeader)));
    EXPECT_FALSE(FileFormat::decode(withHeader + trailer)) << body;
  }
}

}  // namespace
}  // namespace sl::prefs
