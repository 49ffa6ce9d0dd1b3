/*
 * Decides whether a PNG's image data would decode, without making pixels. decodePngData takes the
 * chunk check from pngStructure, has expectedSize work out from the header how many bytes the
 * filtered rows must fill, joins the IDAT chunks and lets Inflater unpack them with that size as
 * the ceiling. The result must match the size exactly, and without interlacing the filter byte of
 * each row is checked too. An Inflater serves one stream: it holds a reference to its input, which
 * must outlive it, and its read position moves on through the blocks.
 */
#include "promo/png_check.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "promo/promo_cache.hpp"

namespace game::promo {

namespace {

// The bytes are widened before the shift, since a first byte from 0x80 up would overflow a plain
// int. The caller must have four bytes at p.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Inflate (RFC 1950 and 1951) into `out`, stopping with false past `limit` bytes or on any fault.
class Inflater {
public:
    Inflater(const std::vector<unsigned char>& in, std::size_t limit) : in_(in), limit_(limit) {}

    bool run(std::vector<unsigned char>& out) {
        if (in_.size() < 6) return false;
        const unsigned cmf = in_[0], flg = in_[1];
        // Method 8 is deflate, with a window of up to 32 KiB; both bytes read as one number must
        // divide by 31 (0x789c is 30876, or 31 x 996). Bit 32 of flg asks for a preset dictionary,
        // which PNG does not allow.
        if ((cmf & 15) != 8 || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0 || (flg & 32)) return false;
        pos_ = 2;
        bool last = false;
        while (!last) {
            int bit = 0, type = 0;
            if (!bits(1, bit) || !bits(2, type)) return false;
            last = bit != 0;
            if (type == 0) {
                if (!stored(out)) return false;
            } else if (type == 1) {
                if (!fixedTables() || !codes(out)) return false;
            } else if (type == 2) {
                if (!dynamicTables() || !codes(out)) return false;
            } else {
                return false;
            }
        }
        // The Adler-32 of what came out, after the last block's byte.
        bitCount_ = 0;
        // bits() moves pos_ on as soon as it loads a byte, so pos_ already stands behind the last
        // block's partly used byte.
        if (pos_ + 4 > in_.size()) return false;
        std::uint32_t a = 1, b = 0;
        for (const unsigned char c : out) {
            a = (a + c) % 65521;
            b = (b + a) % 65521;
        }
        return be32(&in_[pos_]) == ((b << 16) | a);
    }

private:
    // A canonical code needs no stored bit patterns: `counts` says how many codes have each
    // length, and `symbols` lists the symbols by length, then by value. decode() rebuilds the
    // rest.
    struct Huffman {
        std::array<std::uint16_t, 16> counts{};
        std::array<std::uint16_t, 320> symbols{};
    };

    // Deflate packs bits from the low end of each byte. From 0x05, bits(1) gives 1 and a following
    // bits(2) gives 2: a last block with dynamic tables. Asking for 0 bits yields 0 and consumes
    // nothing, which codes() needs for entries without extra bits.
    bool bits(int n, int& value) {
        value = 0;
        for (int i = 0; i < n; ++i) {
            if (bitCount_ == 0) {
                if (pos_ >= in_.size()) return false;
                bitBuf_ = in_[pos_++];
                bitCount_ = 8;
            }
            value |= (bitBuf_ & 1) << i;
            bitBuf_ >>= 1;
            --bitCount_;
        }
        return true;
    }

    bool stored(std::vector<unsigned char>& out) {
        // A stored block starts on a byte boundary, so the unread bits are dropped. Its length
        // follows low byte first, then its complement: 5 is written 05 00 fa ff.
        bitCount_ = 0;
        if (pos_ + 4 > in_.size()) return false;
        const unsigned len = in_[pos_] | (in_[pos_ + 1] << 8), nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
        pos_ += 4;
        if ((len ^ 0xffff) != nlen || pos_ + len > in_.size() || out.size() + len > limit_) return false;
        out.insert(out.end(), in_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   in_.begin() + static_cast<std::ptrdiff_t>(pos_ + len));
        pos_ += len;
        return true;
    }

