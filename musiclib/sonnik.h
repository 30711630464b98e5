// The functions libsonnik.so exports: a music and sound-effect player for
// MML scores and sound-definition files. Functions that report success return
// -1 for true and 0 for false; volumes are in hundredths of a decibel, 0 (full)
// down to -10000 (silence).
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define SONNIK_CALL __stdcall
#else
#define SONNIK_CALL
#endif

#if defined(_WIN32)
#define SONNIK_EXPORT __declspec(dllexport)
#else
#define SONNIK_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Opens the sound device and creates the player. `threaded` != 0: the library
// streams on a thread of its own; 0: the host calls Store regularly.
SONNIK_EXPORT std::int32_t SONNIK_CALL Initialize(void* window, std::int32_t threaded);
SONNIK_EXPORT std::int32_t SONNIK_CALL Finalize();
// LoadBGM for a name ending in ".MML", LoadSound for ".DAT" (any case).
SONNIK_EXPORT std::int32_t SONNIK_CALL Load(const char* name);
SONNIK_EXPORT std::int32_t SONNIK_CALL PlayBGM();
SONNIK_EXPORT std::int32_t SONNIK_CALL StopBGM();
SONNIK_EXPORT std::int32_t SONNIK_CALL PlaySound(std::int32_t slot);
SONNIK_EXPORT std::int32_t SONNIK_CALL StopSound();
SONNIK_EXPORT std::int32_t SONNIK_CALL SetBGMVolume(std::int32_t volume);
SONNIK_EXPORT std::int32_t SONNIK_CALL GetBGMVolume();
SONNIK_EXPORT std::int32_t SONNIK_CALL SetSoundVolume(std::int32_t volume);
SONNIK_EXPORT std::int32_t SONNIK_CALL GetSoundVolume();
// Non-threaded mode: writes up to `chunks` chunks per stream; returns how many.
SONNIK_EXPORT std::int32_t SONNIK_CALL Store(std::int32_t chunks);
SONNIK_EXPORT std::int32_t SONNIK_CALL GetVersion();
SONNIK_EXPORT std::int32_t SONNIK_CALL ResumeBGM();
SONNIK_EXPORT std::int32_t SONNIK_CALL LoadBGM(const char* name);
SONNIK_EXPORT std::int32_t SONNIK_CALL LoadSound(const char* name);
SONNIK_EXPORT std::int32_t SONNIK_CALL LoadBGMFromMem(const void* data, std::int32_t size);
SONNIK_EXPORT std::int32_t SONNIK_CALL LoadSoundFromMem(const void* data, std::int32_t size);

}  // extern "C"
