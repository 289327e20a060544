// The sprite slots and picture files: "shape", "shp", "fig" and the key-colour drawing routine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/Bitmap.h"
#include "interpreter/ScriptLines.h"

// The file of a picture operand: its first and last characters dropped, ".bmp" appended;
// "nome.bmp" when the operand is absent.
std::string PictureFileName(std::string_view operand);

// Draws the w by h part of `picture` at (sx, sy) onto `dest` at (x, y); pixels of the key colour
// leave the destination as it was. Coordinates and sizes arrive as 16-bit values.
void DrawTransparent(Bitmap& dest, int16_t x, int16_t y, const Bitmap& picture, int16_t sx, int16_t sy, int16_t w,
                     int16_t h, int32_t keyColour);

// Forgets the runs found for the slots' pictures, which were changed in their own pixels (a step
// back puts them back so): each slot's next draw finds them again.
void SlotPicturesChanged();

void CmdShape(const DecodedLine& d);
void CmdShp(const DecodedLine& d);
void CmdFig(const DecodedLine& d);