    static bool build(Huffman& h, const std::uint8_t* lengths, int n) {
        h.counts.fill(0);
        for (int i = 0; i < n; ++i) ++h.counts[lengths[i]];
        h.counts[0] = 0;
        // `left` is the number of codes still free: it doubles with each extra bit and drops by
        // the codes used. Lengths 1, 1, 1 give 2 - 3 = -1 and are refused. A code with some left
        // over is accepted, and decode() fails if the data uses an unassigned pattern.
        int left = 1;
        for (int len = 1; len < 16; ++len) {
            left = left * 2 - h.counts[len];
            if (left < 0) return false;  // over-subscribed
        }
        std::array<std::uint16_t, 16> offs{};
        for (int len = 1; len < 15; ++len) offs[len + 1] = offs[len] + h.counts[len];
        // Going through the symbols in order keeps them ascending within a length: lengths 2, 1, 2
        // for symbols 0, 1, 2 are stored as 1, 0, 2.
        for (int i = 0; i < n; ++i)
            if (lengths[i]) h.symbols[offs[lengths[i]]++] = static_cast<std::uint16_t>(i);
        return true;
    }

    // Reads the code high bit first, keeping `first` as the first code of the current length and
    // `index` as its place in `symbols`. With lengths 2, 1, 2 the bits 1, 1 go past length 1
    // (first becomes 2, index 1), then code 3 picks symbols[1 + 3 - 2], which is symbol 2.
    bool decode(const Huffman& h, int& symbol) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            int bit = 0;
            if (!bits(1, bit)) return false;
            code |= bit;
            const int count = h.counts[len];
            if (code - count < first) {
                symbol = h.symbols[index + (code - first)];
                return true;
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return false;
    }

    bool fixedTables() {
        std::array<std::uint8_t, 320> l{};
        int i = 0;
        for (; i < 144; ++i) l[i] = 8;
        for (; i < 256; ++i) l[i] = 9;
        for (; i < 280; ++i) l[i] = 7;
        for (; i < 288; ++i) l[i] = 8;
        // Symbols 286 and 287 fill up the fixed code but stand for no length, so codes() refuses
        // them. The distance code has 30 of its 32 patterns, and decode() fails on the other two.
        if (!build(lit_, l.data(), 288)) return false;
        for (i = 0; i < 30; ++i) l[i] = 5;
        return build(dist_, l.data(), 30);
    }

