// The PNG reader against pictures that are not what they claim: each is
// refused with its reason, before anything the size of its claim is made.
#include "platform/image/PngReader.h"

#include "platform/image/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace tintrove {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the value most significant byte first, the order PNG uses for chunk lengths, CRCs and
// picture sizes. The zlib checksum in Stored wants the same order, so it goes through here too.
void PutUint32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Bitwise CRC-32 as PNG defines it: reflected polynomial, register starting at all ones and
// inverted at the end. It has to be right, or every built picture would be refused for its CRC
// before reaching the fault its case is about.
uint32_t Crc(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
    }
    return c ^ 0xFFFFFFFFu;
}

// Lays out length, four type letters, data and CRC. The length counts the data alone, while the
// CRC covers type and data, which is why `start` is taken after the length is written. `type` must
// hold at least four characters.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutUint32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutUint32(out, Crc(out.data() + start, out.size() - start));
}

// The 13 data bytes of an IHDR chunk; the two fixed zeros are the compression and filter methods.
// Nothing is checked, so a case can declare a size or depth that no real picture has.
Bytes Header(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
             uint8_t interlace = 0) {
    Bytes data;
    PutUint32(data, width);
    PutUint32(data, height);
    data.insert(data.end(), {depth, colorType, 0, 0, interlace});
    return data;
}

