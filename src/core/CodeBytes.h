// The byte level of the game's share codes: unsigned varints, big-endian
// words and packed bit fields written and read back with bounds checked, a
// CRC-32 and the URL-safe base64 alphabet the codes travel in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintrove {

class CodeByteWriter {
public:
    // Seven bits a byte, low bits first; the high bit says another byte follows.
    void Varint(uint64_t value);
    void Word32(uint32_t value);
    // `count` bits of `value` (at most 32), highest first; bits gather into
    // bytes until Flush, which pads the last byte with zeros.
    void Bits(uint32_t value, int count);
    void Flush();
    void Append(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& GetBytes() const { return Bytes; }

private:
    std::vector<uint8_t> Bytes;
    uint32_t PendingBits = 0;
    int PendingCount = 0;
};

// Reads what CodeByteWriter wrote; every read past the end, or a varint
// longer than its type, yields nullopt and leaves the reader failed.
class CodeByteReader {
public:
    CodeByteReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}

    std::optional<uint64_t> Varint();
    std::optional<uint32_t> Word32();
    std::optional<uint32_t> Bits(int count);
    // Goes on at the next whole byte, as after the writer's Flush.
    void SkipToByte();

    size_t BytesLeft() const { return Size - Pos; }
    uint64_t BitsLeft() const { return uint64_t{Size - Pos} * 8 - static_cast<uint64_t>(BitPos); }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Pos = 0;
    int BitPos = 0; // bits of Data[Pos] already read, highest first
};

namespace CodeBytes {

// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320).
uint32_t Crc32(const uint8_t* data, size_t size);

// RFC 4648's URL and file name alphabet (A-Z a-z 0-9 - _), without padding.
std::string ToBase64Url(const std::vector<uint8_t>& bytes);

struct Base64Reading {
    std::vector<uint8_t> Bytes;
    // Empty when the text read; otherwise why not, as a phrase.
    std::string Error;
};
// Refuses any character outside the alphabet (naming its place, from 1), a
// length no byte string encodes to, and a last character whose unused bits
// are not zero, so that one byte string has exactly one text.
Base64Reading FromBase64Url(std::string_view text);

} // namespace CodeBytes

} // namespace tintrove