    bool dynamicTables() {
        int nlen = 0, ndist = 0, ncode = 0;
        if (!bits(5, nlen) || !bits(5, ndist) || !bits(4, ncode)) return false;
        nlen += 257, ndist += 1, ncode += 4;
        if (nlen > 286 || ndist > 30) return false;
        // The code lengths arrive in this order so that the seldom used ones at the end can be
        // left out; those keep the 0 from the array.
        static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        std::array<std::uint8_t, 320> l{};
        for (int i = 0; i < ncode; ++i) {
            int v = 0;
            if (!bits(3, v)) return false;
            l[order[i]] = static_cast<std::uint8_t>(v);
        }
        Huffman lencode;
        if (!build(lencode, l.data(), 19)) return false;
        l.fill(0);
        int index = 0;
        // Literal and distance lengths form one sequence, and a repeat may run from the first
        // table into the second, so they are split after the loop.
        while (index < nlen + ndist) {
            int symbol = 0;
            if (!decode(lencode, symbol)) return false;
            if (symbol < 16) {
                l[index++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            int len = 0, extra = 0;
            // From here `symbol` becomes the repeat count: 16 copies the previous length 3 to 6
            // times, 17 writes 3 to 10 zeros and 18 writes 11 to 138.
            if (symbol == 16) {
                if (index == 0 || !bits(2, extra)) return false;
                len = l[index - 1];
                symbol = 3 + extra;
            } else if (symbol == 17) {
                if (!bits(3, extra)) return false;
                symbol = 3 + extra;
            } else {
                if (!bits(7, extra)) return false;
                symbol = 11 + extra;
            }
            if (index + symbol > nlen + ndist) return false;
            while (symbol--) l[index++] = static_cast<std::uint8_t>(len);
        }
        if (l[256] == 0) return false;  // no end code
        return build(lit_, l.data(), nlen) && build(dist_, l.data() + nlen, ndist);
    }

    bool codes(std::vector<unsigned char>& out) {
        static const std::uint16_t lbase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const std::uint8_t lext[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const std::uint16_t dbase[30] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const std::uint8_t dext[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                              6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int symbol = 0;
            if (!decode(lit_, symbol)) return false;
            if (symbol < 256) {
                if (out.size() >= limit_) return false;
                out.push_back(static_cast<unsigned char>(symbol));
                continue;
            }
            if (symbol == 256) return true;
            // The rest is a match, read in a fixed order: length code, its extra bits, distance
            // code, its extra bits. Symbol 265 becomes index 8, base 11 with one extra bit, so a
            // length of 11 or 12.
            symbol -= 257;
            if (symbol >= 29) return false;
            int extra = 0;
            if (!bits(lext[symbol], extra)) return false;
            const std::size_t len = lbase[symbol] + static_cast<std::size_t>(extra);
            if (!decode(dist_, symbol) || symbol >= 30 || !bits(dext[symbol], extra)) return false;
            const std::size_t dist = dbase[symbol] + static_cast<std::size_t>(extra);
            if (dist > out.size() || out.size() + len > limit_) return false;
            // Copied byte by byte because the source may overlap what is being written: distance 1
            // with length 5 repeats the last byte five times.
            for (std::size_t i = 0; i < len; ++i) out.push_back(out[out.size() - dist]);
        }
    }

    const std::vector<unsigned char>& in_;
    std::size_t limit_;
    std::size_t pos_ = 0;
    int bitBuf_ = 0, bitCount_ = 0;
    Huffman lit_, dist_;
};

// Bytes of the filtered image data a header promises: rows of one filter byte and the pixels,
// for each of the seven passes when interlaced.
std::optional<std::size_t> expectedSize(std::uint32_t w, std::uint32_t h, int depth, int colour,
                                        int interlace) {
    int channels = 0;
    switch (colour) {
        case 0:
            channels = 1;
            break;
        case 2:
            channels = 3;
            break;
        case 3:
            channels = 1;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            return std::nullopt;
    }
    const bool depthOk = colour == 0   ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
                         : colour == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                                       : (depth == 8 || depth == 16);
    if (!depthOk || interlace > 1) return std::nullopt;
    const std::uint64_t bpp = static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(depth);
    const auto rows = [&](std::uint64_t pw, std::uint64_t ph) -> std::uint64_t {
        if (pw == 0 || ph == 0) return 0;
        // Pixels narrower than a byte are packed and the row rounded up: 10 pixels of 1 bit take 2
        // bytes, 3 with the filter byte.
        return ph * (1 + (pw * bpp + 7) / 8);
    };
    if (!interlace) return static_cast<std::size_t>(rows(w, h));
    static const int start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static const int step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    std::uint64_t total = 0;
    for (int p = 0; p < 7; ++p) {
        // The pixels of a pass are the distance from its start divided by its step, rounded up:
        // width 10 in the second pass gives (10 - 4 + 7) / 8 = 1. The comparison keeps the
        // unsigned subtraction from wrapping in pictures smaller than the start.
        const std::uint64_t pw =
            w > static_cast<std::uint32_t>(start[p][0]) ? (w - start[p][0] + step[p][0] - 1) / step[p][0] : 0;
        const std::uint64_t ph =
            h > static_cast<std::uint32_t>(start[p][1]) ? (h - start[p][1] + step[p][1] - 1) / step[p][1] : 0;
        total += rows(pw, ph);
    }
    return static_cast<std::size_t>(total);
}

}  // namespace

std::optional<PngSize> decodePngData(const std::string& bytes, int maxSide) {
    // Has to come first: it makes sure that IHDR is the first chunk and 13 bytes long, which the
    // fixed offsets below rely on.
    const std::optional<PngSize> header = pngStructure(bytes);
    if (!header || header->width > maxSide || header->height > maxSide) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // IHDR is the first chunk: width, height, depth, colour type, compression, filter, interlace.
    const unsigned char* ihdr = p + 16;
    if (ihdr[10] != 0 || ihdr[11] != 0) return std::nullopt;
    const auto want = expectedSize(be32(ihdr), be32(ihdr + 4), ihdr[8], ihdr[9], ihdr[12]);
    if (!want) return std::nullopt;
    // The IDAT chunks are pieces of one compressed stream and can break in the middle of a code,
    // so they are joined before inflating.
    std::vector<unsigned char> data;
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t len = be32(p + at);
        if (std::string(reinterpret_cast<const char*>(p + at + 4), 4) == "IDAT")
            data.insert(data.end(), p + at + 8, p + at + 8 + len);
        at += 12 + len;
    }
    std::vector<unsigned char> raw;
    raw.reserve(*want);
    // The limit stops data that is too long; data that is too short inflates without a fault, so
    // the size is compared as well.
    if (!Inflater(data, *want).run(raw) || raw.size() != *want) return std::nullopt;
    // Every row starts with one of the five filter types.
    if (ihdr[12] == 0) {
        // Without interlacing all rows have the same length, so this division is exact; the height
        // is not zero, as pngStructure refuses that.
        const std::size_t row = *want / be32(ihdr + 4);
        for (std::size_t at = 0; at < raw.size(); at += row)
            if (raw[at] > 4) return std::nullopt;
    }
    return header;
}

}  // namespace game::promo
