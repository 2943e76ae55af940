/*
 * Reads an image's pixel size from its header alone and estimates text size without a font.
 * imageSizeFromHeader() picks the format by the leading bytes, not the file name, and passes the
 * open stream to a parser that seeks to its own start. An unreadable, cut short or unknown file
 * gives nullopt.
 */
#include <cstdio>
#include <fstream>

#include "internal.h"

namespace engine {

namespace {
std::optional<std::pair<int, int>> pngSize(std::istream& in) {
    // PNG: 8 signature bytes, 4 of chunk length, "IHDR", then big-endian width at 16 and height at
    // 20. Bytes 00 00 01 40 give 320.
    unsigned char h[24];
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(h), 24)) return std::nullopt;
    auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    int w = be(16), hh = be(20);
    if (w <= 0 || hh <= 0) return std::nullopt;
    return std::make_pair(w, hh);
}

// Walks the JPEG segments after the two-byte start marker until a frame header gives the size.
std::optional<std::pair<int, int>> jpegSize(std::istream& in) {
    in.seekg(2);
    for (int guard = 0; guard < 10000; ++guard) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        int marker;
        // 0xFF fill bytes may precede a marker.
        do marker = in.get();
        while (marker == 0xFF);
        if (marker < 0) return std::nullopt;
        // These markers stand alone: no length follows.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
        int n = (len[0] << 8) | len[1];
        // The length counts its own two bytes, so a smaller one would seek backwards below.
        if (n < 2) return std::nullopt;
        // C4, C8 and CC lie in the range but are not frame headers.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            unsigned char f[5];
            if (!in.read(reinterpret_cast<char*>(f), 5)) return std::nullopt;
            // Height comes before width, after one precision byte.
            int hh = (f[1] << 8) | f[2], w = (f[3] << 8) | f[4];
            if (w <= 0 || hh <= 0) return std::nullopt;
            return std::make_pair(w, hh);
        }
        in.seekg(n - 2, std::ios::cur);
    }
    return std::nullopt;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx).
int codePoints(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

std::optional<std::pair<int, int>> DefaultMediaInfo::imageSize(const std::string& fullPath) {
    return imageSizeFromHeader(fullPath);
}

std::optional<std::pair<int, int>> imageSizeFromHeader(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char sig[4] = {0, 0, 0, 0};
    in.read(reinterpret_cast<char*>(sig), 4);
    if (sig[0] == 0x89 && sig[1] == 'P' && sig[2] == 'N' && sig[3] == 'G') return pngSize(in);
    if (sig[0] == 0xFF && sig[1] == 0xD8) return jpegSize(in);
    return std::nullopt;
}

std::pair<double, double> DefaultMediaInfo::textSize(const std::string&, double size, const std::string& text) {
    // Headless estimate: the real backend measures with the font.
    int lines = 1, longest = 0;
    std::size_t from = 0;
    for (;;) {
        std::size_t nl = text.find('\n', from);
        std::string_view line(text.data() + from, (nl == std::string::npos ? text.size() : nl) - from);
        longest = std::max(longest, codePoints(line));
        if (nl == std::string::npos) break;
        ++lines;
        from = nl + 1;
    }
    // "ab\nabc" at size 10 gives 16.5 by 24; empty text is still one line high.
    return {0.55 * size * longest, lines * 1.2 * size};
}

MediaInfo& fallbackMedia() {
    static DefaultMediaInfo m;
    return m;
}

}  // namespace engine
