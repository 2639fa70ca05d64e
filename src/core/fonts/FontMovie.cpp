/*
 * Parses a Flash movie, uncompressed (FWS) or zlib-compressed (CWS), and reports the embedded font
 * that a class is registered for, so that the converter's output can be checked. ReadFontMovie
 * checks the header, unpacks the body, skips the stage rectangle and walks the tags with Reader.
 * DefineFont3 tags go to ReadFont3, SymbolClass entries map character ids to class names, and
 * DoABC bodies are kept for comparison with FontClassAbcTag. The movie must have an End tag, be
 * marked ActionScript 3 and carry code. ReadFontMovieFile loads a file up to the size limit and
 * passes its bytes on.
 */
#include "fonts/FontMovie.h"

#include "fonts/FontClassCode.h"

#include <zlib.h>

#include <cstdio>
#include <map>

namespace {

constexpr uint16_t kTagEnd = 0, kTagFileAttributes = 69, kTagDefineFont3 = 75, kTagSymbolClass = 76,
                   kTagDoAbc = 82;
// Tags that draw, name or describe a font; anything else (frame scripts, other
// code, clips, sounds) makes a movie more than a font.
bool IsFontMovieTag(uint16_t code) {
    switch (code) {
        case 0: case 1: case 9: case 65: case 69: case 73: case 75: case 76: case 77: case 82: case 86: case 88:
            return true;
        default:
            return false;
    }
}

// Bounds both the declared length and the number of bytes read from a file.
constexpr size_t kMaxMovieBytes = 64u << 20;  // far above any font movie; refuses absurd declared sizes

// Reads little-endian values from a byte span; U8, U16, U32 and Skip do no bounds checks, so each
// caller checks Has before reading.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Has(size_t n) const { return m_pos + n <= m_size; }
    size_t Pos() const { return m_pos; }
    size_t Left() const { return m_size - m_pos; }
    uint32_t U8() { return m_data[m_pos++]; }
    uint32_t U16() {
        uint32_t v = m_data[m_pos] | (m_data[m_pos + 1] << 8);
        m_pos += 2;
        return v;
    }
    uint32_t U32() {
        uint32_t lo = U16();
        return lo | (U16() << 16);
    }
    void Skip(size_t n) { m_pos += n; }
    const uint8_t* Here() const { return m_data + m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The output buffer is exactly `expected` bytes and inflate runs once with Z_FINISH; a stream that
// unpacks to fewer bytes, or needs more room, does not reach Z_STREAM_END with a full buffer and
// fails.
bool Inflate(const uint8_t* data, size_t size, size_t expected, std::vector<uint8_t>& out) {
    out.assign(expected, 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    return rc == Z_STREAM_END && produced == expected;
}

struct FontTag {
    uint16_t id = 0;
    std::string name;
    int glyphs = 0;
    std::vector<uint16_t> codes;
};

// The glyph and code tables of DefineFont3 must lie inside the tag.
CStatus ReadFont3(const uint8_t* data, size_t size, FontTag& font) {
    Reader r(data, size);
    if (!r.Has(5)) return CError("font tag too short");
    font.id = static_cast<uint16_t>(r.U16());
    const uint32_t flags = r.U8();
    // Flag 0x08 chooses 4-byte offsets; otherwise they take 2 bytes.
    const bool wideOffsets = flags & 0x08;
    if (!(flags & 0x04)) return CError("font tag without 16-bit codes");
    // One byte skipped unread.
    r.U8();
    const uint32_t nameLen = r.U8();
    // Room for the name and the 2-byte glyph count.
    if (!r.Has(nameLen + 2)) return CError("font tag too short");
    font.name.assign(reinterpret_cast<const char*>(r.Here()), nameLen);
    while (!font.name.empty() && font.name.back() == '\0') font.name.pop_back();
    r.Skip(nameLen);
    const uint32_t count = r.U16();
    if (count == 0) return CError("the font has no glyphs");
    const size_t tableStart = r.Pos();
    const size_t offsetSize = wideOffsets ? 4 : 2;
    // count + 1 entries: one per glyph, then the offset of the code table.
    if (!r.Has((count + 1) * offsetSize)) return CError("font offset table cut short");
    uint32_t previous = 0;
    for (uint32_t i = 0; i <= count; ++i) {
        const uint32_t offset = wideOffsets ? r.U32() : r.U16();
        // Offsets count from the start of the table; for example, 3 glyphs with 2-byte offsets
        // make an 8-byte table, so no offset may be below 8. They must not decrease and must stay
        // inside the tag.
        if (offset < (count + 1) * offsetSize || offset < previous || tableStart + offset > size)
            return CError("font offset table points outside the tag");
        previous = offset;
    }
    // The last offset read, the one after the glyphs, is where the code table begins.
    const size_t codeTable = tableStart + previous;
    if (codeTable + count * 2 > size) return CError("font code table cut short");
    Reader codes(data + codeTable, count * 2);
    uint32_t last = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t c = codes.U16();
        // Codes must rise strictly, so a duplicate code fails too.
        if (i > 0 && c <= last) return CError("font codes out of order");
        last = c;
        font.codes.push_back(static_cast<uint16_t>(c));
    }
    font.glyphs = static_cast<int>(count);
    return CStatus::Ok();
}

}  // namespace

CResult<FontMovieInfo> ReadFontMovie(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8) return CError("too short for a movie");
    const char sig = static_cast<char>(bytes[0]);
    if ((sig != 'F' && sig != 'C') || bytes[1] != 'W' || bytes[2] != 'S')
        return CError("not a Flash movie (FWS or CWS signature)");
    FontMovieInfo info;
    info.swfVersion = bytes[3];
    if (info.swfVersion < 9) return CError("movie version below 9 cannot carry an ActionScript 3 class");
    // Little-endian total length, including the 8-byte header.
    const size_t declared = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) | (static_cast<size_t>(bytes[7]) << 24);
    if (declared < 8 || declared > kMaxMovieBytes) return CError("declared movie length out of range");
    std::vector<uint8_t> body;
    if (sig == 'C') {
        // The compressed body must unpack to exactly the declared length minus the header.
        if (!Inflate(bytes.data() + 8, bytes.size() - 8, declared - 8, body))
            return CError("compressed movie does not unpack to its declared length");
    } else {
        // An uncompressed movie must be exactly as long as its header says.
        if (bytes.size() != declared) return CError("movie length differs from its header");
        body.assign(bytes.begin() + 8, bytes.end());
    }
    Reader r(body.data(), body.size());
    if (!r.Has(1)) return CError("movie header cut short");
    // The top 5 bits give the bit width of each of the rectangle's four fields; for example, 15
    // gives 5 + 60 = 65 bits, which is 9 bytes. The 4 bytes after it are the frame rate and frame
    // count.
    const uint32_t rectBits = 5 + 4 * (r.Here()[0] >> 3);
    const size_t rectBytes = (rectBits + 7) / 8;
    if (!r.Has(rectBytes + 4)) return CError("movie header cut short");
    r.Skip(rectBytes + 4);

    bool as3 = false, abc = false, ended = false, onlyFontTags = true;
    std::vector<std::vector<uint8_t>> abcTags;
    std::map<uint16_t, FontTag> fonts;
    std::map<uint16_t, std::string> symbols;
    while (r.Has(2)) {
        const uint32_t head = r.U16();
        // For example, head 0x12FF gives code 75 and length 0x3F, so the real length follows as 4
        // bytes.
        const uint16_t code = static_cast<uint16_t>(head >> 6);
        size_t length = head & 0x3F;
        if (length == 0x3F) {
            if (!r.Has(4)) return CError("tag header cut short");
            length = r.U32();
        }
        // Every tag's data is known to lie inside the body before any of it is read.
        if (length > r.Left()) return CError("tag " + std::to_string(code) + " runs past the end");
        const uint8_t* data = r.Here();
        // Bytes after the End tag are ignored.
        if (code == kTagEnd) {
            ended = true;
            break;
        }
        // Bit 0x08 of the first byte marks ActionScript 3; a later FileAttributes tag overwrites
        // the value.
        if (code == kTagFileAttributes && length >= 1) as3 = data[0] & 0x08;
        if (!IsFontMovieTag(code)) onlyFontTags = false;
        if (code == kTagDoAbc) {
            abc = true;
            abcTags.emplace_back(data, data + length);
        }
        if (code == kTagDefineFont3) {
            FontTag font;
            if (CStatus read = ReadFont3(data, length, font); !read) return read.Error();
            // A later font with the same id replaces the earlier one.
            fonts[font.id] = font;
        }
        if (code == kTagSymbolClass) {
            Reader s(data, length);
            if (!s.Has(2)) return CError("class table cut short");
            const uint32_t n = s.U16();
            for (uint32_t i = 0; i < n; ++i) {
                if (!s.Has(3)) return CError("class table cut short");
                const uint16_t id = static_cast<uint16_t>(s.U16());
                std::string name;
                while (s.Has(1) && s.Here()[0] != 0) name += static_cast<char>(s.U8());
                // A class name with no terminating NUL before the end of the tag fails.
                if (!s.Has(1)) return CError("class name without end");
                s.U8();
                symbols[id] = name;
            }
        }
        r.Skip(length);
    }
    if (!ended) return CError("movie without its end tag");
    if (!as3) return CError("movie not marked as ActionScript 3");
    if (!abc) return CError("movie without ActionScript code");
    // The map is ordered by id, so the font with the lowest id that has a non-empty class name is
    // the one reported; fonts without a class are skipped.
    for (const auto& [id, font] : fonts) {
        auto cls = symbols.find(id);
        if (cls == symbols.end() || cls->second.empty()) continue;
        info.fontName = font.name;
        info.className = cls->second;
        info.glyphCount = font.glyphs;
        // True only when every tag is from the font list and the one DoABC tag matches the
        // generated class byte for byte.
        info.onlyFontClass = onlyFontTags && abcTags.size() == 1 && abcTags[0] == FontClassAbcTag(info.className);
        info.codes = font.codes;
        return info;
    }
    return CError(fonts.empty() ? "movie without an embedded font" : "no class registered for the embedded font");
}

CResult<FontMovieInfo> ReadFontMovieFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return CError("cannot open " + path);
    std::vector<uint8_t> bytes;
    uint8_t block[65536];
    size_t n;
    // Reads in 64 KiB blocks and stops once more than kMaxMovieBytes are held, which bounds the
    // memory used by a large file.
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        bytes.insert(bytes.end(), block, block + n);
        if (bytes.size() > kMaxMovieBytes) break;
    }
    const bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) return CError("cannot read " + path);
    return ReadFontMovie(bytes);
}