// A zlib stream holding `raw` in one stored (uncompressed) block.
Bytes Stored(const Bytes& raw) {
    // Two bytes of zlib header, then 0x01: the last-block bit set and block type 0, stored.
    Bytes out = {0x78, 0x01, 0x01};
    // Room for all of it at once: GCC 12 at -O3 misreads a small vector grown
    // by insert as an out-of-bounds copy (-Warray-bounds).
    out.reserve(out.size() + 4 + raw.size() + 4);
    // A stored block counts its bytes in 16 bits, so `raw` may hold at most 65535.
    const auto length = static_cast<uint16_t>(raw.size());
    // The length and its complement, both low byte first, unlike the rest of the file: 18 bytes
    // give 12 00 ED FF in hex.
    out.insert(out.end(), {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                           static_cast<uint8_t>(~length), static_cast<uint8_t>(~length >> 8)});
    out.insert(out.end(), raw.begin(), raw.end());
    // Adler-32 of the uncompressed bytes, which closes a zlib stream: `a` sums the bytes from 1,
    // `b` sums the values of `a`, both modulo 65521.
    uint32_t a = 1;
    uint32_t b = 0;
    for (const uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutUint32(out, (b << 16) | a);
    return out;
}

// A zlib stream that inflates to a zero byte and then `copies` runs of 258
// more, about 13 bits each: a few kB that stand for megabytes.
Bytes Bomb(int copies) {
    Bytes out = {0x78, 0x01};
    uint32_t bits = 0;
    int count = 0;
    // Deflate fills each byte from its lowest bit up. Whole bytes leave at once, so fewer than 8
    // bits wait between calls and the shift by `count` stays small.
    auto put = [&](uint32_t value, int length) {
        bits |= value << count;
        count += length;
        while (count >= 8) {
            out.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    // Huffman codes go most significant bit first.
    auto code = [&](uint32_t value, int length) {
        for (int i = length - 1; i >= 0; --i) {
            put((value >> i) & 1u, 1);
        }
    };
    put(1, 1);     // the last block
    put(1, 2);     // fixed codes
    // In the fixed code, literals 0 to 143 are 0x30 plus their value, in 8 bits. This one comes
    // first because each copy needs an earlier byte to reach back to.
    code(0x30, 8); // literal 0
    for (int i = 0; i < copies; ++i) {
        // Length symbol 285 is 0xC0 + (285 - 280) = 0xC5 and takes no extra bits. With the 5-bit
        // distance that makes 13 bits for 258 bytes, so 800,000 copies inflate to about 206 MB.
        code(0xC5, 8); // length 258
        code(0, 5);    // distance 1
    }
    code(0, 7); // end of block
    // Seven zero bits push out a last partly filled byte; what is left over is padding and is
    // dropped.
    put(0, 7);
    return out;
}

// Joins the parts without comparing them, so header and pixel data may contradict each other while
// every chunk still carries a correct CRC.
Bytes Png(const Bytes& header, const Bytes& zlib, bool withEnd = true) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    if (withEnd) {
        PutChunk(out, "IEND", {});
    }
    return out;
}

// Two by two RGBA: red, green / blue, clear; each row a filter byte first.
const Bytes TwoByTwo = {0, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 255, 0, 0, 0, 0};

// At most 1600 pixels a side and 16 MiB of file.
const PngLimits PictureLimits{1600, int64_t{16} << 20};

TEST(PngReaderTest, ReadsAPictureAndAnInterlacedOne) {
    std::string error;
    const std::optional<PixelImage> image =
        DecodePng(Png(Header(2, 2, 8, 6), Stored(TwoByTwo)), PictureLimits, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width, 2);
    EXPECT_EQ(image->Height, 2);
    EXPECT_EQ(image->GetPixel(0, 0), (Rgba32{255, 0, 0, 255}));
    EXPECT_EQ(image->GetPixel(1, 1), (Rgba32{0, 0, 0, 0}));

    // 3 x 3 grey in seven passes: 1 + 1 + 2 + 2 + 3 pixels in rows of
    // 1, 1, 2, 1 and 1, 3, each with its filter byte.
    const std::optional<PixelImage> interlaced =
        DecodePng(Png(Header(3, 3, 8, 0, 1), Stored(Bytes(15, 0))), PictureLimits, error);
    // Nine pixels and six filter bytes make the 15 bytes supplied.
    ASSERT_TRUE(interlaced) << error;
    EXPECT_EQ(interlaced->Width, 3);
}

TEST(PngReaderTest, EveryShippedPictureReadsWithinThePictureLimits) {
    const std::filesystem::path images =
        std::filesystem::path(TINTROVE_SOURCE_DIR) / "data" / "Levels" / "Images";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(images)) {
        std::string error;
        EXPECT_TRUE(LoadPng(entry.path().string(), PictureLimits, error))
            << entry.path() << ": " << error;
        // Counted so that an empty folder fails the test instead of passing with nothing read.
        ++read;
    }
    EXPECT_GT(read, 0);
}

// Changes a byte of a copy and leaves the CRC as it was. In the 2 x 2 picture, byte 19 is the low
// byte of the width, so writing 3 there breaks the IHDR checksum.
Bytes WithByte(Bytes bytes, size_t at, uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

Bytes Cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// Each case must give its exact reason from DecodePng, and RefusedByHeader says whether
// ReadPngHeader alone already refuses it. Faults in or after the pixel data get past the header.
TEST(PngReaderTest, RefusesBadPicturesWithTheirReasonInBoundedMemory) {
    const Bytes good = Png(Header(2, 2, 8, 6), Stored(TwoByTwo));
    // 8 + 25 + 8 = 41, where the zlib stream starts. Cutting 4 bytes later gives the 45 bytes
    // named in the expected message.
    const size_t idatData = 8 + 25 + 8; // signature, IHDR, IDAT's length and type
    Bytes noPalette = Png(Header(1, 1, 8, 3), Stored({0, 0}));
    Bytes noPixels = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(noPixels, "IHDR", Header(1, 1, 8, 0));
    PutChunk(noPixels, "IEND", {});
    const struct {
        const char* Name;
        Bytes File;
        const char* Reason;
        bool RefusedByHeader;
    } cases[] = {
        {"huge declared size", Png(Header(16384, 16384, 8, 6), Stored(TwoByTwo)),
         "it declares 16384 x 16384 pixels, more than the 1600 x 1600 it may have", true},
        {"wide declared size", Png(Header(1601, 1, 8, 6), Stored(TwoByTwo)),
         "it declares 1601 x 1 pixels, more than the 1600 x 1600 it may have", true},
        {"zero size", Png(Header(0, 2, 8, 6), Stored(TwoByTwo)),
         "it declares a size of 0 x 2 pixels: a picture needs at least one", true},
        {"five bytes of text",
         {'h', 'e', 'l', 'l', 'o'},
         "not a PNG: it does not start with the PNG signature",
         true},
        {"a GIF",
         {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
         "not a PNG: it is a GIF image",
         true},
        {"a JPEG",
         {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0},
         "not a PNG: it is a JPEG image",
         true},
        {"an empty file", {}, "the file is empty", true},
        {"cut in its signature", Cut(good, 5),
         "the file is cut short inside its PNG signature (5 bytes)", true},
        {"cut in its header", Cut(good, 20),
         "the file is cut short inside its IHDR chunk (20 bytes)", true},
        {"cut in its pixel data", Cut(good, idatData + 4),
         "the file is cut short inside its IDAT chunk (45 bytes)", false},
        {"cut before its end", Cut(good, good.size() - 12),
         "the file is cut short at byte 74, before its IEND chunk", false},
        {"damaged header", WithByte(good, 19, 3),
         "its IHDR chunk is damaged: the CRC does not match its data", true},
        {"damaged pixel chunk", WithByte(good, idatData + 9, 7),
         "its IDAT chunk is damaged: the CRC does not match its data", false},
        {"impossible bit depth", Png(Header(2, 2, 7, 6), Stored(TwoByTwo)),
         "its bit depth 7 does not go with colour type 6", true},
        {"pixel data that inflates beyond its size", Png(Header(1, 1, 8, 0), Bomb(800'000)),
         "its pixel data inflates to more than its 1 x 1 pixels need", false},
        {"pixel data that ends early", Png(Header(2, 2, 8, 6), Stored(Cut(TwoByTwo, 9))),
         "its pixel data inflates to 9 bytes where its 2 x 2 pixels need 18", false},
        {"pixel data that does not inflate", Png(Header(2, 2, 8, 6), {0x78, 0x01, 0xFF, 0xFF}),
         "its pixel data is damaged: it does not inflate", false},
        {"no pixel data", noPixels, "it holds no pixel data (no IDAT chunk)", false},
        {"a palette picture without its palette", noPalette,
         "its pixel data comes before the palette it needs", false},
    };
    // ru_maxrss is the highest memory use so far, in kB on Linux. The table is already built here,
    // so the bomb's own file bytes are not counted as growth.
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string error;
        EXPECT_FALSE(DecodePng(c.File, PictureLimits, error));
        EXPECT_EQ(error, c.Reason);
        std::string headerError;
        // A separate error string keeps the header's reason from mixing with the decoder's.
        EXPECT_EQ(!ReadPngHeader(c.File, PictureLimits, headerError), c.RefusedByHeader)
            << headerError;
    }
    // The bomb stands for 206 MB and the huge size for 1 GB of pixels.
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at the peak";
}

// The file is 186 bytes, an 86-byte picture and 100 zeros, so a limit of 64 refuses it. Under the
// normal limits it loads, which also shows that bytes after IEND are accepted.
TEST(PngReaderTest, AFileBeyondItsLimitIsNotRead) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("png-reader-" + std::to_string(getpid()) + ".png");
    {
        // The inner scope closes the stream, so everything is on disk before LoadPng opens the
        // path.
        std::ofstream file(path, std::ios::binary);
        const Bytes png = Png(Header(2, 2, 8, 6), Stored(TwoByTwo));
        file.write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        file << std::string(100, '\0');
    }
    std::string error;
    EXPECT_FALSE(LoadPng(path.string(), PngLimits{1600, 64}, error));
    EXPECT_EQ(error, "larger than 64 bytes");
    EXPECT_TRUE(LoadPng(path.string(), PictureLimits, error)) << error;
    std::filesystem::remove(path);
}

} // namespace
} // namespace tintrove
