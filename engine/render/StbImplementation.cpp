// The one translation unit that compiles the stb single-file libraries the renderer uses
// (stb_truetype for fonts, stb_image_write for PNG files).
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
