// Pictures written as rows of text for the picture tools' tests, so that a case shows the pixels it
// expects: '.' white, 'x' black, 'r' red, 'k' the key colour (magenta).
#pragma once

#include <string>
#include <vector>

#include "graphics/Bitmap.h"

constexpr uint32_t Key = 0xFFFF00FFu;

inline uint32_t PixelOf(char c) { return c == 'x' ? BlackPixel : c == 'k' ? Key : c == 'r' ? 0xFFFF0000u : WhitePixel; }
inline char CharOf(uint32_t p) {
    return p == BlackPixel ? 'x' : p == Key ? 'k' : p == 0xFFFF0000u ? 'r' : p == WhitePixel ? '.' : '?';
}

inline Bitmap Picture(const std::vector<std::string>& rows) {
    Bitmap b;
    b.SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.Height; ++y)
        for (int x = 0; x < b.Width; ++x) b.Row(y)[x] = PixelOf(rows[y][x]);
    return b;
}

inline std::vector<std::string> Rows(const Bitmap& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height; ++y) {
        rows.emplace_back();
        for (int x = 0; x < b.Width; ++x) rows.back() += CharOf(b.At(x, y));
    }
    return rows;
}
