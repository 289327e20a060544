// Draws the pictures of the example scripts and writes them as 24-bit BMP files.
// The kit in kit/: a 5x7 font and plain shapes, for scripts that draw text, numbers and shapes.
// Usage: make_pictures <folder>           writes every picture into the folder
//        make_pictures --check <folder>   exits 1 if a picture there differs from what it would write
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
using Rgb = uint32_t;  // 0xRRGGBB

constexpr Rgb Key = 0xFF00FF;  // the scripts' key colour: these pixels are left out when drawn

struct Picture {
    int width, height;
    std::vector<Rgb> pixels;
    Picture(int w, int h, Rgb fill = Key) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void Set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < width && y < height) at(x, y) = c;
    }
    void FillRect(int x, int y, int w, int h, Rgb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Set(i, j, c);
    }
};

Rgb MakeRgb(double r, double g, double b) {
    auto channel = [](double v) { return static_cast<Rgb>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

Rgb Scale(Rgb c, double f) { return MakeRgb((c >> 16 & 255) * f, (c >> 8 & 255) * f, (c & 255) * f); }

// A shaded sphere lit from the top left, with a small highlight; outside the disc stays the key.
Picture Sphere(int size, Rgb base, double highlight) {
    Picture p(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5 - r) / r, dy = (y + 0.5 - r) / r, d2 = dx * dx + dy * dy;
            if (d2 > 1.0) continue;
            const double dz = std::sqrt(1.0 - d2);
            const double light = std::fmax(0.0, (-dx - dy + dz * 1.2) / 2.0);  // from the top left
            const double spot = std::pow(std::fmax(0.0, light - 0.55) / 0.45, 6) * highlight;
            Rgb c = Scale(base, 0.35 + 0.75 * light);
            c = MakeRgb((c >> 16 & 255) + 255 * spot, (c >> 8 & 255) + 255 * spot, (c & 255) + 255 * spot);
            p.at(x, y) = c;
        }
    return p;
}

Picture Disc(int size, Rgb colour) {
    Picture p(size, size);
    const int r2 = size * size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
            if (dx * dx + dy * dy <= r2) p.at(x, y) = colour;
        }
    return p;
}

// The painter's colours, in the order of the strip along the top of its screen.
const Rgb PaintColours[8] = {0x000000, 0xFFFFFF, 0xE02020, 0xF08C00, 0xF8D800, 0x20A040, 0x2060E0, 0x8030B0};

Picture Palette() {
    Picture p(512, 24, 0x404040);
    for (int i = 0; i < 8; ++i) p.FillRect(i * 64 + 2, 2, 60, 20, PaintColours[i]);
    return p;
}

// A small ship pointing right; the other three directions are turns of it.
Picture ShipRight() {
    Picture p(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int half = (31 - x) / 2;  // the hull narrows towards the nose
            if (x >= 2 && y >= 16 - half && y <= 15 + half) p.at(x, y) = 0xC8D0D8;
        }
    p.FillRect(2, 4, 6, 24, 0x5A6A7A);   // the wings' trailing edge
    p.FillRect(0, 12, 3, 8, 0xF07010);   // the exhaust
    p.FillRect(12, 13, 8, 6, 0x2080F0);  // the cockpit
    p.FillRect(13, 14, 3, 2, 0xB0E0FF);
    return p;
}

// Turns a square picture a quarter to the left `times` times.
Picture Turned(const Picture& src, int times) {
    Picture p = src;
    for (int t = 0; t < times; ++t) {
        Picture q(p.height, p.width);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) q.at(y, p.width - 1 - x) = p.at(x, y);
        p = q;
    }
    return p;
}

Picture Rock() {
    Picture p = Sphere(24, 0x8A8275, 0.2);
    for (int y = 17; y < 24; ++y)
        for (int x = 0; x < 24; ++x) p.at(x, y) = Key;  // flat underneath
    p.FillRect(3, 17, 18, 2, 0x4A453E);
    return p;
}

// Seven-segment digits, lit segments amber and unlit ones faint; the rest is the key colour.
//  _a_
// f   b
//  -g-
// e   c
//  -d-
const char* const DigitSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                       "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};

Picture Digit(int n) {
    Picture p(24, 40);
    const std::string lit = DigitSegments[n];
    auto segment = [&](char name, int x, int y, int w, int h) {
        p.FillRect(x, y, w, h, lit.find(name) != std::string::npos ? 0xFFB020 : 0x3A2A10);
    };
    segment('a', 4, 1, 16, 4);
    segment('g', 4, 18, 16, 4);
    segment('d', 4, 35, 16, 4);
    segment('f', 1, 4, 4, 15);
    segment('b', 19, 4, 4, 15);
    segment('e', 1, 21, 4, 15);
    segment('c', 19, 21, 4, 15);
    return p;
}

Picture Colon() {
    Picture p(12, 40);
    p.FillRect(4, 11, 4, 4, 0xFFB020);
    p.FillRect(4, 25, 4, 4, 0xFFB020);
    return p;
}

Picture Star(int size) {
    if (size == 1) return Picture(1, 1, 0x707070);
    if (size == 2) return Picture(2, 2, 0xB0B0C0);
    Picture p(3, 3);  // a small bright cross
    p.FillRect(1, 0, 1, 3, 0xE0E8FF);
    p.FillRect(0, 1, 3, 1, 0xE0E8FF);
    p.at(1, 1) = 0xFFFFFF;
    return p;
}

// Rings around a centre: red and white for the target, gold and orange once it is hit.
Picture Rings(Rgb outer, Rgb inner) {
    Picture p(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const int dx = 2 * x - 39, dy = 2 * y - 39, d2 = dx * dx + dy * dy;
            if (d2 > 40 * 40) continue;
            const int ring = static_cast<int>(std::sqrt(static_cast<double>(d2))) / 8;  // 5 rings of 4 pixels
            p.at(x, y) = ring % 2 == 0 ? outer : inner;
        }
    return p;
}

