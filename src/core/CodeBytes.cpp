// Varints, words, bit fields, CRC-32 and base64url for the share codes.
#include "core/CodeBytes.h"

#include <array>

namespace tintrove {

namespace {

// A character's position is its six-bit value, A being 0 and _ being 63, so reordering this string
// would change every code.
constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The value of each character in the alphabet, or -1.
constexpr std::array<int8_t, 256> AlphabetValues() {
    std::array<int8_t, 256> values{};
    // Zero is the value of A, so the unused entries need -1 to be told apart from it.
    for (int8_t& value : values) {
        value = -1;
    }
    for (size_t i = 0; i < Alphabet.size(); ++i) {
        values[static_cast<unsigned char>(Alphabet[i])] = static_cast<int8_t>(i);
    }
    return values;
}

std::string DescribeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Visible ASCII is quoted as it stands; anything else, a space included, is given in
    // hexadecimal, so a space reads "byte 0x20".
    if (byte >= 0x21 && byte < 0x7f) {
        return std::string("'") + c + "'";
    }
    static constexpr char Hex[] = "0123456789abcdef";
    return std::string("byte 0x") + Hex[byte >> 4] + Hex[byte & 15];
}

} // namespace

// Goes straight to Bytes and leaves pending bits alone, so after Bits a Flush must come first or
// the order is lost. 300 is written as 0xAC 0x02.
void CodeByteWriter::Varint(uint64_t value) {
    while (value >= 0x80) {
        Bytes.push_back(static_cast<uint8_t>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    Bytes.push_back(static_cast<uint8_t>(value));
}

void CodeByteWriter::Word32(uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        Bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void CodeByteWriter::Bits(uint32_t value, int count) {
    for (int bit = count - 1; bit >= 0; --bit) {
        PendingBits = (PendingBits << 1) | ((value >> bit) & 1u);
        if (++PendingCount == 8) {
            Bytes.push_back(static_cast<uint8_t>(PendingBits));
            PendingBits = 0;
            PendingCount = 0;
        }
    }
}

void CodeByteWriter::Flush() {
    // With three bits pending this adds five zeros, which completes the byte and resets the count;
    // on a byte boundary nothing is written.
    if (PendingCount > 0) {
        Bits(0, 8 - PendingCount);
    }
}

void CodeByteWriter::Append(const std::vector<uint8_t>& bytes) {
    Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
}

std::optional<uint64_t> CodeByteReader::Varint() {
    SkipToByte();
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (Pos >= Size) {
            // Moving to the end makes the failure last: later reads find no bytes left.
            Pos = Size;
            return std::nullopt;
        }
        const uint8_t byte = Data[Pos++];
        const uint64_t part = byte & 0x7fu;
        // The tenth byte may only carry the one bit left of 64.
        if (shift == 63 && part > 1) {
            Pos = Size;
            return std::nullopt;
        }
        value |= part << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    Pos = Size;
    return std::nullopt;
}

std::optional<uint32_t> CodeByteReader::Word32() {
    SkipToByte();
    if (Size - Pos < 4) {
        Pos = Size;
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | Data[Pos++];
    }
    return value;
}

std::optional<uint32_t> CodeByteReader::Bits(int count) {
    // Checked once for the whole field, so the loop below can index Data without further tests.
    if (BitsLeft() < static_cast<uint64_t>(count)) {
        Pos = Size;
        // BitsLeft subtracts BitPos, so a leftover value at the end of the data would wrap round
        // to a huge count.
        BitPos = 0;
        return std::nullopt;
    }
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 1) | ((Data[Pos] >> (7 - BitPos)) & 1u);
        if (++BitPos == 8) {
            BitPos = 0;
            ++Pos;
        }
    }
    return value;
}

void CodeByteReader::SkipToByte() {
    if (BitPos > 0) {
        BitPos = 0;
        ++Pos;
    }
}

uint32_t CodeBytes::Crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    // Undoes the all-ones start for empty input, whose checksum is therefore 0.
    return ~crc;
}

std::string CodeBytes::ToBase64Url(const std::vector<uint8_t>& bytes) {
    std::string text;
    // The exact length, rounded up: one byte takes 2 characters, three bytes take 4.
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t pending = 0;
    int pendingBits = 0;
    for (const uint8_t byte : bytes) {
        // Bits already written are never cleared; they shift out at the top, and the mask below
        // keeps them out of the text.
        pending = (pending << 8) | byte;
        pendingBits += 8;
        while (pendingBits >= 6) {
            pendingBits -= 6;
            text += Alphabet[(pending >> pendingBits) & 63u];
        }
    }
    if (pendingBits > 0) {
        // Left-over bits move to the top of a last character padded with zeros: the byte 0xFF
        // leaves two ones, giving 48, so the text is "_w".
        text += Alphabet[(pending << (6 - pendingBits)) & 63u];
    }
    return text;
}

CodeBytes::Base64Reading CodeBytes::FromBase64Url(std::string_view text) {
    static constexpr std::array<int8_t, 256> Values = AlphabetValues();
    Base64Reading reading;
    // A single character beyond a multiple of four holds six bits, too few for a byte; two or
    // three hold one or two bytes.
    if (text.size() % 4 == 1) {
        reading.Error = "it has a character too many or too few";
        return reading;
    }
    reading.Bytes.reserve(text.size() * 3 / 4);
    uint32_t pending = 0;
    int pendingBits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int8_t value = Values[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            reading.Bytes.clear();
            reading.Error = "character " + std::to_string(i + 1) + " (" +
                            DescribeCharacter(text[i]) + ") is not one a share code uses";
            return reading;
        }
        pending = (pending << 6) | static_cast<uint32_t>(value);
        pendingBits += 6;
        if (pendingBits >= 8) {
            pendingBits -= 8;
            reading.Bytes.push_back(static_cast<uint8_t>(pending >> pendingBits));
        }
    }
    // "_x" would otherwise yield the same 0xFF as "_w": x is 49, whose low four bits are 0001, so
    // it is refused here.
    if ((pending & ((1u << pendingBits) - 1u)) != 0) {
        reading.Bytes.clear();
        reading.Error = "its last character is not one a share code ends in";
    }
    return reading;
}

} // namespace tintrove
