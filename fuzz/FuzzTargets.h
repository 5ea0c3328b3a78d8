#pragma once
// The entry functions of the fuzz targets. Each takes one input, exercises one reader of
// untrusted files and aborts (through FUZZ_CHECK) when an invariant breaks; libFuzzer
// calls them in the fuzz build, the replay program over the stored inputs in the tests.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

namespace tracora::fuzz {

int layout(const uint8_t *data, size_t size);     // open a layout and load its boards into a project
int exportJob(const uint8_t *data, size_t size);  // a layout through every Gerber job and the drill file
int settings(const uint8_t *data, size_t size);   // TRACORA60.INI and SPRACHE.INI
int colours(const uint8_t *data, size_t size);    // colour scheme files and COLORS.DAT
int hotkeys(const uint8_t *data, size_t size);    // the mode hotkey string and its editing
int gridCodes(const uint8_t *data, size_t size);  // grid codes of the settings and the grid dialog
int gerberImport(const uint8_t *data, size_t size);  // a Gerber or drill file given to the import readers
int macro(const uint8_t *data, size_t size);         // a macro file chosen in the library
int textExchange(const uint8_t *data, size_t size);  // a text exchange file or a plug-in's answer

}  // namespace tracora::fuzz

// In the fuzz build each target is its own program with this libFuzzer entry.
#ifdef TRACORA_LIBFUZZER
#define TRACORA_FUZZ_ENTRY(fn) \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) { return tracora::fuzz::fn(data, size); }
#else
#define TRACORA_FUZZ_ENTRY(fn)
#endif
