/* VarnelG: decodes the game's headerless 16-colour planar pictures and its
 * 16-colour palette files. Every loader returns 1 on success and 0 on any
 * failure, in which case nothing of the caller's is written. The library
 * keeps no state between calls. */
#ifndef VARNELG_H
#define VARNELG_H

#include <stdint.h>

/* The calling convention of the exported functions: stdcall where the game's
 * own platform had one (32-bit Windows), the platform's default elsewhere. */
#if defined(_WIN32) && !defined(_WIN64)
#define VG_CALL __stdcall
#else
#define VG_CALL
#endif

#if defined(_WIN32)
#if defined(VARNELG_BUILDING)
#define VG_EXPORT __declspec(dllexport)
#else
#define VG_EXPORT __declspec(dllimport)
#endif
#else
#define VG_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The geometry of a picture file: Count images of Width × Height pixels. */
typedef struct VGImageInfo {
  int32_t Kind;
  int32_t Width;
  int32_t Height;
  int32_t Count;
} VGImageInfo;

/* The kinds of picture file, told apart by their exact size. */
typedef enum VGImageKind {
  ikCharacter = 0,    /* Chr<nn>.dat: 8 images 32×32, 4096 bytes */
  ikCharacterSet = 1, /* Chr-A.dat, Chr-B.dat: 64 images 32×32, 32768 bytes */
  ikMapChip = 2,      /* MapChip.dat: 512 images 16×16, 65536 bytes */
  ikEnemy = 3,        /* Enemy<nn>.dat: 1 image 80×96, 3840 bytes */
  ikTitle = 4         /* OpnTitle.dat: 1 image 640×400, 128000 bytes */
} VGImageKind;

/* The output of VGLoadImage. */
typedef enum VGPixelFormat {
  vpPacked4 = 1,  /* two pixels a byte, the left one in the high nibble */
  vpIndexed8 = 2  /* one byte a pixel, colour 0..15 */
} VGPixelFormat;

/* Always 100. */
VG_EXPORT int32_t VG_CALL VGGetVersion(void);

/* Tells the kind of a picture file by its exact size and fills `info`. */
VG_EXPORT int32_t VG_CALL VGGetImageInfo(const char* fileName, VGImageInfo* info);

/* Decodes the first Count images of Width × Height pixels of the file (the
 * file may be longer) into images[0 .. Count-1], each of Width × Height bytes
 * (vpIndexed8) or Width × Height / 2 bytes (vpPacked4). info->Kind is not
 * read. Width, Height and Count must be positive with a product below 2^31. */
VG_EXPORT int32_t VG_CALL VGLoadImage(const char* fileName, uint8_t* const* images, const VGImageInfo* info,
                                      int32_t pixelFormat);

/* Reads a 48-byte palette file (16 colours of red, green, blue 0..15) into
 * 16 four-byte entries of blue, green, red (each 0..15 widened to 0..255),
 * leaving each entry's fourth byte as it was. */
VG_EXPORT int32_t VG_CALL VGLoadPalette(const char* fileName, uint8_t* entries);

#ifdef __cplusplus
}
#endif

#endif
