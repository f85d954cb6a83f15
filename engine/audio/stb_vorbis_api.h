#pragma once
// stb_vorbis's declarations only; the decoder itself comes from Debian's libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#undef STB_VORBIS_HEADER_ONLY
