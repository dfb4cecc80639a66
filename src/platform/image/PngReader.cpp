// Reading a PNG from its bytes; see PngReader.h. stb decodes, but only what
// passed these checks: stb trusts a header's size and inflates pixel data
// into a buffer it grows without bound, so both are held to limits first.
#include "platform/image/PngReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <stb_image.h>
#include <string_view>
#include <vector>

namespace tintrove {

namespace {

constexpr std::array<uint8_t, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Length, type, the 13 bytes of IHDR and its CRC.
constexpr size_t HeaderEnd = Signature.size() + 8 + 13 + 4;
// The largest chunk length PNG allows.
constexpr uint32_t MaxChunkLength = 0x7FFFFFFFu;

// Built at compile time: entry n is what eight one-bit steps of the reflected CRC-32 polynomial
// make of the byte n. For n = 128, seven plain shifts leave 1 and the eighth step gives
// 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> CrcTable = MakeCrcTable();

// CRC-32 of a chunk's type and data, as PNG stores it after them.
uint32_t ChunkCrc(std::span<const uint8_t> typeAndData) {
    // Starting from all ones makes leading zero bytes count; the closing inversion belongs to the
    // same definition, and without either no stored CRC would match.
    uint32_t c = 0xFFFFFFFFu;
    for (const uint8_t byte : typeAndData) {
        c = CrcTable[(c ^ byte) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Big-endian, as PNG stores its numbers: 00 00 00 0D reads as 13. Nothing here checks bounds, so
// callers make sure that four bytes follow `at`. Widening to uint32_t before the shift keeps a
// high first byte out of a signed int's sign bit.
uint32_t ReadUint32(std::span<const uint8_t> bytes, size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
           (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

bool StartsWith(std::span<const uint8_t> bytes, std::string_view text, size_t at = 0) {
    // The size test comes first, so memcmp never reads past the end; bytes too few for `text`
    // simply do not match.
    return bytes.size() >= at + text.size() &&
           std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
}

// A name for the picture formats a PNG is most often mistaken for.
std::string OtherFormat(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return "a JPEG image";
    }
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) {
        return "a GIF image";
    }
    // RIFF is a container shared with other formats, so the name at byte 8, after the four-byte
    // size, has to match too.
    if (StartsWith(bytes, "RIFF") && StartsWith(bytes, "WEBP", 8)) {
        return "a WebP image";
    }
    if (StartsWith(bytes, "BM")) {
        return "a BMP image";
    }
    return {};
}

// Data is a view into the file's bytes and must not outlive them; Type is a copy.
struct Chunk {
    std::string Type;
    std::span<const uint8_t> Data;
    size_t End = 0; // the offset just past its CRC
};

bool IsChunkType(std::span<const uint8_t> type) {
    for (const uint8_t c : type) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

// The chunk at `at`, its length and CRC checked, or nullopt with the reason.
std::optional<Chunk> ReadChunk(std::span<const uint8_t> bytes, size_t at, std::string& error) {
    // Eight bytes hold the length and the type. Callers pass an `at` no greater than the size,
    // either the signature's end or the End of a checked chunk, so a file that stops right after a
    // whole chunk ends up here.
    if (bytes.size() < at + 8) {
        error = "the file is cut short at byte " + std::to_string(bytes.size()) +
                ", before its IEND chunk";
        return std::nullopt;
    }
    const uint32_t length = ReadUint32(bytes, at);
    const std::span<const uint8_t> type = bytes.subspan(at + 4, 4);
    // Checked before the length, so that the messages below can name the chunk by printable
    // letters.
    if (!IsChunkType(type)) {
        error =
            "the chunk at byte " + std::to_string(at) + " is damaged: its type is not four letters";
        return std::nullopt;
    }
    Chunk chunk;
    chunk.Type.assign(type.begin(), type.end());
    if (length > MaxChunkLength) {
        error = "its " + chunk.Type + " chunk declares " + std::to_string(length) +
                " bytes, more than PNG allows";
        return std::nullopt;
    }
    // The subtraction cannot wrap after the first check, and the sum is made in 64 bits so that a
    // huge length cannot wrap either. A 33-byte file with its IHDR at 8 has 17 bytes left, exactly
    // 13 + 4.
    if (bytes.size() - (at + 8) < uint64_t{length} + 4) {
        error = "the file is cut short inside its " + chunk.Type + " chunk (" +
                std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    chunk.Data = bytes.subspan(at + 8, length);
    chunk.End = at + 8 + length + 4;
    // The CRC covers the type and the data but not the length, hence the start at `at` + 4.
    if (ChunkCrc(bytes.subspan(at + 4, length + 4)) != ReadUint32(bytes, at + 8 + length)) {
        error = "its " + chunk.Type + " chunk is damaged: the CRC does not match its data";
        return std::nullopt;
    }
    return chunk;
}

// Samples per pixel; a palette pixel is one index. 0 marks an unknown colour type, which
// ReadPngHeader turns into an error.
int32_t ChannelCount(int32_t colorType) {
    switch (colorType) {
    case 0:
    case 3:
        return 1;
    case 4:
        return 2;
    case 2:
        return 3;
    case 6:
        return 4;
    default:
        return 0;
    }
}

bool TakesBitDepth(int32_t colorType, int32_t depth) {
    switch (colorType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    // Stands for types 2, 4 and 6 only because ReadPngHeader refuses unknown types before it asks.
    default:
        return depth == 8 || depth == 16;
    }
}

// Bytes of filtered rows a width x height pass needs: a filter byte per row.
uint64_t PassBytes(uint64_t width, uint64_t height, uint64_t bitsPerPixel) {
    // An interlace pass with no pixels has no rows in the stream, so it must not add filter bytes
    // either.
    if (width == 0 || height == 0) {
        return 0;
    }
    // Each row is rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes, 3 with the filter
    // byte.
    return height * (1 + (width * bitsPerPixel + 7) / 8);
}

// What the pixel data inflates to, exactly, for this header.
uint64_t InflatedBytes(const PngHeader& header) {
    const uint64_t bits = uint64_t(ChannelCount(header.ColorType)) * uint64_t(header.BitDepth);
    const auto w = static_cast<uint64_t>(header.Width);
    const auto h = static_cast<uint64_t>(header.Height);
    if (!header.Interlaced) {
        return PassBytes(w, h, bits);
    }
    // Adam7: each pass's first column and row, and its steps.
    constexpr std::array<uint64_t, 7> X0 = {0, 4, 0, 2, 0, 1, 0};
    constexpr std::array<uint64_t, 7> Y0 = {0, 0, 4, 0, 2, 0, 1};
    constexpr std::array<uint64_t, 7> DX = {8, 8, 4, 4, 2, 2, 1};
    constexpr std::array<uint64_t, 7> DY = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (size_t p = 0; p < X0.size(); ++p) {
        // Columns this pass takes, rounded up; the comparison keeps the unsigned subtraction from
        // wrapping on small pictures. An interlaced 2 x 2 picture of 8-bit grey has pixels in
        // passes 1, 6 and 7 only: 2 + 2 + 3 = 7 bytes, against 6 without interlacing.
        const uint64_t pw = w > X0[p] ? (w - X0[p] + DX[p] - 1) / DX[p] : 0;
        const uint64_t ph = h > Y0[p] ? (h - Y0[p] + DY[p] - 1) / DY[p] : 0;
        total += PassBytes(pw, ph, bits);
    }
    return total;
}

// stb keeps the reason of its last failure and fails some ways without a
// new one. Before each call it is set to one that neither inflating nor a
// checked PNG gives, so a failure that leaves it gets `fallback`, not a
// stale reason.
constexpr std::string_view NoReason = "unknown image type";

void ClearStbReason() {
    // A single zero byte is no picture, so this probe is meant to fail; its outputs are ignored.
    const stbi_uc notAnImage = 0;
    int x = 0;
    int y = 0;
    int n = 0;
    stbi_info_from_memory(&notAnImage, 1, &x, &y, &n);
}

std::string StbReason(std::string_view fallback) {
    const char* reason = stbi_failure_reason();
    // NoReason is a string_view, so this compares the text and not the pointers.
    if (reason == nullptr || *reason == '\0' || reason == NoReason) {
        return std::string(fallback);
    }
    return reason;
}

} // namespace

std::optional<PngHeader> ReadPngHeader(std::span<const uint8_t> bytes, const PngLimits& limits,
                                       std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    // Compares only as many bytes as there are, so a file that stops after the first four
    // signature bytes is reported as cut short and not as another format.
    const size_t signatureBytes = std::min(bytes.size(), Signature.size());
    if (std::memcmp(bytes.data(), Signature.data(), signatureBytes) != 0) {
        const std::string format = OtherFormat(bytes);
        error = format.empty() ? "not a PNG: it does not start with the PNG signature"
                               : "not a PNG: it is " + format;
        return std::nullopt;
    }
    if (bytes.size() < Signature.size()) {
        error = "the file is cut short inside its PNG signature (" + std::to_string(bytes.size()) +
                " bytes)";
        return std::nullopt;
    }
    // Settles that the header holds 13 bytes before anything reads Data[0] to Data[12] below. With
    // fewer than 16 bytes the test is skipped and ReadChunk reports the cut.
    if (bytes.size() >= Signature.size() + 8 &&
        (ReadUint32(bytes, Signature.size()) != 13 ||
         !StartsWith(bytes, "IHDR", Signature.size() + 4))) {
        error = "its first chunk is not a 13-byte IHDR header";
        return std::nullopt;
    }
    const std::optional<Chunk> chunk = ReadChunk(bytes, Signature.size(), error);
    if (!chunk) {
        return std::nullopt;
    }
    PngHeader header;
    const uint32_t width = ReadUint32(chunk->Data, 0);
    const uint32_t height = ReadUint32(chunk->Data, 4);
    const auto size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width == 0 || height == 0) {
        error = "it declares a size of " + size + ": a picture needs at least one";
        return std::nullopt;
    }
    // Compared while still unsigned: a width of 0x80000000 would turn negative as an int32_t and
    // slip under the limit.
    if (width > uint32_t(limits.MaxSide) || height > uint32_t(limits.MaxSide)) {
        const auto cap = std::to_string(limits.MaxSide);
        error = "it declares " + size + ", more than the " + cap + " x " + cap + " it may have";
        return std::nullopt;
    }
    header.Width = static_cast<int32_t>(width);
    header.Height = static_cast<int32_t>(height);
    header.BitDepth = chunk->Data[8];
    header.ColorType = chunk->Data[9];
    // Has to come before the bit depth check, which accepts 8 and 16 for any type it does not
    // list.
    if (ChannelCount(header.ColorType) == 0) {
        error = "its colour type " + std::to_string(header.ColorType) + " is not one PNG has";
        return std::nullopt;
    }
    if (!TakesBitDepth(header.ColorType, header.BitDepth)) {
        error = "its bit depth " + std::to_string(header.BitDepth) +
                " does not go with colour type " + std::to_string(header.ColorType);
        return std::nullopt;
    }
    if (chunk->Data[10] != 0 || chunk->Data[11] != 0 || chunk->Data[12] > 1) {
        error = "its compression, filter or interlace method is not one PNG has";
        return std::nullopt;
    }
    header.Interlaced = chunk->Data[12] == 1;
    return header;
}

// Checks run from cheap to costly: file size, header, every chunk up to IEND, then a trial
// inflation whose output is only measured. Only then does stb decode the file from its original
// bytes, so the pixel data is inflated twice.
std::optional<PixelImage> DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits,
                                    std::string& error) {
    // A negative limit counts as 0; cast directly, it would become a huge unsigned number and let
    // everything through.
    if (bytes.size() > uint64_t(std::max<int64_t>(limits.MaxFileBytes, 0))) {
        error = "the file is larger than " + std::to_string(limits.MaxFileBytes) + " bytes";
        return std::nullopt;
    }
    const std::optional<PngHeader> header = ReadPngHeader(bytes, limits, error);
    if (!header) {
        return std::nullopt;
    }
    // Every chunk's length and CRC, and the pixel data gathered, up to IEND.
    std::vector<uint8_t> compressed;
    bool palette = false;
    // Starts at byte 33, just past the IHDR. Each chunk moves `at` on by at least 12 bytes, so the
    // loop ends at IEND or at an error from ReadChunk; bytes after IEND are not looked at.
    for (size_t at = HeaderEnd;;) {
        const std::optional<Chunk> chunk = ReadChunk(bytes, at, error);
        if (!chunk) {
            return std::nullopt;
        }
        at = chunk->End;
        if (chunk->Type == "IEND") {
            break;
        }
        if (chunk->Type == "IHDR") {
            error = "it holds a second IHDR chunk";
            return std::nullopt;
        }
        if (chunk->Type == "PLTE") {
            palette = true;
        } else if (chunk->Type == "IDAT") {
            if (header->ColorType == 3 && !palette) {
                error = "its pixel data comes before the palette it needs";
                return std::nullopt;
            }
            // The IDAT chunks are pieces of one zlib stream that may be split anywhere, so they
            // are joined in file order before inflating.
            compressed.insert(compressed.end(), chunk->Data.begin(), chunk->Data.end());
        }
    }
    if (compressed.empty()) {
        error = "it holds no pixel data (no IDAT chunk)";
        return std::nullopt;
    }

    // Inflated into a buffer one byte larger than the header allows, so a
    // stream that would grow past it stops there.
    const uint64_t needed = InflatedBytes(*header);
    // stb takes its sizes as int. The >= leaves room for the extra byte of the buffer, and the
    // limit on `bytes` covers `compressed` too, which is gathered from it.
    if (needed >= uint64_t(INT_MAX) || bytes.size() > size_t(INT_MAX)) {
        error = "its pixel data is too large to read";
        return std::nullopt;
    }
    const auto described = std::to_string(header->Width) + " x " + std::to_string(header->Height);
    std::vector<char> inflated(needed + 1);
    ClearStbReason();
    // For a 2 x 2 picture of 8-bit RGBA, 18 bytes are needed and the buffer has 19: a stream of 19
    // bytes fits and fails the exact comparison below, a longer one fails here.
    const int got = stbi_zlib_decode_buffer(inflated.data(), static_cast<int>(inflated.size()),
                                            reinterpret_cast<const char*>(compressed.data()),
                                            static_cast<int>(compressed.size()));
    if (got < 0) {
        const std::string reason = StbReason("");
        // Matches stb's own wording for a full buffer, so an stb that words it otherwise would
        // send this case to the general message.
        if (reason == "output buffer limit") {
            error = "its pixel data inflates to more than its " + described + " pixels need";
        } else {
            error = "its pixel data is damaged: " + StbReason("it does not inflate");
        }
        return std::nullopt;
    }
    // Also catches a stream that ends early, which inflates without an error but leaves rows
    // missing.
    if (static_cast<uint64_t>(got) != needed) {
        error = "its pixel data inflates to " + std::to_string(got) + " bytes where its " +
                described + " pixels need " + std::to_string(needed);
        return std::nullopt;
    }

    int width = 0;
    int height = 0;
    int channels = 0;
    ClearStbReason();
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
    if (data == nullptr) {
        error = "its pixel data is damaged: " + StbReason("it does not decode");
        return std::nullopt;
    }
    // `data` belongs to stb and has to be freed on this path as well as after the copy below.
    if (width != header->Width || height != header->Height) {
        stbi_image_free(data);
        error = "it decodes to another size than its header declares";
        return std::nullopt;
    }
    PixelImage image;
    image.Width = width;
    image.Height = height;
    // Widened to size_t before multiplying, so the byte count is not computed in int. The image
    // keeps its own copy, which is why stb's buffer can go right after.
    image.Pixels.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
    return image;
}

} // namespace tintrove
