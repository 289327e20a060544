/* The SDL2 peer of Kelvo's drawing workloads, on SDL's dummy video driver (no display needed).
 *   sdl_peer sprite FILE            writes the 32 by 32 test sprite: a disc on a magenta ground
 *   sdl_peer sprites FILE COUNT     COUNT colour-keyed blits into a 512 by 320 32-bit surface
 *   sdl_peer frames FILE FRAMES     per frame: a fill, 100 keyed blits, one full-frame copy to the
 *                                   window surface and its update
 * Positions come from the same generator as Kelvo's "rnd". Prints the seconds of the loop. */
#include <SDL.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { Width = 512, Height = 320, SpriteSide = 32, SpritesPerFrame = 100 };

static uint32_t seed = 0;

/* Kelvo's "rnd": a linear congruential step, scaled to the bound by the high half of a product. */
static int Random(uint32_t bound) {
    seed = seed * 134775813u + 1u;
    return (int)(((uint64_t)bound * seed) >> 32);
}

static void Fail(const char* what) {
    fprintf(stderr, "sdl_peer: %s: %s\n", what, SDL_GetError());
    exit(1);
}

static int WriteSprite(const char* path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, SpriteSide, SpriteSide, 24, SDL_PIXELFORMAT_BGR24);
    if (!s) Fail("surface");
    for (int y = 0; y < SpriteSide; ++y)
        for (int x = 0; x < SpriteSide; ++x) {
            const int dx = 2 * x - SpriteSide + 1, dy = 2 * y - SpriteSide + 1, r2 = dx * dx + dy * dy;
            const int side = SpriteSide - 2;
            Uint8* p = (Uint8*)s->pixels + y * s->pitch + x * 3;
            Uint8 r = 255, g = 0, b = 255; /* magenta: left out when drawn */
            if (r2 <= side * side) {
                r = 255;
                g = (Uint8)(8 * y);
                b = 32;
            }
            if (r2 <= side * side && r2 > (side - 4) * (side - 4)) {
                r = g = b = 0;
            }
            p[0] = b;
            p[1] = g;
            p[2] = r; /* BGR24 holds blue first */
        }
    if (SDL_SaveBMP(s, path) != 0) Fail("save");
    SDL_FreeSurface(s);
    return 0;
}

static SDL_Surface* LoadKeyedSprite(const char* path, const SDL_PixelFormat* format) {
    SDL_Surface* loaded = SDL_LoadBMP(path);
    if (!loaded) Fail("load");
    SDL_Surface* sprite = SDL_ConvertSurface(loaded, format, 0);
    if (!sprite) Fail("convert");
    SDL_FreeSurface(loaded);
    SDL_SetColorKey(sprite, SDL_TRUE, SDL_MapRGB(sprite->format, 255, 0, 255));
    return sprite;
}

static void DrawRandomSprite(SDL_Surface* sprite, SDL_Surface* target) {
    SDL_Rect at;
    at.x = Random(480);
    at.y = Random(288);
    at.w = SpriteSide;
    at.h = SpriteSide;
    if (SDL_BlitSurface(sprite, NULL, target, &at) != 0) Fail("blit");
}

static double Seconds(Uint64 from) {
    return (double)(SDL_GetPerformanceCounter() - from) / (double)SDL_GetPerformanceFrequency();
}

static int Sprites(const char* path, long count) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!target) Fail("surface");
    SDL_Surface* sprite = LoadKeyedSprite(path, target->format);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (long i = 0; i < count; ++i) DrawRandomSprite(sprite, target);
    printf("%.6f\n", Seconds(start));
    return 0;
}

static int Frames(const char* path, long frames) {
    SDL_Window* window = SDL_CreateWindow("peer", 0, 0, Width, Height, 0);
    if (!window) Fail("window");
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen) Fail("window surface");
    SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, screen->format->format);
    if (!back) Fail("surface");
    SDL_Surface* sprite = LoadKeyedSprite(path, back->format);
    const Uint32 ground = SDL_MapRGB(back->format, 0, 0, 0);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (long f = 0; f < frames; ++f) {
        SDL_FillRect(back, NULL, ground);
        for (int i = 0; i < SpritesPerFrame; ++i) DrawRandomSprite(sprite, back);
        if (SDL_BlitSurface(back, NULL, screen, NULL) != 0) Fail("flip");
        if (SDL_UpdateWindowSurface(window) != 0) Fail("update");
    }
    printf("%.6f\n", Seconds(start));
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: sdl_peer sprite FILE | sprites FILE COUNT | frames FILE FRAMES\n");
        return 2;
    }
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("init");
    int status = 2;
    if (strcmp(argv[1], "sprite") == 0) status = WriteSprite(argv[2]);
    else if (strcmp(argv[1], "sprites") == 0 && argc >= 4) status = Sprites(argv[2], atol(argv[3]));
    else if (strcmp(argv[1], "frames") == 0 && argc >= 4) status = Frames(argv[2], atol(argv[3]));
    SDL_Quit();
    return status;
}