// A grass-topped block of earth for the ground; no key colour, so it covers what is under it.
Picture Ground() {
    Picture p(32, 32, 0x7A5230);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x * 7 + y * 13) % 23 == 0) p.at(x, y) = 0x5E3E22;  // pebbles
    p.FillRect(0, 0, 32, 6, 0x3CA03C);
    for (int x = 0; x < 32; x += 3) p.FillRect(x, 6, 2, (x / 3) % 3 + 1, 0x3CA03C);  // blades hanging down
    return p;
}

// The kit's font: 5 by 7 dots, each drawn 2 by 2 pixels in white, so a glyph is 10 by 14 pixels;
// a line of text puts glyphs 12 pixels apart. Rows from the top, '#' for a dot.
struct Glyph {
    const char* name;  // the file is kit/font_<name>
    const char* rows[7];
};
const Glyph FontGlyphs[] = {
    {"0", {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {"1", {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {"2", {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {"3", {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {"4", {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {"5", {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {"6", {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {"7", {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {"8", {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {"9", {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {"A", {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {"B", {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {"C", {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {"D", {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {"E", {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {"F", {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {"G", {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {"H", {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {"I", {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {"J", {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {"K", {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {"L", {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {"M", {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {"N", {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {"O", {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {"P", {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {"Q", {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {"R", {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {"S", {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {"T", {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {"U", {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {"V", {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {"W", {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {"X", {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {"Y", {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {"Z", {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {"colon", {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {"dot", {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {"minus", {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {"plus", {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {"equals", {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {"excl", {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {"quest", {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {"slash", {".....", "....#", "...#.", "..#..", ".#...", "#....", "....."}},
};

Picture GlyphPicture(const Glyph& g) {
    Picture p(10, 14);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (g.rows[row][col] == '#') p.FillRect(col * 2, row * 2, 2, 2, 0xFFFFFF);
    return p;
}

// The kit's shapes come in these colours; a dot is 4 pixels square, squares and circles in 3 sizes.
struct KitColour {
    const char* name;
    Rgb rgb;
};
const KitColour KitColours[] = {
    {"white", 0xFFFFFF}, {"red", 0xFF0000}, {"green", 0x00C000}, {"blue", 0x0000FF}, {"yellow", 0xFFFF00}};
const int KitSizes[] = {8, 16, 32};

std::vector<unsigned char> BmpBytes(const Picture& p) {
    const int rowBytes = (p.width * 3 + 3) / 4 * 4;
    const uint32_t imageSize = static_cast<uint32_t>(rowBytes) * p.height, fileSize = 54 + imageSize;
    std::vector<unsigned char> out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put(fileSize, 4);
    put(0, 4);
    put(54, 4);  // where the pixels start
    put(40, 4);  // the information header
    put(static_cast<uint32_t>(p.width), 4);
    put(static_cast<uint32_t>(p.height), 4);  // positive: rows from the bottom up
    put(1, 2);
    put(24, 2);
    put(0, 4);  // uncompressed
    put(imageSize, 4);
    put(2835, 4);  // 72 dots per inch
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
            out.push_back(static_cast<unsigned char>(c & 255));  // blue, green, red
            out.push_back(static_cast<unsigned char>(c >> 8 & 255));
            out.push_back(static_cast<unsigned char>(c >> 16 & 255));
        }
        out.resize(out.size() + (rowBytes - p.width * 3), 0);
    }
    return out;
}

struct Named {
    std::string name;
    Picture picture;
};

std::vector<Named> AllPictures() {
    std::vector<Named> all;
    all.push_back({"ball", Sphere(32, 0xE03030, 1.0)});
    all.push_back({"ground", Ground()});
    all.push_back({"palette", Palette()});
    for (int i = 0; i < 8; ++i) all.push_back({"brush" + std::to_string(i + 1), Disc(12, PaintColours[i])});
    const char* const directions[4] = {"right", "up", "left", "down"};  // a quarter turn apart
    for (int i = 0; i < 4; ++i) all.push_back({std::string("ship_") + directions[i], Turned(ShipRight(), i)});
    all.push_back({"rock", Rock()});
    for (int i = 0; i < 10; ++i) all.push_back({"digit" + std::to_string(i), Digit(i)});
    all.push_back({"colon", Colon()});
    for (int i = 1; i <= 3; ++i) all.push_back({"star" + std::to_string(i), Star(i)});
    all.push_back({"target", Rings(0xD02020, 0xF4F4F4)});
    all.push_back({"target_hit", Rings(0xF0C020, 0xF08020)});
    for (const Glyph& g : FontGlyphs) all.push_back({std::string("kit/font_") + g.name, GlyphPicture(g)});
    for (const KitColour& c : KitColours) {
        all.push_back({std::string("kit/dot_") + c.name, Picture(4, 4, c.rgb)});
        for (int size : KitSizes) {
            const std::string suffix = std::to_string(size) + "_" + c.name;
            all.push_back({"kit/square" + suffix, Picture(size, size, c.rgb)});
            all.push_back({"kit/circle" + suffix, Disc(size, c.rgb)});
        }
    }
    return all;
}

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    int differences = 0;
    for (const Named& n : AllPictures()) {
        const std::string path = folder + "/" + n.name + ".bmp";
        const std::vector<unsigned char> bytes = BmpBytes(n.picture);
        if (check) {
            if (ReadAll(path) != bytes) {
                std::fprintf(stderr, "%s is not what make_pictures draws\n", path.c_str());
                ++differences;
            }
            continue;
        }
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return differences ? 1 : 0;
}
