#pragma once
// SHA-256 (FIPS 180-4), for recognising files by their content.
#include <cstdint>
#include <string>
#include <string_view>

class CSha256 {
public:
    CSha256();
    void Update(std::string_view bytes);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string HexDigest();

private:
    void Block(const unsigned char* p);
    uint32_t m_h[8];
    unsigned char m_buf[64];
    size_t m_used = 0;
    uint64_t m_total = 0;
};

std::string Sha256Hex(std::string_view bytes);
// The digest of a regular file's content; "" when it cannot be read.
std::string Sha256OfFile(const std::string& path);
